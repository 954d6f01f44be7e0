// quillmere-assets-check [ASSETS]: checks the settings, layouts and screen
// text tables of an assets folder (by default the game's own); one line a
// finding, and a non-zero exit when there is any.
#include <cstdio>
#include <string>

#include "assets-check/AssetsCheck.h"
#include "engine/io/FileSystem.h"

int main(int argc, char** argv) {
  if (argc > 2 || (argc == 2 && std::string(argv[1]).starts_with("-"))) {
    std::fprintf(stderr, "usage: quillmere-assets-check [ASSETS-FOLDER]\n");
    return 2;
  }
  engine::FileSystem::SetDataFolderName("quillmere");
  const std::string assets = argc == 2 ? argv[1] : engine::FileSystem::AssetsPath();
  const auto findings = assetscheck::CheckAssets(assets);
  for (const auto& finding : findings) std::printf("%s: %s\n", finding.file.c_str(), finding.text.c_str());
  if (findings.empty()) std::printf("%s: settings, layouts and screen texts are sound\n", assets.c_str());
  return findings.empty() ? 0 : 1;
}
