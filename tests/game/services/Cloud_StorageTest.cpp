// The content refresh on the loading screen, against a local server.
//
//   Fixture ............................ Cloud_StorageTest: a loader scene, a bucket, a data folder
//   Launches with and without network .. first launch, cached file, a damaged cache, every launch
//   Failed downloads and lookups ....... one line each, the file kept, the start menu opened
//   Timing of the answer ............... late answers, answers after the loader, long bodies, cancelling
//   Content that does not play ......... dropped and logged; a playable one replaces the cache
//   Writing the file ................... SaveDataToJson
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "backend/headless/Harness.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Utf8.h"
#include "engine/io/FileSystem.h"
#include "engine/io/PreferenceStore.h"
#include "engine/io/Reachability.h"
#include "engine/io/Resources.h"
#include "game/data/ContentFiles.h"
#include "game/data/PreferenceKeys.h"
#include "game/services/Cloud_Storage.h"
#include "platform/Services.h"
#include "platform/cloud/FakeCloudStorage.h"
#include "support/LocalHttpServer.h"

namespace game {
namespace {

using engine::FileSystem;
using platform::FakeCloudStorage;

// Never contacted. Lookups go to the fake storage, which answers with an address on the local
// server.
constexpr const char* kBucket = "https://storage.example.net/quillmere-content";
// Small but complete content: one category, a level numbered 1 with an answer, and a decoy letter.
// It plays without a warning, which tests that compare the whole log depend on.
constexpr const char* kDownloaded =
    R"({"tasksData": [{"name": "fresh", "Levels": [{"number": 1, "rightAnswer": "new"}]}],
 "randomLetters": ["q"]})";
// Differs from the download in every value, so a test can tell which of the two is on disk. Its
// level has no number and is still accepted without a log line.
constexpr const char* kPrevious = R"({"tasksData": [{"name": "old", "Levels": [{"rightAnswer": "kept"}]}],
 "randomLetters": ["z"]})";

// The fallback sentence makes a missing resource show up as a readable mismatch in the failing
// comparison.
std::string Shipped() { return engine::Resources::LoadText("Riddles").value_or("shipped content is missing"); }

// Compares only the beginning, for lines that end in an error text the test cannot know in full.
bool HasLineStartingWith(const engine::LogCapture& log, engine::LogLevel level, const std::string& start) {
  for (const auto& line : log.Lines())
    if (line.level == level && line.text.starts_with(start)) return true;
  return false;
}

class Cloud_StorageTest : public ::testing::Test {
 protected:
  // Runs after the members are built and before any scene is loaded. The component takes its
  // storage from the services while the scene loads, so the fake has to be registered by then.
  void SetUp() override {
    platform::Services::SetCloudStorage(&cloud);
    engine::Reachability::SetOverride(engine::NetworkReachability::ViaLocalAreaNetwork);
    server.SetContent(kDownloaded);
  }
  // Runs while the members are still alive, so the global services do not keep a pointer to a
  // destroyed fake.
  void TearDown() override {
    platform::Services::SetCloudStorage(nullptr);
    engine::Reachability::SetOverride(std::nullopt);
  }

  std::string ContentPath() const { return FileSystem::Combine(h.DataDir(), "Riddles.json"); }
  std::optional<std::string> Cached() const { return FileSystem::ReadAllText(ContentPath()); }
  // A failed assertion here returns from this helper only; the failure is recorded, but the
  // calling test goes on.
  void Cache(const std::string& text) const { ASSERT_TRUE(FileSystem::WriteAllText(ContentPath(), text)); }
  // Identifies the file itself and not its text, so replacing a file with an equal one can be
  // seen. Gives 0 when the file cannot be examined.
  ino_t CachedInode() const {
    struct stat info {};
    return ::stat(ContentPath().c_str(), &info) == 0 ? info.st_ino : 0;
  }
  std::string ActiveScene() { return h.Engine().ActiveScene().Name(); }

