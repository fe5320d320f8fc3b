/*
 * Once a frame, BuildFrame sizes the cameras, marks each shown renderer as seen or not, and lets
 * those in the main camera's view append their pictures to the draw list. DrawFrame later turns
 * that list into triangles for the backend: DrawItems groups neighbouring pictures by texture and
 * Flush sends each group, which keeps the drawing order. The main camera is chosen when the frame
 * is built and only remembered, so DrawFrame first checks that it is still alive.
 */
#include "platform/render/RenderSystem.h"

#include <algorithm>
#include <limits>

#include "platform/render/Camera.h"
#include "platform/render/DrawContext.h"
#include "platform/render/IDrawLayer.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/TextureBank.h"

namespace bw {
namespace {

// Edges that just touch count as overlapping: a view ending at x = 10 sees bounds starting at 10,
// and a box of zero width can still be seen.
bool Overlaps(const Rect& view, const Rect& bounds) {
  return bounds.x <= view.XMax() && view.x <= bounds.XMax() && bounds.y <= view.YMax() &&
         view.y <= bounds.YMax();
}

void SizeCameras(GameObject& object, PixelSize size) {
  for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
    if (auto* camera = dynamic_cast<Camera*>(object.ComponentAt(i)))
      camera->SetPixelSize(size.width, size.height);
  }
  for (std::size_t i = 0; i < object.ChildCount(); ++i) SizeCameras(*object.Child(i), size);
}

}  // namespace

RenderSystem::RenderSystem(Engine& engine) : _engine(engine) {
  _views.reserve(4);
  _layers.reserve(4);
  _renderers.reserve(256);
  // Room for 64 quads, at four vertices and six indices each.
  _batchVertices.reserve(256);
  _batchIndices.reserve(384);
  _engine.AddService(*this);
}

RenderSystem::~RenderSystem() { _engine.RemoveService(*this); }

void RenderSystem::SetBackend(IRenderBackend* backend) {
  if (backend == _backend) return;
  // The bank's textures live on the old backend, so they are freed before a bank is made on the
  // new one.
  _textures.reset();
  _backend = backend;
  if (_backend) _textures = std::make_unique<TextureBank>(*_backend);
}

void RenderSystem::SetScreenSize(PixelSize size) {
  // A side below 1 is raised to 1, so 0 × 960 becomes 1 × 960 before any camera gets it.
  _headlessSize = {std::max(size.width, 1), std::max(size.height, 1)};
}

PixelSize RenderSystem::ScreenSize() const { return _backend ? _backend->OutputSize() : _headlessSize; }

void RenderSystem::PrepareScene(Scene& scene) {
  PixelSize size = ScreenSize();
  for (std::size_t i = 0; i < scene.RootCount(); ++i) SizeCameras(*scene.Root(i), size);
}

Camera* RenderSystem::MainCamera() const { return Camera::Main(_engine); }

void RenderSystem::BuildDrawList(const Time& /*time*/) { BuildFrame(); }

bool RenderSystem::Shown(const Component& component) const {
  const Scene* scene = component.GetScene();
  // The null test keeps a component that stands in no scene from matching when there is no active
  // scene either.
  return scene == &_engine.LastingScene() || (scene && scene == _engine.ActiveScene());
}

void RenderSystem::BuildFrame() {
  _views.clear();
  _list.Clear();

  // Renderers and cameras enter their rosters when enabled; those of a scene that is neither
  // the active nor the lasting one (a scene waking up beside them) are not drawn.
  PixelSize size = ScreenSize();
  const ComponentRoster& cameras = _engine.Roster<Camera>();
  for (std::size_t i = 0; i < cameras.Size(); ++i) {
    auto* camera = static_cast<Camera*>(cameras.At(i));
    if (!Shown(*camera)) continue;
    camera->SetPixelSize(size.width, size.height);
    _views.push_back(camera->VisibleWorldRect());
  }
  _drawCamera = MainCamera();
  // The camera may be destroyed between building and drawing; the watch lets DrawFrame find out
  // without touching the pointer.
  _drawCameraWatch = _drawCamera ? _drawCamera->Watch() : LifeWatch();
  Rect mainView = _drawCamera ? _drawCamera->VisibleWorldRect() : Rect{};
  // Visibility is game state (what a camera sees); the list is only for drawing.
  const bool listed = _drawCamera && (_backend || _headlessDrawList);

  for (Renderer* renderer : RenderersInDrawOrder()) {
    if (!Shown(*renderer)) continue;
    if (!renderer->HasGeometry()) {
      renderer->MarkSeen(false);
      continue;
    }
    Rect bounds = renderer->WorldBounds();
    bool seen = false;
    for (const Rect& view : _views) {
      if (Overlaps(view, bounds)) {
        seen = true;
        break;
      }
    }
    renderer->MarkSeen(seen);
    // Seen and drawn differ: a renderer that only a second camera sees is marked seen but adds
    // nothing to the list.
    if (seen && listed && Overlaps(mainView, bounds)) renderer->AppendDrawItems(_list);
  }
  if (listed) _list.Sort();
}

