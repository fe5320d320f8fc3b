/*
 * Lays a path through points and samples it by distance travelled. Build stores the points and a
 * table of running lengths; Evaluate searches that table to turn a fraction of the length into a
 * segment and a local parameter, and OnSegment computes the point there. Build must run before
 * Evaluate, which reads the stored points even when there are no segments.
 */
#include "platform/tween/TweenPath.h"

#include <algorithm>

namespace bw {

void TweenPath::Build(EPathType type, Vec2 start, std::span<const Vec2> waypoints, Vec2 offset) {
  _type = type;
  _points.clear();
  _points.push_back(start);
  for (Vec2 p : waypoints) _points.push_back(p + offset);

  if (_type == EPathType::CubicBezier) {
    // Whole segments need 3k + 1 points. A start with four waypoints gives (5 - 1) % 3 = 1, one
    // point left over, and is padded to seven.
    const std::size_t extra = (_points.size() - 1) % 3;
    if (extra == 1) {
      const Vec2 end = _points.back();
      // The control points become the previous point and the end itself, which keeps the segment
      // straight.
      _points.back() = _points[_points.size() - 2];
      _points.push_back(end);
      _points.push_back(end);
    } else if (extra == 2) {
      const Vec2 end = _points.back();
      // The lone control point is doubled, so [c, p] becomes [c, c, p].
      _points.back() = _points[_points.size() - 2];
      _points.push_back(end);
    }
    _segments = static_cast<int>((_points.size() - 1) / 3);
  } else {
    _segments = static_cast<int>(_points.size() - 1);
  }
  _subdivisions = _type == EPathType::Linear ? 1 : kSubdivisionsPerSegment;

  _lengths.clear();
  // The leading zero makes entry k the length at u = k / _subdivisions, which Evaluate relies on.
  _lengths.push_back(0.0f);
  Vec2 previous = start;
  for (int s = 0; s < _segments; ++s) {
    for (int i = 1; i <= _subdivisions; ++i) {
      const Vec2 p = OnSegment(s, static_cast<float>(i) / static_cast<float>(_subdivisions));
      _lengths.push_back(_lengths.back() + Vec2::Distance(previous, p));
      previous = p;
    }
  }
}

Vec2 TweenPath::Evaluate(float fraction) const {
  if (_segments == 0 || fraction >= 1.0f) return _points.back();
  if (fraction <= 0.0f) return _points.front();
  const float total = Length();
  if (total <= 0.0f) return _points.front();

  // Find the sample interval holding the distance, then move through it evenly: close enough
  // to constant speed with ten samples per segment.
  const float distance = fraction * total;
  // The first entry is 0 and the distance is positive, so the result is never begin() and the
  // subtraction below cannot wrap. Repeated lengths from coinciding points are skipped.
  const auto above = std::upper_bound(_lengths.begin(), _lengths.end(), distance);
  const std::size_t sample = static_cast<std::size_t>(std::distance(_lengths.begin(), above)) - 1;
  if (sample + 1 >= _lengths.size()) return _points.back();
  const float span = _lengths[sample + 1] - _lengths[sample];
  const float within = span > 0.0f ? (distance - _lengths[sample]) / span : 0.0f;
  // Counted in segments: halfway past sample 13 with ten subdivisions is 13.5 / 10 = 1.35, so
  // segment 1 at 0.35. The min below catches rounding up to the segment count.
  const float u = (static_cast<float>(sample) + within) / static_cast<float>(_subdivisions);
  const int segment = std::min(static_cast<int>(u), _segments - 1);
  return OnSegment(segment, u - static_cast<float>(segment));
}

Vec2 TweenPath::OnSegment(int segment, float u) const {
  switch (_type) {
    case EPathType::Linear:
      return Vec2::Lerp(_points[segment], _points[segment + 1], u);
    case EPathType::CatmullRom: {
      const std::size_t n = _points.size();
      const std::size_t i = static_cast<std::size_t>(segment);
      const Vec2 p1 = _points[i];
      const Vec2 p2 = _points[i + 1];
      // The end segments lack an outer neighbour, so one is mirrored: p1 = 0 and p2 = 1 give p0 =
      // -1.
      const Vec2 p0 = i > 0 ? _points[i - 1] : p1 * 2.0f - p2;
      const Vec2 p3 = i + 2 < n ? _points[i + 2] : p2 * 2.0f - p1;
      const float u2 = u * u;
      const float u3 = u2 * u;
      return (p1 * 2.0f + (p2 - p0) * u + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * u2 +
              (p1 * 3.0f - p0 - p2 * 3.0f + p3) * u3) *
             0.5f;
    }
    case EPathType::CubicBezier: {
      const std::size_t b = static_cast<std::size_t>(segment) * 3;
      const float v = 1.0f - u;
      return _points[b] * (v * v * v) + _points[b + 1] * (3.0f * v * v * u) +
             _points[b + 2] * (3.0f * v * u * u) + _points[b + 3] * (u * u * u);
    }
  }
  return _points[segment];
}

}  // namespace bw
