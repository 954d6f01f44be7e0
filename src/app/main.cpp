// Quillmere's entry point: reads the command line and runs the game in the
// mode it asks for (see App).
#include <cstdio>
#include <utility>

#include "app/App.h"
#include "app/CommandLine.h"

int main(int argc, char** argv) {
  app::Options options = app::ParseCommandLine(argc, argv);
  if (!options.error.empty()) {
    std::fprintf(stderr, "%s\n%s", options.error.c_str(), app::Usage().c_str());
    return 2;
  }
  if (options.help) {
    std::printf("%s", app::Usage().c_str());
    return 0;
  }
  if (options.version) {
    std::printf("%s", app::VersionLine().c_str());
    return 0;
  }
  return app::App(std::move(options)).Run();
}
