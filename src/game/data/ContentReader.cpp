/*
 * Turns a content file's JSON into LocalizationData, or into an error that names the failing
 * place. Read and ReadFile hand padded text to ReadPadded, which parses it with one shared parser
 * and lets Walker build the records. CheckFile goes through ReadFile and keeps the whole result
 * under the file's identity, so the ReadFile that follows can take it without parsing again, while
 * LastJudged holds just the latest verdict. Parser, kept checks and verdict are static and
 * unlocked, so calls from several threads must not overlap.
 */
#include "game/data/ContentReader.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <simdjson.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <exception>
#include <functional>
#include <limits>
#include <utility>

#include "engine/core/Utf8.h"

namespace game {
namespace {

using simdjson::dom::element;
using simdjson::dom::element_type;

const char* TypeName(element value) {
  switch (value.type()) {
    case element_type::ARRAY:
      return "an array";
    case element_type::OBJECT:
      return "an object";
    case element_type::INT64:
    case element_type::UINT64:
    case element_type::DOUBLE:
      return "a number";
    case element_type::STRING:
      return "a string";
    case element_type::BOOL:
      return "a boolean";
    case element_type::NULL_VALUE:
      return "null";
  }
  return "a value";
}

// Walks the parsed document into records. Each step returns false after
// recording what was wrong; the place is spelled out only then.
class Walker {
 public:
  std::string error;
  std::vector<std::string> warnings;

  bool Root(element root, LocalizationData& out) {
    simdjson::dom::object object;
    // simdjson's get returns an error code, so a true condition here and in the checks below means
    // that the value had another type.
    if (root.get_object().get(object)) return Fail("the content must be an object, not " + std::string(TypeName(root)));
    bool haveTasks = false;
    bool haveLetters = false;
    for (auto field : object) {
      if (field.key == "tasksData") {
        haveTasks = true;
        key_ = "tasksData";
        simdjson::dom::array categories;
        if (field.value.get_array().get(categories)) return WrongType("an array", field.value);
        // Cleared first, so if the key occurs twice the later list replaces the earlier one
        // instead of being added to it.
        out.tasksData.clear();
        out.tasksData.reserve(categories.size());
        category_ = 0;
        for (element category : categories) {
          out.tasksData.emplace_back();
          if (!Category(category, out.tasksData.back())) return false;
          ++category_;
        }
        // Without this reset, an error in randomLetters further on would be reported as lying
        // inside a category.
        category_ = kNone;
      } else if (field.key == "randomLetters") {
        haveLetters = true;
        key_ = "randomLetters";
        if (!Letters(field.value, out.randomLetters)) return false;
      }
    }
    key_ = nullptr;
    if (!haveTasks) return Fail("tasksData is missing");
    if (!haveLetters) return Fail("randomLetters is missing");
    return true;
  }

 private:
  // Marks "not inside one"; 0 cannot serve, as it is the first valid index.
  static constexpr size_t kNone = static_cast<size_t>(-1);

  // "tasksData[2].Levels[5].cost", as far as the walk has come.
  std::string Where() const {
    std::string where;
    if (category_ != kNone) {
      where = "tasksData[" + std::to_string(category_) + "]";
      if (level_ != kNone) where += ".Levels[" + std::to_string(level_) + "]";
      if (key_ != nullptr) where += std::string(".") + key_;
    } else if (key_ != nullptr) {
      where = key_;
    }
    // With no category open, key_ at "randomLetters" and letter_ at 3, the place reads
    // "randomLetters[3]".
    if (letter_ != kNone) where += "[" + std::to_string(letter_) + "]";
    return where;
  }

  // Reads the place from the members as they stand, so a step must fail before it resets them. The
  // result is always false, which lets callers return it directly.
  bool Fail(const std::string& what) {
    const std::string where = Where();
    error = where.empty() ? what : where + ": " + what;
    return false;
  }

  void Warn(const std::string& what) {
    const std::string where = Where();
    warnings.push_back(where.empty() ? what : where + ": " + what);
  }

  bool WrongType(const char* expected, element value) {
    return Fail(std::string("expected ") + expected + ", found " + TypeName(value));
  }

  bool Int32(element value, int32_t& out) {
    int64_t number = 0;
    if (value.get_int64().get(number)) {
      // Integers too large for int64 arrive as UINT64 and are a range error, not a type error.
      // 3000000000 still fits int64 and is caught by the limits below, while 2.5 is reported as a
      // wrong type.
      if (value.type() == element_type::UINT64) return Fail("number out of the 32-bit range");
      return WrongType("an integer", value);
    }
    if (number < std::numeric_limits<int32_t>::min() || number > std::numeric_limits<int32_t>::max())
      return Fail("number out of the 32-bit range");
    out = static_cast<int32_t>(number);
    return true;
  }

