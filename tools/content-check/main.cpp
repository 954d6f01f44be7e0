// quillmere-content-check [--strict] [--settings FILE] [--allow FILE] [--wordplay FILE] [--chart DIR]
//                         [--no-spelling] [--no-fit] [--no-rivals] FILE...
// Prints one line per finding and a summary; exits 1 on an error (with
// --strict also on a warning), 2 on a usage error.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "content-check/ContentCheck.h"
#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"

// Options are read in full before anything is checked, so their order among the files does not
// matter, and a repeated option keeps its last value. Findings, chart lines and the summary go to
// stdout; the messages for a missing file argument or an unreadable allow list go to stderr.
int main(int argc, char** argv) {
  contentcheck::Options options;
  // Defaults come first, so the loop below only overwrites what the command line names.
  options.settingsPath = engine::FileSystem::Combine(engine::FileSystem::AssetsPath(), "settings.json");
  std::string allowPath = QUILLMERE_DEFAULT_ALLOW_LIST;
  options.wordplayPath = QUILLMERE_DEFAULT_WORDPLAY;
  bool strict = false;
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--strict") {
      strict = true;
    } else if ((arg == "--settings" || arg == "--allow" || arg == "--wordplay" || arg == "--chart") && i + 1 < argc) {
      // The last branch stands for --wordplay, so an option added to the condition above needs its
      // own branch here, or its value would land in wordplayPath.
      std::string& value = arg == "--settings" ? options.settingsPath
                           : arg == "--allow"  ? allowPath
                           : arg == "--chart"  ? options.chartDir
                                               : options.wordplayPath;
      // Steps past the value so that the next turn does not take it for a file; the condition has
      // made sure that there is one.
      value = argv[++i];
    } else if (arg == "--no-spelling") {
      options.spelling = false;
    } else if (arg == "--no-fit") {
      options.fit = false;
    } else if (arg == "--no-rivals") {
      options.rivals = false;
    } else if (arg == "--help" || arg == "-h" || arg.starts_with("--")) {
      // Unknown options end here, and so does a value option given last without its value, such as
      // a closing "--chart": both print the usage and exit with 2, while a request for help exits
      // with 0.
      std::printf(
          "usage: quillmere-content-check [--strict] [--settings FILE] [--allow FILE] [--wordplay FILE] [--chart DIR]\n"
          "                               [--no-spelling] [--no-fit] [--no-rivals] FILE...\n"
          "  checks content files: errors (cannot play), warnings (may mislead), notes (style)\n"
          "  --strict       fail on warnings too\n"
          "  --settings     the settings the content plays with (default: the shipped ones)\n"
          "  --allow        warnings accepted on purpose, each with its reason (default: %s)\n"
          "  --wordplay     the levels whose riddle plays on words, for the difficulty estimate\n"
          "  --chart        write an SVG of each language's difficulty ramps into DIR\n"
          "  --no-spelling  skip the dictionary check of the answers\n"
          "  --no-fit       skip measuring the riddles on the puzzle screen\n"
          "  --no-rivals    skip the thesaurus' rival answers\n",
          QUILLMERE_DEFAULT_ALLOW_LIST);
      return arg == "--help" || arg == "-h" ? 0 : 2;
    } else {
      // Only a double dash marks an unknown option, so "-x" is taken as a file name.
      files.push_back(arg);
    }
  }
  if (files.empty()) {
    std::fprintf(stderr, "quillmere-content-check: no content file given (try --help)\n");
    return 2;
  }
  // An empty sink drops the engine's log lines, which keeps them out of the findings.
  engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
  // An absent list leaves options.allowed as it was; one that is there but gives a read error
  // stops the run before any check.
  if (!allowPath.empty() && engine::FileSystem::Exists(allowPath)) {
    std::string error;
    options.allowed = contentcheck::ReadAllowList(allowPath, &error);
    if (!error.empty()) {
      std::fprintf(stderr, "quillmere-content-check: %s\n", error.c_str());
      return 2;
    }
  }
  const contentcheck::Report report = contentcheck::Check(files, options);
  for (const contentcheck::Finding& finding : report.findings) std::printf("%s\n", finding.Line().c_str());
  for (const std::string& chart : report.charts) std::printf("chart: %s\n", chart.c_str());
  std::printf("%s\n", report.Summary().c_str());
  // Two warnings and no error exit with 0, or with 1 under --strict; notes do not change the
  // result.
  const bool failed =
      report.Count(contentcheck::Tier::Error) > 0 || (strict && report.Count(contentcheck::Tier::Warning) > 0);
  return failed ? 1 : 0;
}
