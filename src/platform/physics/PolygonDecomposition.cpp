/*
 * Cuts a simple outline into convex pieces within a vertex limit, or returns an error text.
 * SplitIntoConvex welds close points, rejects self-contact, makes the winding counter-clockwise
 * and drops straight points before it cuts ears and merges the triangles. That order matters:
 * IsConvex and Triangulate read a positive cross product as a convex corner, which holds only for
 * counter-clockwise input. Pieces are lists of indices into the cleaned outline until the very
 * end.
 */
#include "platform/physics/PolygonDecomposition.h"

#include <algorithm>
#include <cmath>

namespace bw::detail {
namespace {

float Cross(Vec2 o, Vec2 a, Vec2 b) { return Vec2::Cross(a - o, b - o); }

// A turn counts as straight when it bends less than this fraction of the edge lengths, so that
// points a designer placed "on the line" by eye do not produce slivers.
constexpr float kStraightTolerance = 1e-5f;

// The cross product divided by both lengths is the sine of the turn, so the test does not depend
// on scale. A full reversal also has sine 0 and passes as straight; callers that care must check
// the direction themselves.
bool IsStraight(Vec2 a, Vec2 b, Vec2 c) {
  Vec2 u = b - a, v = c - b;
  return std::fabs(Vec2::Cross(u, v)) <= kStraightTolerance * u.Length() * v.Length();
}

int Orientation(Vec2 a, Vec2 b, Vec2 c) {
  float cr = Cross(a, b, c);
  float scale = (b - a).Length() * (c - a).Length();
  if (std::fabs(cr) <= kStraightTolerance * scale) return 0;
  return cr > 0 ? 1 : -1;
}

// A bounding box test, enough only because callers have already found p collinear with a and b.
bool OnSegment(Vec2 a, Vec2 b, Vec2 p) {
  return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
         p.y <= std::max(a.y, b.y);
}

// Touching counts as crossing: an outline that touches itself has no single inside.
bool SegmentsMeet(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
  int o1 = Orientation(a, b, c), o2 = Orientation(a, b, d);
  int o3 = Orientation(c, d, a), o4 = Orientation(c, d, b);
  // A zero orientation differs from 1 and -1, so an end resting on the other segment is usually
  // caught here. Collinear segments give four zeros and need the box tests below.
  if (o1 != o2 && o3 != o4) return true;
  return (o1 == 0 && OnSegment(a, b, c)) || (o2 == 0 && OnSegment(a, b, d)) ||
         (o3 == 0 && OnSegment(c, d, a)) || (o4 == 0 && OnSegment(c, d, b));
}

bool IsConvex(const std::vector<Vec2>& p) {
  std::size_t n = p.size();
  for (std::size_t i = 0; i < n; ++i) {
    // A right turn within the straight tolerance is let through, so rounding does not make a flat
    // corner concave.
    if (Cross(p[i], p[(i + 1) % n], p[(i + 2) % n]) < 0 && !IsStraight(p[i], p[(i + 1) % n], p[(i + 2) % n]))
      return false;
  }
  return true;
}

bool InsideOrOn(Vec2 a, Vec2 b, Vec2 c, Vec2 p) {
  return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

std::string PointName(std::size_t i) { return "point " + std::to_string(i); }

// Ear clipping of a simple counter-clockwise outline with no straight runs.
bool Triangulate(const std::vector<Vec2>& p, std::vector<std::vector<int>>& triangles) {
  std::vector<int> ring(p.size());
  for (std::size_t i = 0; i < p.size(); ++i) ring[i] = static_cast<int>(i);
  while (ring.size() > 3) {
    bool clipped = false;
    for (std::size_t k = 0; k < ring.size(); ++k) {
      int a = ring[(k + ring.size() - 1) % ring.size()], b = ring[k], c = ring[(k + 1) % ring.size()];
      // A reflex or flat corner cannot be an ear.
      if (Cross(p[a], p[b], p[c]) <= 0) continue;
      bool empty = true;
      for (int q : ring) {
        if (q == a || q == b || q == c) continue;
        // Points on the border count as inside, so a diagonal that would run through another
        // vertex is refused.
        if (InsideOrOn(p[a], p[b], p[c], p[q])) {
          empty = false;
          break;
        }
      }
      if (!empty) continue;
      triangles.push_back({a, b, c});
      ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(k));
      clipped = true;
      break;
    }
    // No ear in a whole round means no progress is possible; giving up here keeps the loop from
    // running forever.
    if (!clipped) return false;
  }
  // The last three corners form the final triangle, so n points give n - 2 triangles.
  triangles.push_back(ring);
  return true;
}

// Joins neighbouring pieces across their shared diagonal while the union stays convex and small
// enough, so that a concave outline costs a few fixtures instead of one per triangle.
void MergeConvex(const std::vector<Vec2>& p, std::vector<std::vector<int>>& polys, int maxVertices) {
  auto points = [&p](const std::vector<int>& idx) {
    std::vector<Vec2> out;
    out.reserve(idx.size());
    for (int i : idx) out.push_back(p[i]);
    return out;
  };
  bool merged = true;
  while (merged) {
    merged = false;
    for (std::size_t i = 0; i < polys.size() && !merged; ++i) {
      for (std::size_t j = i + 1; j < polys.size() && !merged; ++j) {
        const auto& pi = polys[i];
        const auto& pj = polys[j];
        for (std::size_t k = 0; k < pi.size() && !merged; ++k) {
          int from = pi[k], to = pi[(k + 1) % pi.size()];
          for (std::size_t m = 0; m < pj.size(); ++m) {
            // Both pieces wind the same way, so a shared diagonal runs in opposite directions in
            // them.
            if (pj[m] != to || pj[(m + 1) % pj.size()] != from) continue;
            std::vector<int> joined;
            // Takes all of pi starting at `to`, then pj without its two shared corners. For
            // {0,1,2} and {0,2,3} the shared edge is 2 to 0, and the result is {0,1,2,3}.
            for (std::size_t s = 0; s < pi.size(); ++s) joined.push_back(pi[(k + 1 + s) % pi.size()]);
            for (std::size_t s = 2; s < pj.size(); ++s) joined.push_back(pj[(m + s) % pj.size()]);
            if (static_cast<int>(joined.size()) <= maxVertices && IsConvex(points(joined))) {
              polys[i] = std::move(joined);
              polys.erase(polys.begin() + static_cast<std::ptrdiff_t>(j));
              merged = true;
            }
            // The edge occurs once in pj, so searching on is pointless; after a merge pj must not
            // be read again, as its element was erased.
            break;
          }
        }
      }
    }
  }
}

}  // namespace

// Twice the enclosed area, positive for counter-clockwise outlines: a unit square gives 2 or -2.
float SignedArea2(std::span<const Vec2> points) {
  float sum = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    sum += Vec2::Cross(points[i], points[(i + 1) % points.size()]);
  }
  return sum;
}

