// Turns the text of the content file into the catalogue. The reader is
// strict about shape and types and lenient about what may be left out:
//   required: tasksData and randomLetters (root), name and Levels
//             (category), rightAnswer (puzzle);
//   optional: localizedName (""), gameType, orderNumber, number, cost (0),
//             imageText and openRange (absent; null also reads as absent).
// Unknown keys are ignored; with a repeated key the last one counts. Every
// number must be an integer within 32 bits; each randomLetters entry is a
// string of exactly one code point. A bad text gives an error message and
// no data; nothing is thrown. Values that read but cannot be meant (a
// negative cost or openRange entry) are made harmless and reported as
// warnings: the cost pays the default reward, the range opens nothing.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/LocalizationData.h"

namespace game {

class ContentReader {
 public:
  struct Result {
    std::optional<LocalizationData> data;  // absent when the text was rejected
    std::string error;                     // why, for the log; empty on success
    std::vector<std::string> warnings;     // values set right, each with its place
  };

  static Result Read(std::string_view text);

  // The same for a file, read straight into the parser's padded buffer.
  // `blank` tells a file of nothing but white space (`empty`: no bytes at
  // all) from one that could not be read (`unreadable`, with the error set).
  struct FileResult : Result {
    bool unreadable = false;
    bool blank = false;
    bool empty = false;
  };
  // A file that CheckFile found usable is not parsed again: ReadFile hands
  // over what the check read, once, while the file is still the same.
  static FileResult ReadFile(const std::string& path);
  // Whether a file would read, remembered by the file's identity (inode,
  // size, modification time) so a file judged once is not parsed again:
  // the error, or empty for a file that reads (or is blank). What a usable
  // file read to is kept for the ReadFile that follows (start-up checks the
  // file, then the hub reads it): one parse between them. Only the files
  // of the last checks are kept, and a ReadFile lets go of the others.
  // `nothing`, when given, tells whether the file reads to nothing to play:
  // blank, or content without a category.
  static std::string CheckFile(const std::string& path, bool* nothing = nullptr);
  // Lets go of what the checks kept (the next ReadFile parses).
  static void ForgetChecked();
};

}  // namespace game
