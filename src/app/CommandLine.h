// The command line of the quillmere executable.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace app {

struct Options {
  std::string dataDir;
  std::string settingsFile;
  std::optional<uint32_t> seed;
  std::optional<std::pair<int, int>> windowSize;  // --window WxH
  bool headless = false;
  bool drive = false;
  bool help = false;
  bool version = false;
  std::string error;  // set when the command line could not be read
};

Options ParseCommandLine(int argc, char** argv);
std::string Usage();
// "quillmere 0.1.0": the CMake project's version.
std::string VersionLine();

}  // namespace app
