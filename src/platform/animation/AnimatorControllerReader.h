#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/animation/AnimatorController.h"

namespace bw {

/// Reads a controller from its JSON text. Every fault is reported with the file and the
/// field that holds it, as a level designer would look for it:
/// `assets/animations/Spring.json: states/Squash/clip/curves/0/keys/2: times must increase`.
/// Checks the file on its own; whether its paths exist under an object is the animator's
/// check, when it binds the controller to that object.
class AnimatorControllerReader {
 public:
  struct Result {
    std::shared_ptr<const AnimatorController> controller;
    /// Empty when the controller loaded; else the whole message, file name first.
    std::string error;
  };

  /// `source` names the text in messages and becomes the controller's `source`.
  static Result ReadText(std::string_view text, std::string source);
  static Result ReadFile(const std::filesystem::path& file, std::string source);
};

}  // namespace bw