  // The download runs on a real thread: frames are stepped until the start
  // menu is up, bounded by real time rather than by simulated time.
  bool RunUntilStartMenu() {
    // The condition also turns true when 20 real seconds have passed, so the run ends either way.
    // The scene is asked once more at the end to tell success from a timeout. The simulated limit
    // of 1e7 is set so high that it does not get in the way first.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    h.RunUntil(
        [&] {
          // Lets the download thread run, since the simulated frames would otherwise spin through
          // the processor's time.
          std::this_thread::yield();
          return ActiveScene() == "StartMenu" || std::chrono::steady_clock::now() > deadline;
        },
        1e7);
    return ActiveScene() == "StartMenu";
  }

  // One whole run from the loader to the start menu. As in Cache, a failed assertion ends only
  // this helper.
  void Launch() {
    ASSERT_TRUE(h.LoadScene("Loader"));
    ASSERT_TRUE(RunUntilStartMenu());
  }

  // The server and the fake are declared before the harness and so are destroyed after it. A
  // loader still alive when a test ends can go on using them until the harness is gone.
  testsupport::LocalHttpServer server;
  FakeCloudStorage cloud;
  // Counts how often the start menu scene was built, so a test can tell opening it once from
  // opening it twice.
  int startMenus = 0;
  // The options come from a lambda called on the spot. The scene builders keep this and run later,
  // when a scene is loaded, and startMenus is declared above so that it is ready for them.
  headless::Harness h{[this] {
    headless::HarnessOptions options;
    options.registerScenes = [this](engine::Engine& e) {
      e.RegisterScene("Loader", [] {
        auto* refresh = engine::Object::Create("Loader")->AddComponent<Cloud_Storage>();
        // Has to be in place before the component configures its storage; after LoadScene the
        // fake's bucket list is expected to hold just this address.
        refresh->bucketAddress = kBucket;
      });
      e.RegisterScene("StartMenu", [this] {
        engine::Object::Create("Menu");
        ++startMenus;
      });
    };
    return options;
  }()};
};

TEST_F(Cloud_StorageTest, AwakeConfiguresTheFirstObjectOfTheRun) {
  EXPECT_FALSE(Cloud_Storage::Instance);
  ASSERT_TRUE(h.LoadScene("Loader"));
  Cloud_Storage* refresh = engine::Object::FindObjectOfType<Cloud_Storage>();
  ASSERT_NE(refresh, nullptr);
  // The static instance and the object found in the scene must be one and the same, because other
  // tests reach the component through the instance.
  EXPECT_EQ(Cloud_Storage::Instance.Get(), refresh);
  EXPECT_EQ(refresh->storage, &cloud);
  EXPECT_EQ(refresh->storage_ref, platform::StorageReference(kBucket, "Riddles.json"));
  EXPECT_EQ(cloud.buckets, std::vector<std::string>{kBucket});
  EXPECT_EQ(refresh->Progress(), 0.0f);
  EXPECT_TRUE(cloud.lookups.empty());  // the refresh begins with Start
}

TEST_F(Cloud_StorageTest, FirstLaunchWithoutNetworkWritesTheShippedContent) {
  engine::Reachability::SetOverride(engine::NetworkReachability::NotReachable);
  Launch();
  EXPECT_EQ(Cached(), Shipped());
  // No network means no lookup at all, not a lookup that fails, so neither the storage nor the
  // server sees a request.
  EXPECT_TRUE(cloud.lookups.empty());
  EXPECT_EQ(server.TotalHits(), 0);
  EXPECT_EQ(startMenus, 1);
  // The message is evaluated only if the expectation fails, so front is not called on an empty
  // list when the log is empty as it should be.
  EXPECT_TRUE(h.Log().Lines().empty()) << h.Log().Texts().front();
}

TEST_F(Cloud_StorageTest, LaunchWithoutNetworkKeepsTheCachedContent) {
  Cache(kPrevious);
  engine::Reachability::SetOverride(engine::NetworkReachability::NotReachable);
  Launch();
  EXPECT_EQ(Cached(), kPrevious);
}

