/*
 * Builds the triangles of a UI picture as corners with texture points plus an index list. Quads,
 * sliced frames and straight fills go through AddPart as upright rectangles, while a radial fill
 * writes its own fan. Shapes are appended to what the mesh already holds, so their indices are
 * offset by the corners present. Positions run y up and texture points y down, so the vertical
 * axis is flipped where the two are paired.
 */
#include "platform/ui/UiMesh.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/MathUtil.h"

namespace bw {

Vec2 UiMesh::UvOf(const Rect& rect, Vec2 p) {
  float u = rect.width != 0.0f ? (p.x - rect.x) / rect.width : 0.0f;
  float v = rect.height != 0.0f ? (p.y - rect.y) / rect.height : 0.0f;
  return {u, 1.0f - v};
}

void UiMesh::AddPart(const Rect& r, const Rect& uv) {
  // Empty parts are dropped here, so callers may pass slices that have collapsed to nothing.
  if (r.width <= 0.0f || r.height <= 0.0f) return;
  int base = static_cast<int>(_corners.size());
  // uv rects are y down: uv.y is the top edge.
  _corners.push_back({{r.x, r.YMax()}, {uv.x, uv.y}});
  _corners.push_back({{r.XMax(), r.YMax()}, {uv.XMax(), uv.y}});
  _corners.push_back({{r.XMax(), r.y}, {uv.XMax(), uv.YMax()}});
  _corners.push_back({{r.x, r.y}, {uv.x, uv.YMax()}});
  for (int i : {0, 1, 2, 0, 2, 3}) _indices.push_back(base + i);
}

void UiMesh::AddQuad(const Rect& rect) { AddPart(rect, {0.0f, 0.0f, 1.0f, 1.0f}); }

void UiMesh::AddSliced(const Rect& rect, SliceBorder f, const SliceBorder& t, int tw, int th,
                       bool fillCenter) {
  // Insets wider than the rectangle shrink together, so a short button keeps its rounded ends.
  float sx =
      f.left + f.right > rect.width && f.left + f.right > 0.0f ? rect.width / (f.left + f.right) : 1.0f;
  float sy =
      f.bottom + f.top > rect.height && f.bottom + f.top > 0.0f ? rect.height / (f.bottom + f.top) : 1.0f;
  // Both sides take the same factor: insets of 60 and 60 in a width of 60 scale by 0.5 to 30 each,
  // leaving a middle column of no width that AddPart drops.
  f.left *= sx;
  f.right *= sx;
  f.bottom *= sy;
  f.top *= sy;
  const float w = static_cast<float>(std::max(tw, 1));
  const float h = static_cast<float>(std::max(th, 1));
  std::array<float, 4> xs{rect.x, rect.x + f.left, rect.XMax() - f.right, rect.XMax()};
  std::array<float, 4> ys{rect.y, rect.y + f.bottom, rect.YMax() - f.top, rect.YMax()};
  std::array<float, 4> us{0.0f, t.left / w, 1.0f - t.right / w, 1.0f};
  // Texture rows run from the top: the bottom inset is at the end.
  std::array<float, 4> vs{1.0f, 1.0f - t.bottom / h, t.top / h, 0.0f};
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      if (!fillCenter && i == 1 && j == 1) continue;
      Rect part{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
      // vs falls as j rises, so vs[j + 1] is the row's top edge and the height stays positive.
      // With a texture height of 100 and insets of 10 below and 20 above, the bottom row runs from
      // 0.9 to 1.
      Rect uv{us[i], vs[j + 1], us[i + 1] - us[i], vs[j] - vs[j + 1]};
      AddPart(part, uv);
    }
  }
}

