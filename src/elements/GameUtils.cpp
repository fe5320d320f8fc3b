#include "elements/GameUtils.h"

#include "platform/render/Camera.h"

namespace bw {
namespace {

// The rules see the board, not the screen: the design area is the same on every display.
Rect Board(const Scene& scene) {
  Camera* c = Camera::Main(scene);
  return c ? c->DesignWorldRect() : Rect{};
}

}  // namespace

float GameUtils::LeftSideOfScreen(const Scene& scene) { return Board(scene).x; }

float GameUtils::RightSideOfScreen(const Scene& scene) { return Board(scene).XMax(); }

float GameUtils::BottomSideOfScreen(const Scene& scene) { return Board(scene).y; }

float GameUtils::TopSideOfScreen(const Scene& scene) { return Board(scene).YMax(); }

}  // namespace bw
