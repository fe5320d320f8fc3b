#include <cstdio>

#include "app/App.h"
#include "app/CommandLine.h"
#include "platform/backend/AssetFiles.h"
#include "platform/backend/Backends.h"
#include "platform/core/Log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

#include <cstdio>
#include <string>

#include "persistence/DataCtrl.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

// In a browser the page owns the loop: the game runs one frame per animation frame and tells
// the page which screen is up (the page's loading cover waits for the first one).
namespace {

bw::App* g_app = nullptr;
std::string g_sceneShown;

void WebFrame() {
  g_app->StepFrame();
  bw::Scene* scene = g_app->GetEngine().ActiveScene();
  if (scene && scene->Name() != g_sceneShown) {
    g_sceneShown = scene->Name();
    EM_ASM(
        {
          if (Module.onScene) Module.onScene(UTF8ToString($0));
        },
        g_sceneShown.c_str());
  }
}

}  // namespace

// The stars the save holds for a level, for the page's own checks; -1 before the game runs.
extern "C" EMSCRIPTEN_KEEPALIVE int ballworks_level_stars(const char* level) {
  if (!g_app || !level) return -1;
  const auto& stars = g_app->GameWide().Data().data.LevelsStars;
  auto found = stars.find(level);
  return found == stars.end() ? 0 : found->second;
}

// Where the page's own checks find things on the screen, in drawing pixels from the top left:
// "x,y", or "" when there is nothing there to find.
namespace {
const char* ScreenPoint(bw::Vec2 point) {
  static char text[64];
  std::snprintf(text, sizeof text, "%.2f,%.2f", point.x, point.y);
  return text;
}
}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* ballworks_world_to_screen(float x, float y) {
  bw::Camera* camera = g_app ? g_app->Render().MainCamera() : nullptr;
  return camera ? ScreenPoint(camera->WorldToScreenPoint({x, y})) : "";
}

// The middle of a user-interface element, or the screen point of an object on the board; the
// path is the object's in the screen being shown.
extern "C" EMSCRIPTEN_KEEPALIVE const char* ballworks_object_screen(const char* path) {
  bw::Scene* scene = g_app && path ? g_app->GetEngine().ActiveScene() : nullptr;
  bw::GameObject* object = scene ? scene->Find(path) : nullptr;
  if (!object) return "";
  if (auto* rect = object->GetComponent<bw::RectTransform>()) return ScreenPoint(rect->ScreenRect().Center());
  bw::Vec2 world = object->GetTransform().Position();
  return ballworks_world_to_screen(world.x, world.y);
}
#endif

int main(int argc, char** argv) {
  bw::AppOptions options;
  bw::CommandLineResult parsed = bw::CommandLine::Parse(argc, argv, options);
  if (!parsed.run) {
    std::fputs(parsed.message.c_str(), parsed.exitCode == 0 ? stdout : stderr);
    return parsed.exitCode;
  }
  std::string error;
  auto assets = bw::AssetFiles::FindRoot(options.assetsDir, &error);
  if (!assets) {
    std::fprintf(stderr, "ballworks: %s\n", error.c_str());
    return bw::App::kExitDeviceFailure;
  }
  options.assetsDir = assets->string();
  bw::Backends::UsePlatformLog();
  bw::Log::Info("assets: " + options.assetsDir);
#ifdef __EMSCRIPTEN__
  // The window is the page: its size in CSS pixels, drawn at the screen's density.
  options.width = EM_ASM_INT({ return Math.max(1, Math.round(window.innerWidth)); });
  options.height = EM_ASM_INT({ return Math.max(1, Math.round(window.innerHeight)); });
  // The game lives as long as the page.
  g_app = new bw::App(std::move(options));
  if (!g_app->OpenDevice()) return bw::App::kExitDeviceFailure;
  if (bw::IRenderBackend* backend = g_app->Backend()) {
    bw::PixelSize pixels = backend->OutputSize();
    g_app->Render().SetScreenSize({pixels.width, pixels.height});
  }
  if (!g_app->LoadScene(g_app->Options().scene)) return bw::App::kExitBadInput;
  emscripten_set_main_loop(WebFrame, 0, true);
  return bw::App::kExitOk;
#else
  bw::App app(std::move(options));
  return app.Run();
#endif
}
