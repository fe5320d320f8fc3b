#pragma once

#include <optional>
#include <vector>

namespace bw {

/// A place on an atlas page, in whole pixels from the page's top-left.
struct AtlasRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const AtlasRect&) const = default;
};

/// Hands out rectangles of one square page in rows (shelves): a rectangle goes on the first row
/// tall enough that still has room, or opens a new row under the last. Freed rectangles are
/// kept and handed out again to pictures that fit them (texts come and go; a freed place is
/// reused by the next text of about its size). No two rectangles handed out and not freed
/// overlap, and all lie inside the page.
class AtlasPacker {
 public:
  explicit AtlasPacker(int side);

  int Side() const { return _side; }
  /// A free place of `width` × `height`, or nothing when the page has no room for it.
  std::optional<AtlasRect> Allocate(int width, int height);
  /// Gives back a place `Allocate` handed out.
  void Free(const AtlasRect& rect);
  /// How many places are handed out and not freed.
  int Used() const { return _used; }

 private:
  struct Shelf {
    int y = 0;
    int height = 0;
    int filled = 0;
  };
  int _side;
  int _used = 0;
  std::vector<Shelf> _shelves;
  std::vector<AtlasRect> _freed;
};

}  // namespace bw
