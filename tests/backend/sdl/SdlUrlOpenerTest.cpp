// The desktop hands an address to the system's opener as one argument,
// with no shell in between to read it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "backend/sdl/SdlUrlOpener.h"
#include "support/HostOnly.h"
#include "support/TempDir.h"

namespace sdl {
namespace {

TEST(SdlUrlOpenerTest, HandsTheAddressOverAsOneArgument) {
  SKIP_WITHOUT_HOST("a child process");
  testsupport::TempDir dir;
  const std::string opener = dir.path() + "/xdg-open";
  const std::string record = dir.path() + "/opened";
  std::ofstream(opener) << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" << record << ".tmp' && mv '" << record
                        << ".tmp' '" << record << "'\n";
  ::chmod(opener.c_str(), 0755);
  const char* oldPath = std::getenv("PATH");
  const std::string savedPath = oldPath ? oldPath : "";
  ::setenv("PATH", (dir.path() + ":" + savedPath).c_str(), 1);

  const std::string url = "https://example.org/a b;$(touch " + dir.path() + "/shell)?c=1&d=2";
  const bool handed = OpenUrl(url);
  ::setenv("PATH", savedPath.c_str(), 1);
  ASSERT_TRUE(handed);

  // The opener runs on its own; wait for what it wrote.
  std::string written;
  for (auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
       written.empty() && std::chrono::steady_clock::now() < deadline;
       std::this_thread::sleep_for(std::chrono::milliseconds(10))) {
    std::ifstream in(record);
    std::stringstream text;
    text << in.rdbuf();
    written = text.str();
  }
  EXPECT_EQ(written, "1|" + url);
  std::ifstream shell(dir.path() + "/shell");
  EXPECT_FALSE(shell.good());
}

}  // namespace
}  // namespace sdl
