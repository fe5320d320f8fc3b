#pragma once

#include "platform/core/Vec2.h"

namespace bw {

enum class EScriptAction { Tap, Drag, Turn };

/// One scripted finger action, stamped with the frame it starts in. Points are world units,
/// so a script survives a change of screen size.
struct ScriptCommand {
  /// The engine frame (counted from 0) at whose start the action begins.
  long frame = 0;
  EScriptAction action = EScriptAction::Tap;
  /// Tap: where the finger lands. Drag: where it goes down. Turn: the centre it goes round.
  Vec2 point{};
  /// Drag: where the finger lifts.
  Vec2 to{};
  /// Turn: the finger's distance from the centre, and the angles it goes from and to, in
  /// degrees counter-clockwise from the right.
  float radius = 0.0f;
  float fromDegrees = 0.0f;
  float toDegrees = 0.0f;
  /// Tap: frames the finger stays down (0: down and up within one frame).
  int holdFrames = 0;
  /// Drag and turn: frames from going down to lifting, at least 1.
  int frames = 1;

  bool operator==(const ScriptCommand&) const = default;
};

/// Hears scripted actions when their frame comes; the input layer turns them into fingers.
class IScriptListener {
 public:
  virtual ~IScriptListener() = default;
  virtual void OnScriptCommand(const ScriptCommand& command) = 0;
};

}  // namespace bw
