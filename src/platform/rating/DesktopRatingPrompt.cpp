#include "platform/rating/DesktopRatingPrompt.h"

#include <utility>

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

engine::Text* AddText(engine::Object* parent, const std::string& name, const std::string& text, int size,
                      engine::FontWeight weight, engine::Color color) {
  engine::Text* label = engine::UI::CreateText(name, parent, text, size, weight, color);
  label->richText = false;
  return label;
}

}  // namespace

DesktopRatingPrompt::DesktopRatingPrompt(std::string supportEmail, std::string storeReviewLink)
    : supportEmail_(std::move(supportEmail)), storeReviewLink_(std::move(storeReviewLink)) {}

bool DesktopRatingPrompt::CanRequestRating() const {
  return !askedThisRun_ && !dialog_.Get() && engine::PreferenceStore::Current().GetInt(kDisabledKey, 0) == 0;
}

engine::Object* DesktopRatingPrompt::Dialog() const { return dialog_.Get(); }

void DesktopRatingPrompt::DisableRequests() {
  engine::PreferenceStore::Current().SetInt(kDisabledKey, 1);
  engine::PreferenceStore::Current().Save();
}

void DesktopRatingPrompt::RequestRating(Callback callback) {
  if (!CanRequestRating()) return;
  askedThisRun_ = true;
  pending_ = std::move(callback);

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
    engine::UI::RectOf(star)->Place({0.5f, 0.5f}, {static_cast<float>(i - 2) * 112, 0}, {96, 96});
    auto* image = star->AddComponent<engine::Image>();
    image->sprite = "UI/star";
    image->preserveAspect = true;
    image->color = kStar;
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
  float y = -430;
  for (const Choice& choice : choices) {
    engine::Object* line = engine::UI::CreateElement("Separator", sheet);
    engine::UI::RectOf(line)->Place({0.5f, 1}, {0, y}, {760, 2});
    line->AddComponent<engine::Image>()->color = kSeparator;
    engine::Object* row = engine::UI::CreateElement(choice.name, sheet);
    engine::UI::RectOf(row)->Place({0.5f, 1}, {0, y - 58}, {760, 112});
    row->AddComponent<engine::Image>()->color = {0, 0, 0, 0};
    const RatingAction action = choice.action;
    row->AddComponent<engine::Button>()->onClick.AddListener(life_.Bind([this, action] { Answer(action); }));
    engine::Text* label = AddText(row, "Text", choice.label, 40,
                                  choice.bold ? engine::FontWeight::Bold : engine::FontWeight::Regular, kAccent);
    engine::UI::RectOf(label->Owner())->Stretch();
    y -= 116;
  }
  engine::Log::Info("Rating prompt shown");
}

void DesktopRatingPrompt::Answer(RatingAction action) {
  if (engine::Object* dialog = dialog_.Get()) {
    // Answered now; the dialog only fades away, and the game has the keys back.
    if (auto* keys = dialog->GetComponent<engine::ModalKeys>()) keys->SetEnabled(false);
    engine::PopupTransition::Close(dialog);
  }
  dialog_ = {};
  Callback callback = std::move(pending_);
  pending_ = nullptr;
  if (callback) callback(action);
}

}  // namespace platform