// A cached file that is not content, or holds nothing to play, would leave
// an offline player with nothing: it is kept aside and the shipped copy
// takes its place. The game never writes such a file, blank ones included.
TEST_F(Cloud_StorageTest, ADamagedCachedFileIsKeptAsideAndTheShippedCopyPlaced) {
  struct Case {
    const char* cached;
    bool replaced;
  };
  // The rows cover text that is not JSON, JSON of the wrong shape, blank files and content without
  // categories. The last row is good content and must come through untouched.
  for (const Case& c :
       {Case{"{ this is not json", true}, Case{R"({"tasksData": 3, "randomLetters": []})", true}, Case{"", true},
        Case{"  \n", true}, Case{R"({"tasksData": [], "randomLetters": ["a"]})", true}, Case{kPrevious, false}}) {
    SCOPED_TRACE(c.cached);
    // All rows share one data folder, so it is emptied first; a copy set aside by an earlier row
    // would spoil the count of files below.
    for (const std::string& name : engine::FileSystem::ListFiles(h.DataDir()))
      std::filesystem::remove(engine::FileSystem::Combine(h.DataDir(), name));
    Cache(c.cached);
    engine::Reachability::SetOverride(engine::NetworkReachability::NotReachable);
    h.Log().Clear();
    Launch();
    const std::vector<std::string> files = engine::FileSystem::ListFiles(h.DataDir());
    if (!c.replaced) {
      EXPECT_EQ(Cached(), c.cached);
      EXPECT_EQ(files, std::vector<std::string>{"Riddles.json"});
      EXPECT_TRUE(h.Log().Lines().empty()) << h.Log().Texts().front();
      continue;
    }
    EXPECT_EQ(Cached(), Shipped());
    ASSERT_EQ(files.size(), 2u);
    // The listing puts Riddles.json first, so the second entry is the copy set aside. A search
    // that may only match at position 0 amounts to a test for the beginning of the name, whose
    // ending varies.
    ASSERT_EQ(files[1].rfind("Riddles.json.corrupt-", 0), 0u) << files[1];
    // The damaged text must survive byte for byte under its new name, so nothing the player had is
    // lost.
    EXPECT_EQ(engine::FileSystem::ReadAllText(engine::FileSystem::Combine(h.DataDir(), files[1])), c.cached);
    ASSERT_EQ(h.Log().Lines().size(), 1u);
    EXPECT_THAT(h.Log().Lines()[0].text,
                ::testing::HasSubstr("kept it as " + files[1] + " and placed the shipped copy"));
  }
}

TEST_F(Cloud_StorageTest, FirstLaunchWithNetworkWritesTheShippedThenTheDownloadedContent) {
  cloud.result = FakeCloudStorage::Url(server.Url("/content"));
  ASSERT_TRUE(h.LoadScene("Loader"));
  h.Step();  // Start: the shipped copy is in place while the download runs
  EXPECT_EQ(Cached(), Shipped());
  ASSERT_TRUE(RunUntilStartMenu());

  EXPECT_EQ(Cached(), kDownloaded);
  ASSERT_EQ(cloud.lookups.size(), 1u);
  EXPECT_EQ(cloud.lookups[0], platform::StorageReference(kBucket, "Riddles.json"));
  ASSERT_EQ(cloud.answerThreads.size(), 1u);
  // The fake answers from a thread of its own, so the refresh has to cope with an answer that does
  // not arrive on the thread running the frames.
  EXPECT_NE(cloud.answerThreads[0], std::this_thread::get_id());
  EXPECT_EQ(server.Hits("/content"), 1);
  // An exact list, so the order counts as well: first the address, then the body, and nothing
  // else.
  EXPECT_EQ(h.Log().Texts(), (std::vector<std::string>{"Download URL: " + server.Url("/content"),
                                                       std::string("this is the json text ") + kDownloaded}));
  EXPECT_EQ(startMenus, 1);
}

