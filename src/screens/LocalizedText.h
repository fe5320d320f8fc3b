#pragma once

#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/ComponentType.h"

namespace bw {

class Text;

/// Shows the "Main" table's text for `key` in the `Text` of its object, in the selected
/// language, and follows a change of language while it is shown.
class LocalizedText : public Component {
 public:
  std::string key;

  static void Describe(ComponentType<LocalizedText>& type) { type.Field("key", &LocalizedText::key); }

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void Refresh();

  Text* _text = nullptr;
  int _version = -1;
};

}  // namespace bw
