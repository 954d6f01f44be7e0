/*
 * Shows reminders one at a time on a card above the game. ShowReminderBanner finds a living banner
 * or builds one and adds to its queue, whose front is the card on screen. Update counts that
 * card's seconds until Dismiss takes it off. ShowFront runs when the front changes: it restarts
 * the count and fills in the texts, or destroys the banner once the queue is empty.
 */
#include "platform/notifications/ReminderBanner.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"

namespace platform {
namespace {

// Above every screen of the game and its popups.
constexpr int kSortingOrder = 1000;
constexpr engine::Color kCard{0.13f, 0.14f, 0.2f, 0.94f};
constexpr engine::Color kTitle{1, 1, 1, 1};
constexpr engine::Color kBody{0.86f, 0.88f, 0.94f, 1};

engine::Text* AddLabel(engine::Object* parent, const char* name, int size, engine::FontWeight weight,
                       engine::Color color) {
  engine::Text* text = engine::UI::CreateText(name, parent, "", size, weight, color);
  text->alignment = engine::TextAnchor::MiddleLeft;
  text->richText = false;
  text->bestFit = true;
  text->minSize = 24;
  return text;
}

ReminderBanner* MakeBanner() {
  engine::Object* canvas = engine::UI::CreateCanvas(ReminderBanner::kObjectName, kSortingOrder);
  engine::Object::DontDestroyOnLoad(canvas);
  engine::Object* card = engine::UI::CreateElement("Card", canvas);
  engine::UI::RectOf(card)->Place({0.5f, 1}, {0, -150}, {1000, 210});
  auto* image = card->AddComponent<engine::Image>();
  image->color = kCard;
  image->cornerRadius = 36;
  image->shadow = 24;
  auto* banner = canvas->AddComponent<ReminderBanner>();
  card->AddComponent<engine::Button>()->onClick.AddPersistentListener([ref = engine::Ref<ReminderBanner>(banner)] {
    if (ReminderBanner* shown = ref.Get()) shown->Dismiss();
  });
  engine::Text* title = AddLabel(card, "Title", 46, engine::FontWeight::Bold, kTitle);
  engine::UI::RectOf(title->Owner())->Stretch(48, 110, 48, 24);
  title->wrap = false;
  engine::Text* body = AddLabel(card, "Body", 38, engine::FontWeight::Regular, kBody);
  engine::UI::RectOf(body->Owner())->Stretch(48, 20, 48, 100);
  banner->title = title;
  banner->body = body;
  return banner;
}

}  // namespace

void ReminderBanner::Enqueue(const NotificationContent& content) {
  queue_.push_back(content);
  // With more than one queued, a card is already on screen and keeps its time; the new one waits
  // its turn.
  if (queue_.size() == 1) ShowFront();
}

void ReminderBanner::ShowFront() {
  shown_ = 0;
  if (queue_.empty()) {
    engine::Object::Destroy(Owner());
    return;
  }
  const NotificationContent& front = queue_.front();
  if (engine::Text* text = title.Get()) text->text = front.title;
  if (engine::Text* text = body.Get()) text->text = front.body;
  engine::Log::Info("Reminder shown: " + front.title);
}

void ReminderBanner::Dismiss() {
  // An empty queue means the banner is already being destroyed, so a late tap or update has
  // nothing to take off.
  if (queue_.empty()) return;
  queue_.pop_front();
  ShowFront();
}

void ReminderBanner::Withdraw(std::string_view withdrawn) {
  if (queue_.empty()) return;
  // Noted before the erase removes the front. When only waiting cards go, the shown one keeps its
  // elapsed time.
  const bool shownGoes = queue_.front().body == withdrawn;
  std::erase_if(queue_, [withdrawn](const NotificationContent& content) { return content.body == withdrawn; });
  if (shownGoes) ShowFront();
}

void ReminderBanner::Update() {
  shown_ += engine::Time::deltaTime();
  // Until the time is up, asks to be woken for the rest of it: after 1.5 s on screen, in 2.5 s.
  if (shown_ >= kShowSeconds)
    Dismiss();
  else
    engine::Frames::WakeIn(kShowSeconds - shown_);
}

void ShowReminderBanner(const NotificationContent& content) {
  ReminderBanner* banner = engine::Object::FindObjectOfType<ReminderBanner>();
  // A banner whose last card has gone may still be found while it is being destroyed; a card added
  // to it would vanish with it.
  if (!banner || banner->Owner()->IsDestroying()) banner = MakeBanner();
  banner->Enqueue(content);
}

void WithdrawFromReminderBanner(std::string_view body) {
  ReminderBanner* banner = engine::Object::FindObjectOfType<ReminderBanner>();
  if (banner && !banner->Owner()->IsDestroying()) banner->Withdraw(body);
}

}  // namespace platform