TEST_F(Cloud_StorageTest, CarrierDataDownloadsToo) {
  // Checks that a mobile connection is treated like a local network and does not hold the download
  // back.
  engine::Reachability::SetOverride(engine::NetworkReachability::ViaCarrierData);
  cloud.result = FakeCloudStorage::Url(server.Url("/chunked"));
  Launch();
  EXPECT_EQ(Cached(), kDownloaded);
}

TEST_F(Cloud_StorageTest, EveryLaunchRewritesTheFileEvenWithTheSameContent) {
  Cache(kDownloaded);
  // The text is the same before and after, so it cannot show whether a write took place. The inode
  // can.
  const ino_t before = CachedInode();
  cloud.result = FakeCloudStorage::Url(server.Url("/content"));
  Launch();
  EXPECT_EQ(Cached(), kDownloaded);
  EXPECT_NE(CachedInode(), before);  // replaced by a new file, not left alone

  // Reopening the loader (consent accepted again) refreshes once more.
  const ino_t second = CachedInode();
  ASSERT_TRUE(h.LoadScene("Loader"));
  ASSERT_TRUE(RunUntilStartMenu());
  EXPECT_EQ(server.Hits("/content"), 2);
  EXPECT_EQ(cloud.lookups.size(), 2u);
  EXPECT_NE(CachedInode(), second);
  EXPECT_EQ(startMenus, 2);
}

struct FailedDownloadCase {
  std::string name;
  std::string path;
  std::string errorLine;  // exact; "*" at the end: the line starts so
};

void PrintTo(const FailedDownloadCase& row, std::ostream* out) { *out << row.name; }

class Cloud_StorageFailedDownloadTest : public Cloud_StorageTest,
                                        public ::testing::WithParamInterface<FailedDownloadCase> {};

TEST_P(Cloud_StorageFailedDownloadTest, LogsOneLineKeepsTheFileAndOpensTheStartMenu) {
  const FailedDownloadCase& row = GetParam();
  Cache(kPrevious);
  cloud.result = FakeCloudStorage::Url(server.Url(row.path));
  Launch();
  EXPECT_EQ(Cached(), kPrevious);
  EXPECT_EQ(startMenus, 1);
  // Only error lines are counted, because the address and the body are logged as well on some of
  // these paths.
  std::vector<std::string> errors;
  for (const auto& line : h.Log().Lines())
    if (line.level == engine::LogLevel::Error) errors.push_back(line.text);
  ASSERT_EQ(errors.size(), 1u);
  // The star itself is cut off before comparing. A row ending in "was kept: *" thus fixes
  // everything up to the reason and leaves the reason open.
  if (row.errorLine.ends_with('*')) {
    EXPECT_TRUE(errors[0].starts_with(row.errorLine.substr(0, row.errorLine.size() - 1))) << errors[0];
  } else {
    EXPECT_EQ(errors[0], row.errorLine);
  }
}

// A failed request is logged as the error, a colon and the body: "not here" is the body of the
// 404, and the redirect loop ends in a bare colon because its body is empty. The other rows
// download successfully but are refused as content, so their line names the cached file instead.
INSTANTIATE_TEST_SUITE_P(
    Server, Cloud_StorageFailedDownloadTest,
    ::testing::Values(
        FailedDownloadCase{"not_found", "/missing", "HTTP/1.1 404 Not Found: not here"},
        FailedDownloadCase{"loops", "/redirect-loop", "Maximum (5) redirects followed: "},
        FailedDownloadCase{"malformed", "/malformed",
                           "The downloaded content was not used and the cached Riddles.json was kept: *"},
        FailedDownloadCase{"no_categories", "/no-categories",
                           "The downloaded content was not used and the cached Riddles.json was kept: tasksData: the "
                           "file has no categories"},
        FailedDownloadCase{"empty", "/empty",
                           "The downloaded content was not used and the cached Riddles.json was kept: *"}),
    [](const auto& paramInfo) { return paramInfo.param.name; });

