/*
 * Decides when the player may be asked for a rating and builds the dialog that asks. NoteStart has
 * to store a first start before WithinLimits can pass, and CanRequestRating adds the checks that
 * concern this run. RequestRating records the showing, keeps the callback and builds the dialog.
 * The stars, the rows and the back key all lead to Answer, which closes the dialog and hands the
 * choice to the callback. The limits rest on preferences holding seconds since the clock's epoch,
 * so they carry over from run to run.
 */
#include "platform/rating/DesktopRatingPrompt.h"

#include <charconv>
#include <cstdint>
#include <sstream>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/io/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ModalKeys.h"
#include "engine/ui/PopupTransition.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"

namespace platform {
namespace {

// Above everything the game draws.
constexpr int kDialogSortingOrder = 1000;

constexpr engine::Color kDim{0, 0, 0, 0.45f};
constexpr engine::Color kSheet{0.97f, 0.97f, 0.98f, 1};
constexpr engine::Color kLabel{0.11f, 0.11f, 0.12f, 1};
constexpr engine::Color kSecondary{0.43f, 0.43f, 0.45f, 1};
constexpr engine::Color kAccent{0.0f, 0.48f, 1.0f, 1};
constexpr engine::Color kStar{1.0f, 0.72f, 0.0f, 1};
constexpr engine::Color kSeparator{0.78f, 0.78f, 0.80f, 1};

using Clock = std::chrono::system_clock;

int64_t SecondsOf(Clock::time_point time) {
  return std::chrono::duration_cast<std::chrono::seconds>(time.time_since_epoch()).count();
}

// The whole text has to be one number: parsing "12x" stops at the x, short of the end, and fails,
// as does a value too large for 64 bits. seconds may be overwritten even then, so it counts only
// when the result is true.
bool ParseSeconds(std::string_view text, int64_t& seconds) {
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, seconds);
  return error == std::errc() && stop == end && !text.empty();
}

// A damaged entry counts for nothing rather than blocking the prompt for good.
std::vector<int64_t> ShownTimes() {
  // The entries are separated by blanks, the way RequestRating writes them: "100 200" gives two
  // times.
  std::istringstream entries(engine::PreferenceStore::Current().GetString(DesktopRatingPrompt::kShownKey));
  std::vector<int64_t> times;
  std::string entry;
  int64_t seconds = 0;
  while (entries >> entry) {
    if (ParseSeconds(entry, seconds)) times.push_back(seconds);
  }
  return times;
}

engine::Text* AddText(engine::Object* parent, const std::string& name, const std::string& text, int size,
                      engine::FontWeight weight, engine::Color color) {
  engine::Text* label = engine::UI::CreateText(name, parent, text, size, weight, color);
  label->richText = false;
  return label;
}

}  // namespace

DesktopRatingPrompt::DesktopRatingPrompt(std::string supportEmail, std::string storeReviewLink)
    : supportEmail_(std::move(supportEmail)), storeReviewLink_(std::move(storeReviewLink)) {}

void DesktopRatingPrompt::NoteStart(Clock::time_point now) {
  engine::PreferenceStore& prefs = engine::PreferenceStore::Current();
  int64_t noted = 0;
  // A readable time stays, so the delay counts from the first start noted; a missing or damaged
  // one is replaced by now.
  if (ParseSeconds(prefs.GetString(kFirstStartKey), noted)) return;
  prefs.SetString(kFirstStartKey, std::to_string(SecondsOf(now)));
}

