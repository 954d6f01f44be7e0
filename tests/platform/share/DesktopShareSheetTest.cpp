/*
 * Checks that sharing a screenshot writes a picture and a text file, copies the message to the
 * clipboard and records the share, and that unsuitable names leave nothing behind. SharingRun
 * loads a small scene, hands its Sharer the sheet under test and steps one frame per share. Sharer
 * calls the sheet from a sequence that resumes at the end of that frame, and the tests then
 * inspect the data folder, the clipboard, the log and Shares().
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "backend/headless/Harness.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/io/FileSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "platform/share/DesktopShareSheet.h"

namespace platform {
namespace {

// Shares from the end of the frame, as the game does.
class Sharer : public engine::Behaviour {
 public:
  ShareSheet* sheet = nullptr;
  std::string name;

  engine::Sequence Run() {
    co_await engine::WaitForEndOfFrame{};
    sheet->ShareScreenshotWithText(name, "Can you crack this puzzle!😛🤯\nhttps://store.example/x", "");
  }
};

headless::HarnessOptions Board() {
  headless::HarnessOptions options;
  options.registerScenes = [](engine::Engine& engine) {
    engine.RegisterScene("Board", [] {
      engine::Object* canvas = engine::UI::CreateCanvas("Canvas");
      engine::Object* box = engine::UI::CreateElement("Box", canvas);
      // The box fills the canvas, so the captured frame has something drawn across it.
      static_cast<engine::RectTransform*>(box->GetTransform())->Stretch();
      box->AddComponent<engine::Image>()->color = {1, 0, 0, 1};
      canvas->AddComponent<Sharer>();
    });
  };
  return options;
}

// Width and height from a PNG's header; 0 x 0 when it is none.
std::pair<int, int> PngSize(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  unsigned char header[24] = {};
  // These 24 bytes are the 8-byte signature, the first chunk's length and type at 4 bytes each,
  // then width and height. A shorter file fails the read and gives 0 x 0.
  in.read(reinterpret_cast<char*>(header), sizeof header);
  const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (!in || !std::equal(signature, signature + 8, header)) return {0, 0};
  // PNG stores numbers with the high byte first: 0, 0, 2, 28 gives 2 * 256 + 28 = 540.
  auto word = [&](int at) { return header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 | header[at + 3]; };
  return {word(16), word(20)};
}

struct SharingRun {
  SharingRun() : harness(Board()) {
    harness.LoadScene("Board");
    harness.Step();
    sharer = engine::Object::FindObjectOfType<Sharer>();
    sharer->sheet = &sheet;
  }
  void Share(const std::string& name) {
    // Set before the sequence starts, because Run reads the name only when it resumes at the end
    // of the frame.
    sharer->name = name;
    sharer->Keep(sharer->StartSequence(sharer->Run()));
    harness.Step();
  }
  // Declared before the harness so that it is destroyed after it: the scene's Sharer keeps a plain
  // pointer to this sheet.
  DesktopShareSheet sheet;
  headless::Harness harness;
  Sharer* sharer = nullptr;
};

TEST(DesktopShareSheetTest, SavesTheFrameAndTheMessageAndCopiesTheMessage) {
  SharingRun run;
  run.Share("puzzleScreen");
  const std::string folder = run.harness.DataDir() + "/Shared";
  EXPECT_EQ(PngSize(folder + "/puzzleScreen.png"), std::make_pair(540, 960));
  EXPECT_EQ(engine::FileSystem::ReadAllText(folder + "/puzzleScreen.txt"),
            "Can you crack this puzzle!😛🤯\nhttps://store.example/x");
  EXPECT_FALSE(std::filesystem::exists(folder + "/puzzleScreen.png.part"));
  EXPECT_EQ(run.harness.Backend().ClipboardText(), "Can you crack this puzzle!😛🤯\nhttps://store.example/x");
  ASSERT_EQ(run.sheet.Shares().size(), 1u);
  const DesktopShareSheet::Share& share = run.sheet.Shares()[0];
  EXPECT_EQ(share.picture, "Shared/puzzleScreen.png");
  EXPECT_EQ(share.text, "Shared/puzzleScreen.txt");
  EXPECT_TRUE(share.copied);

  // A second share of the same name replaces the first.
  run.Share("puzzleScreen");
  // Still one picture and one text on disk, while Shares() grows with each successful call.
  EXPECT_EQ(engine::FileSystem::ListFiles(folder).size(), 2u);
  EXPECT_EQ(run.sheet.Shares().size(), 2u);
}

TEST(DesktopShareSheetTest, RefusesNamesThatAreNotPlainFileNames) {
  SharingRun run;
  // "x..y" is refused although single dots are fine inside a name, as "level-2_v1.0" below shows.
  for (const char* name : {"", "../escape", "a/b", ".hidden", "x..y", "bad name"}) {
    run.Share(name);
    EXPECT_TRUE(run.harness.Log().Contains(std::string("Share refused: '") + name + "' is not a plain picture name"))
        << name;
  }
  EXPECT_TRUE(run.sheet.Shares().empty());
  // The name is checked before anything touches the disk, so even the folder is not created.
  EXPECT_FALSE(std::filesystem::exists(run.harness.DataDir() + "/Shared"));
  EXPECT_TRUE(DesktopShareSheet::IsPlainName("gamplay"));
  EXPECT_TRUE(DesktopShareSheet::IsPlainName("level-2_v1.0"));
}

}  // namespace
}  // namespace platform