  bool String(element value, std::string& out) {
    std::string_view text;
    if (value.get_string().get(text)) return WrongType("a string", value);
    out.assign(text);
    return true;
  }

  bool Letters(element value, std::vector<char32_t>& out) {
    simdjson::dom::array letters;
    if (value.get_array().get(letters)) return WrongType("an array", value);
    out.clear();
    out.reserve(letters.size());
    letter_ = 0;
    for (element letter : letters) {
      std::string_view text;
      if (letter.get_string().get(text)) return WrongType("a one-letter string", letter);
      if (!engine::Utf8::IsSingleCodePoint(text))
        return Fail("\"" + std::string(text) + "\" is not exactly one letter");
      // front() needs at least one decoded code point, which the check above has to ensure.
      out.push_back(engine::Utf8::Decode(text).front());
      ++letter_;
    }
    letter_ = kNone;
    return true;
  }

  bool Category(element value, TasksDictionary& out) {
    // key_ still names the parent's field here. Cleared, a first category that is no object is
    // reported at "tasksData[0]" instead of "tasksData[0].tasksData".
    key_ = nullptr;
    simdjson::dom::object object;
    if (value.get_object().get(object)) return WrongType("an object", value);
    bool haveName = false;
    bool haveLevels = false;
    // Fields may come in any order and unknown keys are skipped. Name and Levels are required;
    // other absent fields keep the value the record started with.
    for (auto field : object) {
      const std::string_view key = field.key;
      if (key == "name") {
        haveName = true;
        key_ = "name";
        if (!String(field.value, out.name)) return false;
      } else if (key == "localizedName") {
        key_ = "localizedName";
        if (!String(field.value, out.localizedName)) return false;
      } else if (key == "gameType") {
        key_ = "gameType";
        int32_t type = 0;
        if (!Int32(field.value, type)) return false;
        out.gameType = static_cast<GameType>(type);
      } else if (key == "orderNumber") {
        key_ = "orderNumber";
        if (!Int32(field.value, out.orderNumber)) return false;
      } else if (key == "Levels") {
        haveLevels = true;
        key_ = "Levels";
        simdjson::dom::array levels;
        if (field.value.get_array().get(levels)) return WrongType("an array", field.value);
        out.Levels.clear();
        out.Levels.reserve(levels.size());
        level_ = 0;
        for (element entry : levels) {
          out.Levels.emplace_back();
          if (!Level(entry, out.Levels.back())) return false;
          ++level_;
        }
        // Reset so that a bad field after Levels, such as orderNumber, is reported for the
        // category and not for a level.
        level_ = kNone;
      }
    }
    key_ = nullptr;
    if (!haveName) return Fail("name is missing");
    if (!haveLevels) return Fail("Levels is missing");
    return true;
  }

  bool Level(element value, TaskExample& out) {
    key_ = nullptr;
    simdjson::dom::object object;
    if (value.get_object().get(object)) return WrongType("an object", value);
    bool haveAnswer = false;
    for (auto field : object) {
      const std::string_view key = field.key;
      if (key == "rightAnswer") {
        haveAnswer = true;
        key_ = "rightAnswer";
        if (!String(field.value, out.rightAnswer)) return false;
      } else if (key == "imageText") {
        key_ = "imageText";
        if (field.value.is_null()) {
          // Null clears the text, whereas an empty string is kept as a present value; emplace
          // below creates the string that String then fills.
          out.imageText.reset();
        } else if (!String(field.value, out.imageText.emplace())) {
          return false;
        }
      } else if (key == "cost") {
        key_ = "cost";
        if (!Int32(field.value, out.cost)) return false;
        // A negative cost is a warning, not a failure, so one bad number does not reject the whole
        // file: -5 is stored as 0.
        if (out.cost < 0) {
          Warn(fmt::format("{} is negative; the level pays the default reward", out.cost));
          out.cost = 0;
        }
      } else if (key == "number") {
        key_ = "number";
        if (!Int32(field.value, out.number)) return false;
      } else if (key == "openRange") {
        key_ = "openRange";
        if (field.value.is_null()) {
          out.openRange.reset();
          continue;
        }
        simdjson::dom::array range;
        if (field.value.get_array().get(range)) return WrongType("an array", field.value);
        auto positions = std::make_shared<std::vector<int>>();
        positions->reserve(range.size());
        bool negative = false;
        for (element position : range) {
          int32_t number = 0;
          if (!Int32(position, number)) return false;
          // The loop goes on after a negative number, so a later entry of the wrong type still
          // fails the file: [1, -2] gives a warning, [1, -2, "x"] an error.
          negative = negative || number < 0;
          positions->push_back(number);
        }
        if (negative) {
          Warn("holds a negative number; no cells are opened");
          out.openRange.reset();
        } else {
          // An empty array ends here as a list without entries, which differs from the null
          // pointer that a JSON null leaves.
          out.openRange = std::move(positions);
        }
      }
    }
    key_ = nullptr;
    if (!haveAnswer) return Fail("rightAnswer is missing");
    return true;
  }