bool DesktopRatingPrompt::WithinLimits(Clock::time_point time) {
  const engine::PreferenceStore& prefs = engine::PreferenceStore::Current();
  if (prefs.GetInt(kDisabledKey, 0) != 0) return false;
  int64_t firstStart = 0;
  // With no readable first start the answer is no, so the prompt stays away until NoteStart has
  // run.
  if (!ParseSeconds(prefs.GetString(kFirstStartKey), firstStart)) return false;
  const int64_t now = SecondsOf(time);
  // A clock set back before the first start stays short of the delay.
  if (now - firstStart < std::chrono::seconds(kFirstDelay).count()) return false;
  const int64_t yearAgo = now - std::chrono::seconds(kYear).count();
  int inLastYear = 0;
  for (int64_t shown : ShownTimes()) {
    // Shown "later" than now: the clock went back, and gives no extra prompt.
    if (shown > now) return false;
    // A showing exactly kYear old no longer counts. RequestRating uses the same comparison when it
    // trims the list.
    if (shown > yearAgo) ++inLastYear;
  }
  return inLastYear < kTimesPerYear;
}

bool DesktopRatingPrompt::CanRequestRating() const {
  // The engine check stands before the last test, so the engine's time is read only while there is
  // an engine.
  return !askedThisRun_ && !dialog_.Get() && engine::Engine::HasCurrent() && WithinLimits(engine::Time::Now());
}

engine::Object* DesktopRatingPrompt::Dialog() const { return dialog_.Get(); }

void DesktopRatingPrompt::DisableRequests() {
  engine::PreferenceStore::Current().SetInt(kDisabledKey, 1);
  // Saved here at once, so the refusal does not depend on a later save.
  engine::PreferenceStore::Current().Save();
}

