/*
 * Turns the process's arguments into one Options value, and supplies the texts for --help and
 * --version. Parsing goes left to right and ends at the first error, so a filled error field means
 * that later arguments were not looked at. The parser prints nothing and never exits; the caller
 * must check error before it relies on the other fields.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <string_view>

#include "app/WindowPlacement.h"

namespace app {

std::string Usage() {
  return "usage: quillmere [--data-dir DIR] [--settings FILE] [--seed N] [--window WxH] [--headless] [--drive]\n"
         "                 [--version] [--help]\n"
         "  --data-dir DIR   keep saves, content and preferences in DIR\n"
         "  --settings FILE  read the game settings from FILE instead of assets/settings.json\n"
         "  --seed N         seed the random generator (repeatable boards)\n"
         "  --window WxH     open the window W by H pixels (240 to 8192 each; kept for later runs)\n"
         "  --headless       run without a window\n"
         "  --drive          read automation commands, one JSON object per line, on stdin\n"
         "  --version        print the version and stop\n"
         "  --help, -h       print this and stop\n";
}

std::string VersionLine() { return std::string("quillmere ") + QUILLMERE_FULL_VERSION + "\n"; }

Options ParseCommandLine(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    // Takes the next argument as the value and moves i past it, so the loop does not read it as an
    // option. Whatever follows is taken, even text that begins with dashes.
    auto value = [&](std::string& target) {
      if (i + 1 >= argc) {
        options.error = std::string(arg) + " needs a value";
        return;
      }
      target = argv[++i];
    };
    if (arg == "--data-dir") {
      value(options.dataDir);
    } else if (arg == "--settings") {
      value(options.settingsFile);
    } else if (arg == "--seed") {
      std::string text;
      value(text);
      uint32_t seed = 0;
      // The whole text must be a number that fits 32 bits: 12a leaves a letter over, -1 has no
      // leading digit and 4294967296 overflows, so each is refused.
      auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seed);
      if (ec != std::errc() || end != text.data() + text.size())
        options.error = "--seed needs a whole number";
      else
        options.seed = seed;
    } else if (arg == "--window") {
      std::string text;
      value(text);
      // Leaves the loop here so the message about the missing value is not replaced by the one
      // about the size.
      if (!options.error.empty()) break;
      int width = 0, height = 0;
      const char* end = text.data() + text.size();
      auto [x, widthError] = std::from_chars(text.data(), end, width);
      // The height is read only after a width and an x. For 540x960 the first call stops at the x
      // and the second must end at the end of the text.
      auto [last, heightError] = widthError == std::errc() && x != end && (*x == 'x' || *x == 'X')
                                     ? std::from_chars(x + 1, end, height)
                                     : std::from_chars_result{x, std::errc::invalid_argument};
      if (widthError != std::errc() || heightError != std::errc() || last != end || width < kMinWindowSide ||
          width > kMaxWindowSide || height < kMinWindowSide || height > kMaxWindowSide)
        options.error = "--window needs a size such as 540x960, 240 to 8192 each way";
      else
        options.windowSize = std::pair{width, height};
    } else if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--drive") {
      options.drive = true;
    } else if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--version") {
      options.version = true;
    } else {
      options.error = "unknown option " + std::string(arg);
    }
    if (!options.error.empty()) break;
  }
  return options;
}

}  // namespace app