const std::vector<Renderer*>& RenderSystem::RenderersInDrawOrder() {
  const ComponentRoster& roster = _engine.Roster<Renderer>();
  // The version follows the roster only. Writing sortingOrder or calling RenewCreationOrder does
  // not change it, so the order is checked below on every call.
  if (roster.Version() != _renderersVersion) {
    _renderersVersion = roster.Version();
    _renderers.clear();
    for (std::size_t i = 0; i < roster.Size(); ++i)
      _renderers.push_back(static_cast<Renderer*>(roster.At(i)));
  }
  // Kept between frames: the list is sorted again only when a renderer came, went or changed
  // its order, so the pictures arrive in drawing order and the draw list needs no sorting.
  auto before = [](const Renderer* a, const Renderer* b) {
    return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder
                                              : a->CreationOrder() < b->CreationOrder();
  };
  if (!std::is_sorted(_renderers.begin(), _renderers.end(), before))
    std::sort(_renderers.begin(), _renderers.end(), before);
  return _renderers;
}

void RenderSystem::DrawFrame() {
  if (!_backend) return;
  const Camera* camera = _drawCamera && _drawCameraWatch.Alive() ? _drawCamera : nullptr;
  _backend->Clear(camera ? camera->backgroundColor : Color::Black());
  // The list is sorted, so one index splits it: with orders 0, 5 and 1000 this pass draws two
  // items and returns 2, the layers follow, and the last pass starts at item 2.
  std::size_t next = camera ? DrawItems(*camera, 0, kOverLayersSortingOrder) : 0;
  DrawContext context(*_backend, *_textures, camera);
  for (std::size_t i = 0; i < _layers.size(); ++i) _layers[i]->Draw(context);
  if (camera) DrawItems(*camera, next, std::numeric_limits<int>::max());
}

std::size_t RenderSystem::DrawItems(const Camera& camera, std::size_t first, int endOrder) {
  _batchTexture = kNoTexture;
  _batchVertices.clear();
  _batchIndices.clear();
  const auto& items = _list.Items();
  std::size_t i = first;
  for (; i < items.size() && items[i].sortingOrder < endOrder; ++i) {
    const DrawItem& item = items[i];
    const TextureRegion region = item.sprite                    ? _textures->For(*item.sprite)
                                 : item.shape == EShape::Circle ? _textures->Disc()
                                                                : _textures->White();
    if (!region.Valid()) continue;
    // Consecutive pictures on one texture (one atlas page) go to the device together.
    if (region.texture != _batchTexture) {
      // Textures A, A, B, A make three device calls; joining the last A to the first group would
      // draw it under B.
      Flush();
      _batchTexture = region.texture;
    }
    int base = static_cast<int>(_batchVertices.size());
    for (int i = 0; i < 4; ++i)
      _batchVertices.push_back(
          {camera.WorldToScreenPoint(item.corners[i]), region.Map(kQuadUvs[i]), item.color});
    // Two triangles share the diagonal from corner 0 to corner 2. The second quad of a batch has
    // base 4 and adds 4, 5, 6 and 4, 6, 7.
    _batchIndices.insert(_batchIndices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  // The last group has to go out before returning, or the layers would be drawn ahead of it.
  Flush();
  return i;
}

void RenderSystem::Flush() {
  if (!_batchIndices.empty()) _backend->DrawTriangles(_batchTexture, _batchVertices, _batchIndices);
  _batchVertices.clear();
  _batchIndices.clear();
}

void RenderSystem::AddLayer(IDrawLayer& layer) {
  if (std::find(_layers.begin(), _layers.end(), &layer) == _layers.end()) _layers.push_back(&layer);
}

void RenderSystem::RemoveLayer(IDrawLayer& layer) {
  _layers.erase(std::remove(_layers.begin(), _layers.end(), &layer), _layers.end());
}

}  // namespace bw
