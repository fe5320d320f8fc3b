/*
 * Builds a fixed picture in which position, rotation, sorting order, mirroring and transparency
 * can each be checked by eye. AddShape makes the plain shapes, and the camera and the sprite are
 * set up by hand.
 */
#include "app/TestScene.h"

#include "platform/render/Camera.h"
#include "platform/render/SpriteCache.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Scene.h"

namespace bw {
namespace {

SpriteRenderer& AddShape(Scene& scene, const char* name, EShape shape, Vec2 size, Vec2 position, Color color,
                         int order = 0) {
  GameObject& object = scene.CreateObject(name);
  object.GetTransform().SetLocalPosition(position);
  auto& renderer = object.AddComponent<SpriteRenderer>();
  renderer.shape = shape;
  renderer.shapeSize = size;
  renderer.color = color;
  renderer.sortingOrder = order;
  return renderer;
}

}  // namespace

void TestScene::Build(Scene& scene, SpriteCache& sprites) {
  GameObject& cameraObject = scene.CreateObject("Main Camera");
  cameraObject.SetTag(Camera::kMainCameraTag);
  auto& camera = cameraObject.AddComponent<Camera>();
  // Half the visible height, so y runs from -8 to 8; the plain shapes span -6 to 5.5 and fit.
  camera.orthographicSize = 8.0f;
  camera.backgroundColor = Color::FromBytes(26, 31, 51);

  AddShape(scene, "Red Square", EShape::Rect, {2, 2}, {-2.5f, 4.5f}, Color::Red());
  AddShape(scene, "Green Disc", EShape::Circle, {2, 2}, {2.5f, 4.5f}, {0, 1, 0, 1});
  // AddShape takes no angle, so the turn is applied through the renderer it returns; the bar then
  // covers y from -0.5 to 2.5.
  AddShape(scene, "Blue Bar", EShape::Rect, {3, 0.8f}, {0, 1}, {0, 0, 1, 1})
      .GetTransform()
      .SetLocalRotation(90);
  // The two squares overlap for x from -2.5 to -1.5, where yellow shows only if sorting order
  // outranks creation order.
  AddShape(scene, "Yellow Square", EShape::Rect, {2, 2}, {-1.5f, -2}, {1, 1, 0, 1}, 1);
  AddShape(scene, "Magenta Square", EShape::Rect, {2, 2}, {-2.5f, -2}, {1, 0, 1, 1}, 0);

  GameObject& quadrants = scene.CreateObject("Quadrants");
  quadrants.GetTransform().SetLocalPose({2.5f, -2}, 0, {3, 3});
  auto& picture = quadrants.AddComponent<SpriteRenderer>();
  picture.sprite = sprites.Load("Sprites/test/Quadrants");
  picture.flipX = true;

  AddShape(scene, "Half White", EShape::Rect, {2, 1}, {0, -5.5f}, Color::White().WithAlpha(0.5f));
}

}  // namespace bw
