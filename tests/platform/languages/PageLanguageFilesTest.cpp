#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "backend/headless/Harness.h"
#include "platform/languages/PageLanguageFiles.h"

namespace platform {
namespace {

// The page answers between frames; the game hears the answer from the
// next frame, once per request, and never for one it did not make.
TEST(PageLanguageFilesTest, AnswersReachTheGameFromTheNextFrameOnceEach) {
  headless::Harness harness;
  std::vector<std::pair<std::string, std::int32_t>> asked;
  PageLanguageFiles files(
      [&asked](const std::string& language, std::int32_t request) { asked.emplace_back(language, request); });
  files.Attach(harness.Engine());
  std::vector<std::string> heard;
  files.Fetch("deutsch", [&heard](bool ready) { heard.push_back(ready ? "deutsch ready" : "deutsch failed"); });
  files.Fetch("francais", [&heard](bool ready) { heard.push_back(ready ? "francais ready" : "francais failed"); });
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0].first, "deutsch");
  EXPECT_NE(asked[0].second, asked[1].second);

  files.Answer(asked[1].second, false);
  files.Answer(asked[1].second, true);  // a request is answered once
  files.Answer(12345, true);            // never asked
  EXPECT_TRUE(heard.empty()) << "not between frames";
  EXPECT_TRUE(harness.Engine().FrameDue()) << "the answer wakes the engine";
  harness.Step();
  EXPECT_EQ(heard, std::vector<std::string>{"francais failed"});

  files.Answer(asked[0].second, true);
  harness.Step();
  harness.Step();
  EXPECT_EQ(heard, (std::vector<std::string>{"francais failed", "deutsch ready"}));
}

}  // namespace
}  // namespace platform
