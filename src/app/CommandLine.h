// The command line of the quillmere executable.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace app {

struct Options {
  std::string dataDir;
  std::string settingsFile;
  std::optional<uint32_t> seed;
  bool headless = false;
  bool drive = false;
  bool help = false;
  std::string error;  // set when the command line could not be read
};

Options ParseCommandLine(int argc, char** argv);
std::string Usage();

}  // namespace app