TEST_F(Cloud_StorageTest, AnUnusableBodyIsLoggedBeforeItIsRefused) {
  Cache(kPrevious);
  cloud.result = FakeCloudStorage::Url(server.Url("/malformed"));
  Launch();
  // The refused text itself stays readable in the log, which is what lets someone find out what
  // the server sent.
  EXPECT_TRUE(h.Log().Contains("this is the json text {not json"));
}

TEST_F(Cloud_StorageTest, UnreachableServerKeepsTheFileAndOpensTheStartMenu) {
  Cache(kPrevious);
  // Nothing answers at this port, so the failure comes from the connection and not from an HTTP
  // status.
  testsupport::RefusingPort closed;
  cloud.result = FakeCloudStorage::Url("http://127.0.0.1:" + std::to_string(closed.Port()) + "/Riddles.json");
  Launch();
  EXPECT_EQ(Cached(), kPrevious);
  std::vector<std::string> errors;
  for (const auto& line : h.Log().Lines())
    if (line.level == engine::LogLevel::Error) errors.push_back(line.text);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_TRUE(errors[0].ends_with(": ")) << errors[0];  // the error text, then the empty body
}

struct FailedLookupCase {
  std::string name;
  FakeCloudStorage::DownloadUrlResult result;
  // The whole log expected for the run, in order, and not only its errors.
  std::vector<std::string> lines;
};

void PrintTo(const FailedLookupCase& row, std::ostream* out) { *out << row.name; }

class Cloud_StorageFailedLookupTest : public Cloud_StorageTest,
                                      public ::testing::WithParamInterface<FailedLookupCase> {};

TEST_P(Cloud_StorageFailedLookupTest, OpensTheStartMenuOnTheShippedContent) {
  const FailedLookupCase& row = GetParam();
  cloud.result = row.result;
  Launch();
  // Nothing was cached beforehand, so the shipped copy has to be written even though the lookup
  // leads nowhere.
  EXPECT_EQ(Cached(), Shipped());
  EXPECT_EQ(cloud.lookups.size(), 1u);
  // A lookup without a usable address must not lead to a request.
  EXPECT_EQ(server.TotalHits(), 0);
  EXPECT_EQ(h.Log().Texts(), row.lines);
  EXPECT_EQ(startMenus, 1);
}

INSTANTIATE_TEST_SUITE_P(Lookup, Cloud_StorageFailedLookupTest,
                         ::testing::Values(
                             FailedLookupCase{
                                 "failed", FakeCloudStorage::Failure("permission denied"), {"Error Downloading URL"}},
                             FailedLookupCase{"cancelled", FakeCloudStorage::Cancelled(), {"Error Downloading URL"}},
                             FailedLookupCase{"empty_address", FakeCloudStorage::Url(""), {"Download URL: "}}),
                         [](const auto& paramInfo) { return paramInfo.param.name; });

TEST_F(Cloud_StorageTest, WaitsForALateAnswerFromAnotherThread) {
  // The lookup is recorded but its answer waits until AnswerHeld is called, which returns how many
  // answers it let go.
  cloud.holdAnswers = true;
  cloud.result = FakeCloudStorage::Url(server.Url("/content"));
  ASSERT_TRUE(h.LoadScene("Loader"));
  // Five frames pass without an answer, and the loader must neither give up nor move on.
  h.Step(5);
  EXPECT_EQ(ActiveScene(), "Loader");
  EXPECT_EQ(cloud.lookups.size(), 1u);
  EXPECT_EQ(server.TotalHits(), 0);
  EXPECT_EQ(cloud.AnswerHeld(), 1u);
  // The loader says "fetching" only once a download runs, not while it waits for the address.
  ASSERT_NE(Cloud_Storage::Instance.Get(), nullptr);
  EXPECT_FALSE(Cloud_Storage::Instance->Fetching());
  ASSERT_TRUE(RunUntilStartMenu());
  EXPECT_EQ(Cached(), kDownloaded);
}

