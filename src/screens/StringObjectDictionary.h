#pragma once

#include <string>

#include "platform/scene/GameObject.h"
#include "platform/scene/RecordType.h"
#include "screens/SerializedDictionary.h"

namespace bw {

/// Names to scene objects, written in a scene as
/// `{"keyData": ["1-20", "21-40"], "valueData": ["Content/Grid 1-20", "Content/Grid 21-40"]}`.
/// The owner calls `OnAfterDeserialize` when it wakes.
class StringObjectDictionary : public SerializedDictionary<std::string, GameObject*> {
 public:
  static void Describe(RecordType<StringObjectDictionary>& type) {
    type.Field("keyData", &StringObjectDictionary::keyData)
        .Field("valueData", &StringObjectDictionary::valueData);
  }
};

}  // namespace bw
