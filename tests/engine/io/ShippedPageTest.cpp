#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/io/OpenUrl.h"
#include "support/TempDir.h"

namespace engine {
namespace {

// Assets in a folder of their own, with a few pages in it.
class ShippedPageTest : public ::testing::Test {
 protected:
  ShippedPageTest() {
    for (const char* page : {"Privacy/english.html", "Privacy/fr ançais.html", "page.html"}) {
      const std::filesystem::path file = std::filesystem::path(assets.path()) / page;
      std::filesystem::create_directories(file.parent_path());
      EXPECT_TRUE(FileSystem::WriteAllText(file.string(), "<!doctype html>"));
    }
    FileSystem::SetAssetsPath(assets.path());
    SetUrlOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
  }
  ~ShippedPageTest() override {
    SetUrlOpener(nullptr);
    FileSystem::SetAssetsPath("");
  }

  // The desktop opens the installed file; a page opens its page folder's
  // copy by the same relative address.
  std::string Address(const std::string& encoded) const {
#ifdef __EMSCRIPTEN__
    return encoded;
#else
    return "file://" + std::filesystem::absolute(assets.path()).lexically_normal().string() + "/" + encoded;
#endif
  }

  testsupport::TempDir assets;
  std::vector<std::string> opened;
  LogCapture log;
};

TEST_F(ShippedPageTest, AShippedPageOpensByItsAddress) {
  ASSERT_TRUE(OpenShippedPage("Privacy/english.html"));
  EXPECT_EQ(opened, std::vector<std::string>{Address("Privacy/english.html")});
  EXPECT_TRUE(log.Lines().empty());
  // Spaces and letters beyond ASCII travel percent-encoded, as UTF-8.
  EXPECT_EQ(ShippedPageAddress("Privacy/fr ançais.html"), Address("Privacy/fr%20an%C3%A7ais.html"));
  EXPECT_EQ(ShippedPageAddress("page.html"), Address("page.html"));
}

struct Refused {
  std::string path;
};

void PrintTo(const Refused& row, std::ostream* out) { *out << '"' << row.path << '"'; }

class RefusedPageTest : public ShippedPageTest, public ::testing::WithParamInterface<Refused> {};

// Only a page that is there, inside the assets, is opened; anything else is
// one log line and nothing handed to the opener.
TEST_P(RefusedPageTest, NothingOutsideTheAssetsNorMissingIsOpened) {
  const std::string& path = GetParam().path;
  EXPECT_EQ(ShippedPageAddress(path), "");
  EXPECT_FALSE(OpenShippedPage(path));
  EXPECT_TRUE(opened.empty());
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
  EXPECT_EQ(log.Lines()[0].text.find('\n'), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Paths, RefusedPageTest,
                         ::testing::Values(Refused{"Privacy/deutsch.html"}, Refused{""}, Refused{"Privacy"},
                                           Refused{"Privacy/"}, Refused{"/Privacy/english.html"},
                                           Refused{"Privacy/../Privacy/english.html"}, Refused{"../page.html"},
                                           Refused{"./page.html"}, Refused{"Privacy//english.html"},
                                           Refused{"Privacy\\english.html"}, Refused{"page.html\n"}));

}  // namespace
}  // namespace engine
