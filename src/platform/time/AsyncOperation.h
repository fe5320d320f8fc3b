#pragma once

namespace bw {

/// Something that finishes on a later frame (a scene load). Routines can wait for it.
class AsyncOperation {
 public:
  virtual ~AsyncOperation() = default;
  virtual bool IsDone() const = 0;
  /// 0 to 1; a held scene load stops at 0.9 until it is allowed to activate.
  virtual float Progress() const { return IsDone() ? 1.0f : 0.0f; }
};

}  // namespace bw
