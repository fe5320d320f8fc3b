#pragma once

#include <unordered_map>
#include <vector>

#include "platform/core/Color.h"

namespace bw {

class Collider2D;
class Component;
class RectTransform;
class SpriteRenderer;
class Transform;

/// What a lifted piece overlaps, and how it shows it: while anything that counts touches its
/// overlap area its renderers are red; once the last one has gone they take back the tint the
/// tray gave them. When the piece leaves the board its renderers get their own colours back.
/// The board's pieces and the lesson's plank keep their overlaps this way.
class PieceOverlap {
 public:
  /// Colliders that never count: touch areas, hint ghosts, what asks to be left out, and the
  /// piece's own parts (the deck of a moving platform lies inside its overlap area by design).
  static bool Ignored(const Collider2D* other, const Transform& piece);
  /// Shows `panel`, the notice that explains a refused drop, the first time a drop is refused
  /// on this installation, whoever refuses it; never again after.
  static void ShowNoticeOnce(const Component& from, RectTransform* panel);

  /// Over `renderers`: the piece's own list, which must outlive this (a member beside it).
  explicit PieceOverlap(const std::vector<SpriteRenderer*>& renderers) : _renderers(renderers) {}
  PieceOverlap(const PieceOverlap&) = delete;
  PieceOverlap& operator=(const PieceOverlap&) = delete;

  /// Remembers the colour each renderer has, unless a tint came first, as the look to give
  /// back in `End`.
  void RememberColors();
  /// Multiplies every renderer's colour by `color`: the tint to go back to after red.
  void Tint(Color color);
  void Enter(const Collider2D* other, const Transform& piece);
  void Exit(const Collider2D* other, const Transform& piece);
  /// Forgets every overlap (an overlap area switched off hears no more exits) and takes the
  /// tint back.
  void Clear();
  /// Gives the renderers their own colours back and forgets everything.
  void End();

  int Count() const { return _count; }

 private:
  void RestoreTint();

  const std::vector<SpriteRenderer*>& _renderers;
  int _count = 0;
  std::unordered_map<SpriteRenderer*, Color> _tints;
  std::unordered_map<SpriteRenderer*, Color> _defaults;
};

}  // namespace bw