void UiMesh::AddFilled(const Rect& rect, EFillMethod method, int origin, bool clockwise, float amount) {
  amount = std::clamp(amount, 0.0f, 1.0f);
  if (amount <= 0.0f) return;
  if (method == EFillMethod::Horizontal || method == EFillMethod::Vertical) {
    Rect part = rect;
    Rect uv{0.0f, 0.0f, 1.0f, 1.0f};
    if (method == EFillMethod::Horizontal) {
      part.width = rect.width * amount;
      uv.width = amount;
      if (origin == 1) {
        part.x = rect.XMax() - part.width;
        uv.x = 1.0f - amount;
      }
    } else {
      part.height = rect.height * amount;
      uv.height = amount;
      if (origin == 1) {
        part.y = rect.YMax() - part.height;
      } else {
        // Growing from the bottom shows the texture's last rows: an amount of 0.25 starts at v
        // 0.75.
        uv.y = 1.0f - amount;
      }
    }
    AddPart(part, uv);
    return;
  }

  // Radial: a fan from the centre to points on the rectangle's edge, through every corner the
  // sweep passes.
  const Vec2 c = rect.Center();
  const float hw = rect.width * 0.5f;
  const float hh = rect.height * 0.5f;
  if (hw <= 0.0f || hh <= 0.0f) return;
  static constexpr float kStart[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
  const float start = kStart[std::clamp(origin, 0, 3)];
  const float dir = clockwise ? -1.0f : 1.0f;
  const float sweep = 360.0f * amount;
  auto edgePoint = [&](float degrees) {
    float r = degrees * math::kDeg2Rad;
    float dx = std::cos(r);
    float dy = std::sin(r);
    // The ray leaves the rectangle at the nearer of its vertical and horizontal sides. A direction
    // almost parallel to one pair gets a huge distance for it, which avoids dividing by zero.
    float t = std::min(std::abs(dx) > 1e-6f ? hw / std::abs(dx) : 1e30f,
                       std::abs(dy) > 1e-6f ? hh / std::abs(dy) : 1e30f);
    return Vec2{c.x + dx * t, c.y + dy * t};
  };
  const float cornerAngles[4] = {
      std::atan2(hh, hw) / math::kDeg2Rad, 180.0f - std::atan2(hh, hw) / math::kDeg2Rad,
      180.0f + std::atan2(hh, hw) / math::kDeg2Rad, 360.0f - std::atan2(hh, hw) / math::kDeg2Rad};
  // Offsets along the sweep (0..sweep) at which it meets a corner, in order.
  std::array<float, 6> stops{};
  int stopCount = 0;
  stops[stopCount++] = 0.0f;
  std::array<float, 4> passed{};
  int passedCount = 0;
  for (float corner : cornerAngles) {
    // fmod keeps the sign of its first argument, so 720 is added to keep that positive. In a
    // square, clockwise from the top (90), the corner at 45 gives 45 and the one at 135 gives 315,
    // so a half fill (180) passes the first but not the second.
    float offset = std::fmod((corner - start) * dir + 720.0f, 360.0f);
    // A corner exactly at either end is left out, since that end is already a stop.
    if (offset > 0.0f && offset < sweep) passed[passedCount++] = offset;
  }
  // At most four corners: an insertion sort, in place.
  for (int i = 1; i < passedCount; ++i)
    for (int j = i; j > 0 && passed[j - 1] > passed[j]; --j) std::swap(passed[j - 1], passed[j]);
  for (int i = 0; i < passedCount; ++i) stops[stopCount++] = passed[i];
  stops[stopCount++] = sweep;

  int centre = static_cast<int>(_corners.size());
  _corners.push_back({c, UvOf(rect, c)});
  for (int i = 0; i < stopCount; ++i) {
    Vec2 p = edgePoint(start + dir * stops[i]);
    _corners.push_back({p, UvOf(rect, p)});
  }
  // Neighbouring stops form one triangle with the centre. The rim points follow the centre in the
  // corner list, hence the offsets of 1 and 2.
  for (int i = 0; i + 1 < stopCount; ++i) {
    _indices.push_back(centre);
    _indices.push_back(centre + 1 + i);
    _indices.push_back(centre + 2 + i);
  }
}

}  // namespace bw