void DesktopRatingPrompt::RequestRating(Callback callback) {
  // A request turned down here returns without calling the callback, so a caller that must know
  // beforehand asks CanRequestRating.
  if (!CanRequestRating()) return;
  askedThisRun_ = true;
  pending_ = std::move(callback);
  {
    // Rewrites the list with the showings of the last year plus this one, which keeps it short:
    // with now at 1000 and yearAgo at 400, "300 500" becomes "500 1000". It is stored as the
    // dialog opens, so a showing counts even if it is never answered.
    const int64_t now = SecondsOf(engine::Time::Now());
    const int64_t yearAgo = now - std::chrono::seconds(kYear).count();
    std::string shown;
    for (int64_t earlier : ShownTimes()) {
      if (earlier > yearAgo) shown += std::to_string(earlier) + " ";
    }
    engine::PreferenceStore::Current().SetString(kShownKey, shown + std::to_string(now));
  }

  engine::Object* canvas = engine::UI::CreateCanvas("RatingPrompt", kDialogSortingOrder);
  dialog_ = engine::Ref<engine::Object>(canvas);
  // The back key means "Not Now"; the game beneath hears no key meanwhile.
  canvas->AddComponent<engine::ModalKeys>()->onBack = life_.Bind([this] { Answer(RatingAction::Postpone); });
  engine::Object* dim = engine::UI::CreateElement("Dim", canvas);
  engine::UI::RectOf(dim)->Stretch();
  dim->AddComponent<engine::Image>()->color = kDim;  // catches taps meant for the game

  engine::Object* sheet = engine::UI::CreateElement("Sheet", canvas);
  engine::UI::RectOf(sheet)->Place({0.5f, 0.5f}, {0, 0}, {760, 900});
  auto* sheetImage = sheet->AddComponent<engine::Image>();
  sheetImage->color = kSheet;
  sheetImage->cornerRadius = 36;
  sheetImage->shadow = 30;
  auto* transition = canvas->AddComponent<engine::PopupTransition>();
  transition->content = engine::Ref<engine::Object>(sheet);
  // Answer only starts the closing and lets go of the dialog, so the transition has to destroy the
  // canvas when it ends.
  transition->destroyWhenClosed = true;

  engine::Text* title = AddText(sheet, "Title", "Enjoying Quillmere?", 50, engine::FontWeight::Bold, kLabel);
  engine::UI::RectOf(title->Owner())->Place({0.5f, 1}, {0, -90}, {680, 70});
  engine::Text* body = AddText(sheet, "Message", "Tap a star to rate it, or tell us what would make it better.", 34,
                               engine::FontWeight::Regular, kSecondary);
  engine::UI::RectOf(body->Owner())->Place({0.5f, 1}, {0, -190}, {640, 110});

  engine::Object* stars = engine::UI::CreateElement("Stars", sheet);
  engine::UI::RectOf(stars)->Place({0.5f, 1}, {0, -310}, {600, 100});
  for (int i = 0; i < 5; ++i) {
    engine::Object* star = engine::UI::CreateElement("Star" + std::to_string(i + 1), stars);
    // Subtracting 2 centres the five stars: they sit at -224, -112, 0, 112 and 224, with 16
    // between neighbours 96 wide.
    engine::UI::RectOf(star)->Place({0.5f, 0.5f}, {static_cast<float>(i - 2) * 112, 0}, {96, 96});
    auto* image = star->AddComponent<engine::Image>();
    image->sprite = "UI/star";
    image->preserveAspect = true;
    image->color = kStar;
    // The five stars do the same: Answer learns that the player chose to rate, not which star was
    // tapped.
    star->AddComponent<engine::Button>()->onClick.AddListener(life_.Bind([this] { Answer(RatingAction::Rate); }));
  }

  struct Choice {
    const char* name;
    const char* label;
    RatingAction action;
    bool bold;
  };
  const Choice choices[] = {
      {"RateButton", "Rate Quillmere", RatingAction::Rate, true},
      {"FeedbackButton", "Send Feedback", RatingAction::Feedback, false},
      {"LaterButton", "Not Now", RatingAction::Postpone, false},
      {"NeverButton", "Don't Ask Again", RatingAction::Refuse, false},
  };
  // The height of the current separator, measured from the sheet's top. Each row is placed 58
  // lower, half of the 116 step: separators at -430, -546, -662 and -778, rows at -488, -604, -720
  // and -836. Another choice needs 116 more of the sheet's height.
  float y = -430;
  for (const Choice& choice : choices) {
    engine::Object* line = engine::UI::CreateElement("Separator", sheet);
    engine::UI::RectOf(line)->Place({0.5f, 1}, {0, y}, {760, 2});
    line->AddComponent<engine::Image>()->color = kSeparator;
    engine::Object* row = engine::UI::CreateElement(choice.name, sheet);
    engine::UI::RectOf(row)->Place({0.5f, 1}, {0, y - 58}, {760, 112});
    // Fully clear, so the sheet shows through while the row still has an image to take taps.
    row->AddComponent<engine::Image>()->color = {0, 0, 0, 0};
    // Copied so that each listener holds its own value; choice refers to a local array that is
    // gone by the time a row is tapped.
    const RatingAction action = choice.action;
    row->AddComponent<engine::Button>()->onClick.AddListener(life_.Bind([this, action] { Answer(action); }));
    engine::Text* label = AddText(row, "Text", choice.label, 40,
                                  choice.bold ? engine::FontWeight::Bold : engine::FontWeight::Regular, kAccent);
    engine::UI::RectOf(label->Owner())->Stretch();
    y -= 116;
  }
  engine::Log::Info("Rating prompt shown");
}

// Ends the request in a fixed order: the keys go back to the game, the dialog closes, a refusal is
// stored, and the callback runs last, so the game's code finds all of that done.
void DesktopRatingPrompt::Answer(RatingAction action) {
  if (engine::Object* dialog = dialog_.Get()) {
    // Answered now; the dialog only fades away, and the game has the keys back.
    if (auto* keys = dialog->GetComponent<engine::ModalKeys>()) keys->SetEnabled(false);
    engine::PopupTransition::Close(dialog);
  }
  dialog_ = {};
  // A refusal is the prompt's own limit too, whatever the game does with it.
  if (action == RatingAction::Refuse) DisableRequests();
  // Taken out and cleared before the call, so a second tap while the dialog fades finds no
  // callback and the game hears one answer.
  Callback callback = std::move(pending_);
  pending_ = nullptr;
  if (callback) callback(action);
}

}  // namespace platform
