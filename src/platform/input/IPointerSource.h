#pragma once

namespace bw {

class InputSystem;

/// Something that produces pointer events on demand: a script in tests and the headless
/// runner. The input system polls every source at the start of each frame.
class IPointerSource {
 public:
  virtual ~IPointerSource() = default;
  /// Pushes, through `input.Push`, the events due at `frame` (the engine's frame count at the
  /// start of the frame being prepared). Must not call `input.Process`.
  virtual void PollPointerEvents(long frame, InputSystem& input) = 0;
};

}  // namespace bw