TEST_F(Cloud_StorageTest, AnAnswerAfterTheLoaderIsGoneIsHarmless) {
  cloud.holdAnswers = true;
  cloud.result = FakeCloudStorage::Url(server.Url("/content"));
  ASSERT_TRUE(h.LoadScene("Loader"));
  h.Step();
  // The loader is left first and the answer released afterwards, so it arrives when the component
  // that asked is gone. It must not start a download, and the shipped copy written at the start
  // stays.
  ASSERT_TRUE(h.LoadScene("StartMenu"));
  EXPECT_EQ(cloud.AnswerHeld(), 1u);
  h.Step(3);
  EXPECT_EQ(server.TotalHits(), 0);
  EXPECT_EQ(Cached(), Shipped());
}

TEST_F(Cloud_StorageTest, ALongBodyIsLoggedByItsBeginningAndSize) {
  // Two-byte letters around the cut: no letter may be split.
  std::string name(190, 'a');
  for (int i = 0; i < 40; ++i) name += "é";
  const std::string content = R"({"tasksData": [{"name": ")" + name +
                              R"(", "Levels": [{"number": 1, "rightAnswer": "x"}]}], "randomLetters": ["a"]})";
  server.SetContent(content);
  cloud.result = FakeCloudStorage::Url(server.Url("/content"));
  Launch();
  EXPECT_EQ(Cached(), content);

  const std::u32string letters = engine::Utf8::Decode(content);
  // The cut is counted in letters but the size in bytes, and each é is one letter and two bytes.
  // This content has 330 letters and 370 bytes, so the line shows the first 200 letters and then
  // "370 bytes".
  const std::string expected = "this is the json text " + engine::Utf8::Encode(letters.substr(0, 200)) + "… (" +
                               std::to_string(content.size()) + " bytes)";
  EXPECT_TRUE(h.Log().Contains(expected)) << h.Log().Texts().back();
}

TEST_F(Cloud_StorageTest, LeavingTheLoaderMidDownloadCancelsIt) {
  Cache(kPrevious);
  cloud.result = FakeCloudStorage::Url(server.Url("/slow"));
  ASSERT_TRUE(h.LoadScene("Loader"));
  h.Step();
  Cloud_Storage* refresh = Cloud_Storage::Instance.Get();
  ASSERT_NE(refresh, nullptr);
  EXPECT_EQ(refresh->Progress(), -1.0f);  // under way, size not known yet
  EXPECT_TRUE(refresh->Fetching());

  const auto began = std::chrono::steady_clock::now();
  ASSERT_TRUE(h.LoadScene("StartMenu"));
  // Bounds the time spent leaving, so closing the loader must cancel the download and not wait for
  // the slow answer to finish.
  EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::milliseconds(900));
  // The instance goes with the loader. The pointer taken above is stale from here on and is not
  // used again.
  EXPECT_FALSE(Cloud_Storage::Instance);
  h.Step();
  EXPECT_EQ(Cached(), kPrevious);
}

// A download the game cannot play never takes the place of good content.
struct UnplayableCase {
  std::string name;
  std::string language;
  std::string body;
  std::string reason;  // what the error line ends with
};

void PrintTo(const UnplayableCase& row, std::ostream* out) { *out << row.name; }

// Joins the pieces as they are, without escaping, so levels and letters must already be JSON
// arrays. The name "kitchen" with levels "[]" gives {"randomLetters": ["a"], "tasksData":
// [{"name": "kitchen", "Levels": []}]}.
std::string OneCategory(const std::string& name, const std::string& levels, const std::string& letters = R"(["a"])") {
  return R"({"randomLetters": )" + letters + R"(, "tasksData": [{"name": ")" + name + R"(", "Levels": )" + levels +
         "}]}";
}

class Cloud_StorageUnplayableTest : public Cloud_StorageTest, public ::testing::WithParamInterface<UnplayableCase> {};

