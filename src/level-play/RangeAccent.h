#pragma once

#include <string>

#include "platform/di/Optional.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentType.h"
#include "platform/scene/EnumNames.h"

namespace bw {

class RangeLook;

/// How a part of the screen wears its range's accent.
enum class ERangeAccent {
  /// The image takes the accent colour, keeping its own alpha.
  Colour,
  /// A pale mix of the accent and white, for a panel that dark text sits on.
  Pale,
  /// The image shows the range's band sprite, untinted.
  Band,
};

template <>
struct EnumNames<ERangeAccent> {
  static constexpr std::pair<ERangeAccent, const char*> kEntries[] = {
      {ERangeAccent::Colour, "Colour"}, {ERangeAccent::Pale, "Pale"}, {ERangeAccent::Band, "Band"}};
};

/// Dresses its object's image in the accent of a range when the scene starts: the range named
/// by `range`, else the scene's own (see `RangeLook`). Without a `RangeLook` in the scene, or
/// in a scene of no range, the image keeps the colours and sprite it has.
class RangeAccent : public Component {
 public:
  std::string range;
  ERangeAccent mode = ERangeAccent::Colour;

  /// Share of white in a `Pale` accent.
  static constexpr float kPaleWhite = 0.72f;

  void Inject(di::Optional<RangeLook> look) { _look = look; }

  static void Describe(ComponentType<RangeAccent>& type) {
    type.Field("range", &RangeAccent::range).Field("mode", &RangeAccent::mode);
  }

 protected:
  void Start() override;

 private:
  RangeLook* _look = nullptr;
};

}  // namespace bw
