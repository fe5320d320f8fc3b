#include <cstdio>

#include "app/App.h"
#include "app/CommandLine.h"
#include "platform/backend/AssetFiles.h"
#include "platform/backend/Backends.h"
#include "platform/core/Log.h"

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
  bw::App app(std::move(options));
  return app.Run();
}