ConvexSplit SplitIntoConvex(std::span<const Vec2> outline, int maxVertices, float weld) {
  ConvexSplit result;
  float weld2 = weld * weld;
  std::vector<Vec2> p;
  p.reserve(outline.size());
  for (Vec2 v : outline) {
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) {
      result.error = "a point is not a finite number";
      return result;
    }
    // Compares with the last kept point. The loop after this one does the same across the closing
    // edge, so A, B, C, A becomes A, B, C.
    if (p.empty() || (v - p.back()).LengthSquared() > weld2) p.push_back(v);
  }
  while (p.size() > 1 && (p.front() - p.back()).LengthSquared() <= weld2) p.pop_back();
  if (p.size() < 3) {
    result.error = "needs at least 3 distinct points, has " + std::to_string(p.size());
    return result;
  }

  std::size_t n = p.size();
  for (std::size_t i = 0; i < n; ++i) {
    // Edge i + 1 shares a corner with edge i and would always count as touching, so the search
    // starts at i + 2.
    for (std::size_t j = i + 2; j < n; ++j) {
      if (i == 0 && j == n - 1) continue;  // neighbours across the closing edge
      if (SegmentsMeet(p[i], p[i + 1], p[j], p[(j + 1) % n])) {
        result.error = "the outline crosses or touches itself (edges from " + PointName(i) + " and from " +
                       PointName(j) + ")";
        return result;
      }
    }
  }

  float area2 = SignedArea2(p);
  if (std::fabs(area2) <= weld2) {
    result.error = "the outline encloses no area";
    return result;
  }
  if (area2 < 0) std::reverse(p.begin(), p.end());

  for (std::size_t i = 0; p.size() >= 3 && i < p.size();) {
    std::size_t prev = (i + p.size() - 1) % p.size(), next = (i + 1) % p.size();
    if (IsStraight(p[prev], p[i], p[next])) {
      // Straight but pointing backwards is a spike, which must be reported rather than dropped as
      // a redundant point.
      if (Vec2::Dot(p[i] - p[prev], p[next] - p[i]) < 0) {
        result.error = "the outline folds back on itself";
        return result;
      }
      p.erase(p.begin() + static_cast<std::ptrdiff_t>(i));
      // Removing a point changes the turn at its neighbours, including ones already passed, so the
      // scan starts over.
      i = 0;
      continue;
    }
    ++i;
  }
  if (p.size() < 3) {
    result.error = "the outline encloses no area";
    return result;
  }

  // A convex outline above the limit is split too: 10 points with a limit of 8 become 8 triangles,
  // which are then merged.
  if (IsConvex(p) && static_cast<int>(p.size()) <= maxVertices) {
    result.pieces.push_back(std::move(p));
    return result;
  }
  std::vector<std::vector<int>> polys;
  if (!Triangulate(p, polys)) {
    result.error = "the outline could not be split into convex pieces";
    return result;
  }
  MergeConvex(p, polys, maxVertices);
  for (const auto& idx : polys) {
    std::vector<Vec2> piece;
    piece.reserve(idx.size());
    for (int i : idx) piece.push_back(p[i]);
    result.pieces.push_back(std::move(piece));
  }
  return result;
}

}  // namespace bw::detail
