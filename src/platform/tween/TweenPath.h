#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/Vec2.h"

namespace bw {

/// How a path runs through its points.
enum class EPathType : std::uint8_t {
  /// Straight segments from point to point.
  Linear,
  /// A curve through every point (uniform Catmull-Rom); the ends are continued straight.
  CatmullRom,
  /// Cubic Bézier segments. After the start the points come in threes, each segment written
  /// as it is drawn: first control point, second control point, end point:
  /// [c1, c2, p1, c1', c2', p2, ...]. A trailing pair [c, p] uses c as both control points,
  /// a trailing single point is reached in a straight line.
  CubicBezier,
};

/// The geometry of a path tween: a curve from a start through waypoints, measured so that it
/// can be travelled at constant speed. Built once when its tween starts; evaluating it does not
/// allocate, and rebuilding a reused path keeps its storage.
class TweenPath {
 public:
  /// Samples per curved segment used to measure length: enough for a ball riding an arc.
  static constexpr int kSubdivisionsPerSegment = 10;

  /// Lays the path out from `start` through `waypoints`, each shifted by `offset`.
  void Build(EPathType type, Vec2 start, std::span<const Vec2> waypoints, Vec2 offset = {});

  /// Length along the path (curves measured by their samples).
  float Length() const { return _lengths.empty() ? 0.0f : _lengths.back(); }
  Vec2 Start() const { return _points.front(); }
  Vec2 End() const { return _points.back(); }

  /// The point `fraction` of the length along the path; 0 is the start and 1 exactly the end.
  Vec2 Evaluate(float fraction) const;

 private:
  Vec2 OnSegment(int segment, float u) const;

  EPathType _type = EPathType::Linear;
  int _segments = 0;
  int _subdivisions = 1;
  std::vector<Vec2> _points;    // start first; for Bézier, padded to whole segments
  std::vector<float> _lengths;  // distance from the start at each sample, first sample 0
};

}  // namespace bw