  size_t category_ = kNone;
  size_t level_ = kNone;
  size_t letter_ = kNone;
  const char* key_ = nullptr;
};

}  // namespace

namespace {

// One parser for every read: its buffers are sized once for the largest file.
simdjson::dom::parser& Parser() {
  // Parsed elements point into this parser's own document, so the next parse invalidates them;
  // records must be built before then.
  static simdjson::dom::parser parser;
  return parser;
}

// `text` must have simdjson's padding after its end.
// `text` is padded. The parsed document keeps no pointer into it, so the
// caller's `parsed` may let the bytes go before the data is built: the
// bytes, the parser's buffers and the data are never held all at once.
void ReadPadded(std::string_view text, ContentReader::Result& result, const std::function<void()>& parsed = {}) {
  try {
    // A byte order mark is harmless in a text editor's output; skip it.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    // Tested after the mark is removed, so a text of just the mark and line breaks is reported as
    // empty and does not reach the parser.
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
      result.error = "the file is empty";
      return;
    }
    element root;
    // The false tells simdjson not to copy the text, so it may read past the end; this is why the
    // padding is required.
    if (auto error = Parser().parse(text.data(), text.size(), false).get(root)) {
      result.error = std::string("not valid JSON: ") + simdjson::error_message(error);
      return;
    }
    // From here on `text` may point to released memory and must not be read, not even for an error
    // message.
    if (parsed) parsed();
    // Built apart and moved into the result on success, so a walk that fails halfway leaves no
    // partial records there.
    LocalizationData data;
    Walker walker;
    if (!walker.Root(root, data)) {
      result.error = std::move(walker.error);
      return;
    }
    result.data = std::move(data);
    result.warnings = std::move(walker.warnings);
  } catch (const std::exception& e) {
    // Keeps data and error from being set together when an exception, such as running out of
    // memory, interrupts the work.
    result.data.reset();
    result.error = e.what();
  }
}

struct FileIdentity {
  std::string path;
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  int64_t modified = 0;  // nanoseconds
  // Every field must match, so a file replaced under the same path by another inode, size or time
  // counts as new.
  bool operator==(const FileIdentity&) const = default;
};

std::optional<FileIdentity> IdentityOf(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return std::nullopt;
  return FileIdentity{path, info.st_dev, info.st_ino, info.st_size,
                      static_cast<int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
}

// A file's bytes with simdjson's padding readable after them. The file is
// mapped where its last page has room for the padding (the kernel zeroes
// what lies past the end), else copied into a padded buffer. Either way
// letting go returns the memory at once: a heap block this large would
// often stay with the process.
class PaddedFile {
 public:
  PaddedFile() = default;
  PaddedFile(const PaddedFile&) = delete;
  PaddedFile& operator=(const PaddedFile&) = delete;
  ~PaddedFile() { Release(); }

  bool Load(const std::string& path) {
    Release();
    // Non-blocking: a pipe in the file's place must not hold the start.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return false;
    struct stat info {};
    // Pipes, devices and directories fail this test; they are neither mapped nor copied.
    const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    const auto size = static_cast<size_t>(regular ? info.st_size : 0);
    const auto page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
    // With 4096-byte pages and 64 bytes of padding, a file of 5000 bytes leaves 3192 free in its
    // last page and can be mapped; one of 8150 leaves 42 and is copied.
    if (regular && size > 0 && page > 0 && (size % page == 0 || page - size % page >= simdjson::SIMDJSON_PADDING)) {
      void* pages = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
      if (pages != MAP_FAILED && size % page != 0) {
        mapped_ = static_cast<char*>(pages);
        mappedSize_ = size;
      } else if (pages != MAP_FAILED) {
        ::munmap(pages, size);  // no room after the last byte
      }
    }
    ::close(fd);
    // A mapping stays valid after its descriptor is closed; it lasts until Release.
    if (mapped_) return true;
    if (!regular) return false;
    // Also the way out when mapping failed. It opens the path anew, as the descriptor is closed by
    // now.
    return simdjson::padded_string::load(path).get(copy_) == simdjson::SUCCESS;
  }
  std::string_view Text() const { return mapped_ ? std::string_view(mapped_, mappedSize_) : std::string_view(copy_); }
  // May run more than once: Load, the callback in ReadFile and the destructor all call it, and the
  // cleared pointer prevents a second munmap. Views from Text end here.
  void Release() {
    if (mapped_) ::munmap(mapped_, mappedSize_);
    mapped_ = nullptr;
    mappedSize_ = 0;
    copy_ = simdjson::padded_string();
  }

 private:
  char* mapped_ = nullptr;
  size_t mappedSize_ = 0;
  simdjson::padded_string copy_;
};

// The last file read or checked, and what it was found to be.
struct Judged {
  FileIdentity file;
  std::string error;
  bool nothing = false;  // read, but to no category
};
std::optional<Judged>& LastJudged() {
  static std::optional<Judged> judged;
  return judged;
}

// What the checks read from usable files, by identity, for the reads that follow.
struct Checked {
  FileIdentity file;
  ContentReader::FileResult read;
};
std::vector<Checked>& KeptChecks() {
  static std::vector<Checked> kept;
  return kept;
}
// The checks of one start-up: the chosen language's file and the English one.
constexpr size_t kMostKept = 2;

}  // namespace

ContentReader::Result ContentReader::Read(std::string_view text) {
  Result result;
  // Copies the text into a padded buffer, so callers of Read need not provide padding.
  const simdjson::padded_string padded(text);
  ReadPadded(padded, result);
  return result;
}

// Drops the kept records but not LastJudged, so CheckFile can still answer for the last file
// without reading it, while ReadFile has to parse again.
void ContentReader::ForgetChecked() { KeptChecks().clear(); }

ContentReader::FileResult ContentReader::ReadFile(const std::string& path) {
  FileResult result;
  // Taken before the bytes are read: if the file changes in between, the result is filed under the
  // old identity and a later lookup does not match it.
  const std::optional<FileIdentity> identity = IdentityOf(path);
  // The file as a check just read it: its result, once. Other kept checks
  // are let go, so the catalogue is held only where it is used.
  std::vector<Checked> kept = std::move(KeptChecks());
  KeptChecks().clear();
  for (Checked& checked : kept)
    if (identity && checked.file == *identity) {
      // The verdict stays behind when the records move to the caller, so a later CheckFile of the
      // unchanged file needs no new read.
      LastJudged() = Judged{*identity, checked.read.error, checked.read.data && checked.read.data->tasksData.empty()};
      return std::move(checked.read);
    }
  // Frees the older catalogues before the new file is loaded, which keeps the peak of memory down.
  kept.clear();
  PaddedFile file;
  if (!identity || !file.Load(path)) {
    result.unreadable = true;
    result.error = "it is not a readable file";
    return result;
  }
  // Blank and unreadable files return before LastJudged is set, so each check reads them again.
  // `empty` tells a file of zero bytes from one of mere white space.
  if (file.Text().find_first_not_of(" \t\r\n") == std::string_view::npos) {
    result.blank = true;
    result.empty = file.Text().empty();
    result.error = "the file is empty";
    return result;
  }
  ReadPadded(file.Text(), result, [&file] { file.Release(); });
  LastJudged() = Judged{*identity, result.error, result.data && result.data->tasksData.empty()};
  return result;
}

std::string ContentReader::CheckFile(const std::string& path, bool* nothing) {
  bool ignored = false;
  bool& empty = nothing ? *nothing : ignored;
  empty = false;
  const std::optional<FileIdentity> identity = IdentityOf(path);
  if (identity && LastJudged() && LastJudged()->file == *identity) {
    empty = LastJudged()->nothing;
    return LastJudged()->error;
  }
  for (const Checked& checked : KeptChecks())
    if (identity && checked.file == *identity) {
      empty = checked.read.data && checked.read.data->tasksData.empty();
      return checked.read.error;
    }
  // Taken out first because ReadFile empties the kept list; putting it back at the end lets the
  // check of another language's file survive this one.
  std::vector<Checked> kept = std::move(KeptChecks());
  KeptChecks().clear();
  FileResult read = ReadFile(path);
  // This and the verdict are worked out before `read` is moved into the kept list. A blank file
  // gets no error text, so callers must look at `nothing` to notice it.
  empty = read.blank || (read.data && read.data->tasksData.empty());
  std::string verdict = read.blank ? std::string() : read.error;
  // Kept for the read that follows; an older check of the same path is stale.
  std::erase_if(kept, [&](const Checked& checked) { return checked.file.path == path; });
  if (identity && read.data) {
    // The oldest check is at the front: with A and B kept, adding C drops A.
    if (kept.size() >= kMostKept) kept.erase(kept.begin());
    kept.push_back({*identity, std::move(read)});
  }
  KeptChecks() = std::move(kept);
  return verdict;
}

}  // namespace game
