#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/animation/AnimatorController.h"

namespace bw {

/// Reads a controller from its JSON text:
///
///     { "parameters": [{"name": "Open", "type": "trigger"},
///                      {"name": "Tap", "type": "bool", "default": false}],
///       "defaultState": "Closed",                          (else the first state)
///       "states": [{"name": "Opening", "speed": 1, "loop": false,
///                   "clip": {"length": 1,
///                            "curves": [{"path": "Left", "property": "rotation", "mode": "linear",
///                                        "keys": [[0, 0], [0.25, -90]]}],
///                            "events": [{"time": 1, "name": "Opened"}]}}],
///       "transitions": [{"from": "Closed" or "any", "to": "Opening", "exitTime": 1, "duration": 0,
///                        "conditions": [{"parameter": "Open"}, {"parameter": "Tap", "is": true},
///                                       {"parameter": "Speed", "greater": 0.5}]}] }
///
/// Properties: position.x/y, rotation (degrees), scale.x/y, active (step keys, true/false or
/// 1/0), color.r/g/b/a. A clip's length defaults to its last key or event. Fields not listed
/// here are faults, so that a misspelt one is not silently ignored.
///
/// Every fault is reported with the file and the field that holds it, as a level designer
/// would look for it: `assets/animations/Spring.json: states/Squash/clip/curves/0/keys/2: key
/// times must increase`. The file is checked on its own; whether its paths exist under an
/// object is the animator's check, when it binds the controller to that object.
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
