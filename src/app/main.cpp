#include <cstdio>

#include "app/App.h"
#include "app/CommandLine.h"
#include "platform/backend/Backends.h"

int main(int argc, char** argv) {
  bw::AppOptions options;
  bw::CommandLineResult parsed = bw::CommandLine::Parse(argc, argv, options);
  if (!parsed.run) {
    std::fputs(parsed.message.c_str(), parsed.exitCode == 0 ? stdout : stderr);
    return parsed.exitCode;
  }
  bw::Backends::UsePlatformLog();
  bw::App app(std::move(options));
  return app.Run();
}