TEST_P(Cloud_StorageUnplayableTest, IsDroppedAndLoggedAndTheCachedFileStays) {
  const UnplayableCase& row = GetParam();
  // Chosen before the launch, so the refresh works on this language's file and judges the download
  // by its rules.
  engine::PreferenceStore::Current().SetString(kLanguageKey, row.language);
  const std::string path = game::content::Path(row.language);
  // "@Name": the shipped resource of that name.
  server.SetContent(row.body.starts_with('@') ? engine::Resources::LoadText(row.body.substr(1)).value_or("")
                                              : row.body);
  cloud.result = FakeCloudStorage::Url(server.Url("/content"));
  Launch();
  const std::optional<std::string> shipped = engine::Resources::LoadText(game::content::ShippedName(row.language));
  ASSERT_TRUE(shipped);
  // The file started out missing, so what stays in place is the shipped copy written before the
  // download was judged.
  EXPECT_EQ(FileSystem::ReadAllText(path), *shipped);
  // A copy of the earlier file is made only when a download replaces it, so a refused one must
  // leave none behind.
  for (const std::string& name : FileSystem::ListFiles(h.DataDir()))
    EXPECT_EQ(name.find(".previous-"), std::string::npos) << name;
  std::vector<std::string> errors;
  for (const auto& line : h.Log().Lines())
    if (line.level == engine::LogLevel::Error) errors.push_back(line.text);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "The downloaded content was not used and the cached " + game::content::FileName(row.language) +
                           " was kept: " + row.reason);
  EXPECT_EQ(startMenus, 1);
}

// A level that is fine in itself, for the row whose fault lies elsewhere in the file.
const std::string kLevel = R"([{"number": 1, "rightAnswer": "Egg"}])";

// Each row is logged as one line that names the first problem and counts the others: two bad
// answers give the first one and "(and 1 more)". The French and Spanish rows carry the right
// prefix, "fr-" or "es-", so that the problem under test is the one reported and not the language
// check.
INSTANTIATE_TEST_SUITE_P(
    Download, Cloud_StorageUnplayableTest,
    ::testing::Values(
        UnplayableCase{"english_file_as_german", "deutsch", "@Riddles",
                       "kitchen name: the name lacks the prefix \"de-\" of deutsch: the file is not deutsch content "
                       "(and 46 more)"},
        UnplayableCase{"german_file_as_english", "english", "@Riddles.deutsch",
                       "de-kueche name: the name carries the prefix \"de-\" of deutsch: the file is not english "
                       "content (and 19 more)"},
        UnplayableCase{"no_decoys", "english", OneCategory("kitchen", kLevel, "[]"),
                       "randomLetters: there are no decoy letters for the board"},
        UnplayableCase{
            "empty_answers", "english",
            OneCategory("kitchen", R"([{"number": 1, "rightAnswer": ""}, {"number": 2, "rightAnswer": " "}])"),
            "kitchen #1 rightAnswer: the answer \"\" has no letters (and 1 more)"},
        UnplayableCase{"no_levels", "francais", OneCategory("fr-cuisine", "[]"),
                       "fr-cuisine Levels: the category has no levels"},
        UnplayableCase{"longer_than_the_board", "espanol",
                       OneCategory("es-cocina", R"([{"number": 1, "rightAnswer": ")" + std::string(42, 'n') + "\"}]"),
                       "es-cocina #1 rightAnswer: the answer \"" + std::string(42, 'n') +
                           "\" is longer than the board (12 tiles) and the answer rows (3) can show"}),
    [](const auto& paramInfo) { return paramInfo.param.name; });

// A download that plays replaces the cache, which is kept as the last good
// copy (one copy, however many refreshes); what it plays despite is logged.
TEST_F(Cloud_StorageTest, APlayableDownloadKeepsTheLastGoodFileAsideAndWarnsOfTheRest) {
  Cache(kPrevious);
  // The first level carries the number 7 where 1 is expected. That earns a warning, but the
  // content still plays and is therefore taken.
  const std::string numberedWrong = OneCategory("fresh", R"([{"number": 7, "rightAnswer": "new"}])", R"(["q"])");
  server.SetContent(numberedWrong);
  cloud.result = FakeCloudStorage::Url(server.Url("/content"));
  Launch();
  EXPECT_EQ(Cached(), numberedWrong);
  EXPECT_TRUE(h.Log().Contains(
      "The downloaded Riddles.json: fresh #1 number: the level is numbered 7, not 1 (levels run 1 to n in order)"));
  for (const auto& line : h.Log().Lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;

  // Lists the folder again on each call, so the same check works after both launches.
  const auto copies = [&] {
    std::vector<std::string> found;
    for (const std::string& name : FileSystem::ListFiles(h.DataDir()))
      if (name.starts_with("Riddles.json.previous-")) found.push_back(name);
    return found;
  };
  ASSERT_EQ(copies().size(), 1u);
  EXPECT_EQ(FileSystem::ReadAllText(FileSystem::Combine(h.DataDir(), copies()[0])), kPrevious);

  // The second refresh pushes the misnumbered file out of the cache. It becomes the one copy kept,
  // and the copy of the first file is gone.
  server.SetContent(kDownloaded);
  ASSERT_TRUE(h.LoadScene("Loader"));
  ASSERT_TRUE(RunUntilStartMenu());
  EXPECT_EQ(Cached(), kDownloaded);
  ASSERT_EQ(copies().size(), 1u);
  EXPECT_EQ(FileSystem::ReadAllText(FileSystem::Combine(h.DataDir(), copies()[0])), numberedWrong);
}

TEST_F(Cloud_StorageTest, WithoutABucketNothingIsLookedUpOrLogged) {
  for (const char* bucket : {"", "  "}) {
    SCOPED_TRACE(bucket);
    h.Log().Clear();
    Cache(kPrevious);
    cloud.result = FakeCloudStorage::Url(server.Url("/content"));
    ASSERT_TRUE(h.LoadScene("Loader"));
    Cloud_Storage* refresh = Cloud_Storage::Instance.Get();
    ASSERT_NE(refresh, nullptr);
    // Changed after the scene has loaded but before its first frame. The refresh begins with
    // Start, so it sees this value and not the one the scene builder set.
    refresh->bucketAddress = bucket;
    ASSERT_TRUE(RunUntilStartMenu());
    EXPECT_TRUE(cloud.lookups.empty());
    EXPECT_EQ(server.TotalHits(), 0);
    EXPECT_EQ(Cached(), kPrevious);
    EXPECT_TRUE(h.Log().Lines().empty()) << h.Log().Texts().front();
  }
}

TEST(Cloud_StorageSaveTest, SaveDataToJsonReplacesTheWholeFileOrLogsWhy) {
  headless::Harness h;
  const std::string path = FileSystem::Combine(h.DataDir(), "Riddles.json");
  Cloud_Storage::SaveDataToJson(path, "a much longer first text");
  // Shorter than the first text on purpose: writing over the old file without cutting it would
  // leave the tail of the longer text behind.
  Cloud_Storage::SaveDataToJson(path, "short");
  EXPECT_EQ(FileSystem::ReadAllText(path), "short");
  // A name starting with a dot would be a leftover of the writing itself, and nothing but the
  // finished file should remain.
  for (const std::string& name : FileSystem::ListFiles(h.DataDir())) EXPECT_FALSE(name.starts_with(".")) << name;
  EXPECT_TRUE(h.Log().Lines().empty());

  // The folder "missing" does not exist and is not created, so the write fails. The failure ends
  // in a log line with the path, and the caller gets no exception.
  const std::string nowhere = FileSystem::Combine(h.DataDir(), "missing/Riddles.json");
  Cloud_Storage::SaveDataToJson(nowhere, "text");
  EXPECT_FALSE(FileSystem::Exists(nowhere));
  EXPECT_TRUE(HasLineStartingWith(h.Log(), engine::LogLevel::Error, "Could not write " + nowhere + ": "));
}

}  // namespace
}  // namespace game
