/*
 * Runs house advertisements on game time, with all state in a shared Core that the screen objects
 * reach through weak pointers. Initialize starts the loading clock and builds a hidden canvas;
 * from then on a behaviour on that canvas calls Tick each update, which announces placements that
 * became ready and refreshes the countdown. Show opens the full-screen advertisement, and the skip
 * control or back key ends it through Close, which picks the result and starts the next load. Only
 * placements that were asked about or shown are announced.
 */
#include "platform/ads/DesktopAdsService.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ModalKeys.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"

namespace platform {
namespace {

constexpr engine::Color kNight{0.118f, 0.133f, 0.208f, 1};  // the advertisement's backdrop
constexpr engine::Color kDusk{0.373f, 0.290f, 0.620f, 1};
constexpr engine::Color kMint{0.341f, 0.820f, 0.627f, 1};
constexpr engine::Color kSunflower{0.969f, 0.773f, 0.282f, 1};
constexpr engine::Color kInk{0.169f, 0.176f, 0.259f, 1};
constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr engine::Color kVeil{1, 1, 1, 0.16f};
constexpr float kBannerHeight = 140;

// Gives an object its coloured background and returns the image, so callers can go on to adjust
// it, for instance to let taps through.
engine::Image* Fill(engine::Object* object, engine::Color color, float radius = 0) {
  auto* image = object->AddComponent<engine::Image>();
  image->color = color;
  image->cornerRadius = radius;
  return image;
}

}  // namespace

// Must be owned by a shared_ptr, since the screen, the skip button and the back key take
// weak_from_this. Once the service is gone their locks fail and late callbacks do nothing.
struct DesktopAdsService::Core : std::enable_shared_from_this<Core> {
  std::vector<AdsListener*> listeners;
  bool initialized = false;
  bool testMode = false;
  std::string gameId;
  double initTime = 0;
  // A placement with no entry here has not been closed yet and uses the time counted from
  // initialisation.
  std::map<std::string, double> readyAt;  // placements shown once: when they are ready again
  std::set<std::string> known;            // asked about or shown
  // Holds a placement from its announcement until its next show closes, so each load is announced
  // once.
  std::set<std::string> announced;        // ready and told so
  std::string showing;
  double showStart = 0;
  BannerPosition bannerPosition = BannerPosition::BottomCenter;
  bool bannerVisible = false;

  engine::Ref<engine::Object> canvas;
  engine::Ref<engine::Object> ad;
  engine::Ref<engine::Object> banner;
  engine::Ref<engine::Text> countdown;
  engine::Ref<engine::Text> closeLabel;

  // Without a running engine, time stands at 0. Placements are then ready in test mode, but not
  // otherwise, as 0 never reaches the 1.5 second load.
  static double Now() { return engine::Engine::HasCurrent() ? engine::Time::time() : 0; }

  // Initialised at 2.0, a placement is ready at 3.5, or at 2.0 in test mode. Once it has been
  // shown, the time stored by Close takes over.
  double ReadyTime(const std::string& placement) const {
    auto it = readyAt.find(placement);
    if (it != readyAt.end()) return it->second;
    return testMode ? initTime : initTime + kLoadSeconds;
  }

  // Excludes only the placement on screen: another one may be ready during a show, though Show
  // refuses to open it until the first has closed.
  bool Ready(const std::string& placement) const {
    return initialized && showing != placement && Now() >= ReadyTime(placement);
  }

  template <class Call>
  void Notify(Call call) {
    // Listeners may add or remove themselves while being told, which would invalidate a loop over
    // the live list. The copy keeps the loop valid, and the search skips a listener removed during
    // the round; one added meanwhile waits for the next event.
    const std::vector<AdsListener*> copy = listeners;
    for (AdsListener* listener : copy)
      if (std::find(listeners.begin(), listeners.end(), listener) != listeners.end()) call(*listener);
  }

  // Listeners called from this loop may ask about new placements. That inserts into the set being
  // walked, which is allowed because std::set insertion leaves iterators and references valid.
  void Tick() {
    for (const std::string& placement : known)
      if (!announced.count(placement) && Ready(placement)) {
        // Marked before the listeners are told, so a nested Tick, as from a Show inside the
        // callback, does not announce it again.
        announced.insert(placement);
        Notify([&](AdsListener& l) { l.OnAdsReady(placement); });
      } else if (!announced.count(placement) && initialized && engine::Engine::HasCurrent()) {
        // Asks for a frame when the load ends, so the announcement does not depend on something
        // else waking the engine.
        engine::Frames::WakeIn(std::max(0.0, ReadyTime(placement) - Now()));
      }
    // The countdown ticks while an ad shows.
    if (!showing.empty() && engine::Engine::HasCurrent()) engine::Frames::WakeIn(0.25);
    if (!showing.empty()) {
      // Rounded up, 4.2 seconds left reads "5" and 0.3 reads "1". At zero the number disappears
      // and the label turns to CLOSE, the same moment from which Close reports a finished show.
      const double left = kShowSeconds - (Now() - showStart);
      if (engine::Text* text = countdown.Get())
        text->text = left > 0 ? std::to_string(static_cast<int>(std::ceil(left))) : std::string();
      if (engine::Text* text = closeLabel.Get()) text->text = left > 0 ? "SKIP" : "CLOSE";
    }
  }

  void Close() {
    // Makes a second tap or back key harmless: one show gives one end report.
    if (showing.empty()) return;
    const std::string placement = showing;
    // A show started at 10 and closed at 13 is skipped; closed at 15 or later it is finished. Time
    // alone decides, whichever control was used.
    const ShowResult result = Now() - showStart >= kShowSeconds ? ShowResult::Finished : ShowResult::Skipped;
    // Cleared before the listeners hear of the end, so one of them can start another show from its
    // callback. The name was copied above because it is still needed.
    showing.clear();
    if (engine::Object* object = ad.Get()) object->SetActive(false);
    // Closed at 13, the placement is ready again at 14.5, or at once in test mode.
    readyAt[placement] = testMode ? Now() : Now() + kLoadSeconds;
    // Lets Tick announce the placement again after the new load.
    announced.erase(placement);
    Notify([&](AdsListener& l) { l.OnAdsDidFinish(placement, result); });
  }

  // Applies both position and visibility, so every change to either ends here; before the banner
  // exists the values simply wait for BuildBanner. The offset is half the height, 140 / 2 = 70,
  // measured inward from the chosen edge.
  void PlaceBanner() {
    engine::Object* object = banner.Get();
    if (!object) return;
    if (bannerPosition == BannerPosition::TopCenter)
      engine::UI::RectOf(object)->Place({0.5f, 1}, {0, -kBannerHeight / 2}, {1080, kBannerHeight});
    else
      engine::UI::RectOf(object)->Place({0.5f, 0}, {0, kBannerHeight / 2}, {1080, kBannerHeight});
    object->SetActive(bannerVisible);
  }

  void EnsureScreen();
  void BuildAd(engine::Object* root);
  void BuildBanner(engine::Object* root);
};

namespace {

// Drives the service from the engine's frames.
class HouseAdScreen : public engine::Behaviour {
 public:
  // Weak because the canvas is kept across scenes and may outlive the service.
  std::weak_ptr<DesktopAdsService::Core> core;

 protected:
  void Update() override {
    if (auto alive = core.lock()) alive->Tick();
  }
};

}  // namespace

void DesktopAdsService::Core::EnsureScreen() {
  // Safe to repeat: Initialize, Show and ShowBanner all call it, so a canvas that could not be
  // made without an engine, or has since been destroyed, is made at the next of these calls.
  if (canvas.Get() || !engine::Engine::HasCurrent()) return;
  engine::Object* root = engine::UI::CreateCanvas("HouseAds", kSortingOrder);
  engine::Object::DontDestroyOnLoad(root);
  root->AddComponent<HouseAdScreen>()->core = weak_from_this();
  canvas = root;
  BuildAd(root);
  BuildBanner(root);
}

void DesktopAdsService::Core::BuildAd(engine::Object* root) {
  engine::Object* screen = engine::UI::CreateElement("HouseAd", root);
  engine::UI::RectOf(screen)->Stretch();
  engine::Image* backdrop = Fill(screen, kDusk);
  backdrop->gradient = true;
  backdrop->gradientBottom = kNight;  // catches every tap while it shows

  // The back key skips, as the control does; nothing beneath hears a key.
  std::weak_ptr<Core> owner = weak_from_this();
  screen->AddComponent<engine::ModalKeys>()->onBack = [owner] {
    if (auto alive = owner.lock()) alive->Close();
  };

  engine::Object* badge = engine::UI::CreateElement("Badge", screen);
  engine::UI::RectOf(badge)->Place({0, 1}, {110, -110}, {120, 64});
  // Decoration does not take taps; they fall to the backdrop. The skip control below keeps its
  // image as a tap target.
  Fill(badge, kSunflower, 32)->raycastTarget = false;
  engine::Text* badgeText = engine::UI::CreateText("Text", badge, "AD", 34, engine::FontWeight::Black, kInk);
  engine::UI::RectOf(badgeText->Owner())->Stretch();

  engine::Object* skip = engine::UI::CreateElement("Skip", screen);
  engine::UI::RectOf(skip)->Place({1, 1}, {-170, -110}, {240, 96});
  Fill(skip, kVeil, 48);
  auto* button = skip->AddComponent<engine::Button>();
  // A strong pointer here would let the button keep the Core alive after the service is destroyed.
  std::weak_ptr<Core> self = weak_from_this();
  button->onClick.AddPersistentListener([self] {
    if (auto alive = self.lock()) alive->Close();
  });
  engine::Text* label = engine::UI::CreateText("Text", skip, "SKIP", 40, engine::FontWeight::Black, kWhite);
  engine::UI::RectOf(label->Owner())->Stretch();
  // Tick rewrites this label and the countdown, so both are kept as references; the other texts
  // are fixed.
  closeLabel = label;

  engine::Text* count = engine::UI::CreateText("Countdown", screen, "", 44, engine::FontWeight::Bold, kWhite);
  engine::UI::RectOf(count->Owner())->Place({1, 1}, {-340, -110}, {90, 90});
  countdown = count;

  // The logo's ink needs a light ground.
  engine::Object* card = engine::UI::CreateElement("LogoCard", screen);
  engine::UI::RectOf(card)->Place({0.5f, 0.5f}, {0, 440}, {960, 320});
  Fill(card, kWhite, 48)->raycastTarget = false;
  engine::Object* logo = engine::UI::CreatePicture("Logo", card, "UI/logo", {860, 230})->Owner();
  engine::UI::RectOf(logo)->Place({0.5f, 0.5f}, {0, 0}, {860, 230});
  engine::Object* tile = engine::UI::CreatePicture("Gift", screen, "UI/gift", {300, 300})->Owner();
  engine::UI::RectOf(tile)->Place({0.5f, 0.5f}, {0, 80}, {300, 300});
  engine::Text* headline =
      engine::UI::CreateText("Headline", screen, "A new riddle every day", 76, engine::FontWeight::Black, kWhite);
  headline->wrap = false;
  headline->bestFit = true;
  engine::UI::RectOf(headline->Owner())->Place({0.5f, 0.5f}, {0, -180}, {980, 120});
  engine::Text* body =
      engine::UI::CreateText("Body", screen,
                             "Tap the letter tiles, find the word and earn coins. Riddles in every language, "
                             "free to play.",
                             44, engine::FontWeight::Regular, kWhite);
  engine::UI::RectOf(body->Owner())->Place({0.5f, 0.5f}, {0, -340}, {900, 180});

  engine::Object* play = engine::UI::CreateElement("Play", screen);
  engine::UI::RectOf(play)->Place({0.5f, 0}, {0, 300}, {720, 150});
  // Only a picture of a button: it has no Button component and ignores taps.
  Fill(play, kMint, 40)->raycastTarget = false;
  engine::Text* playText =
      engine::UI::CreateText("Text", play, "PLAY QUILLMERE", 52, engine::FontWeight::Black, kWhite);
  engine::UI::RectOf(playText->Owner())->Stretch();
  // Built hidden; Show activates it and Close hides it again, so the same objects serve every
  // show.
  screen->SetActive(false);
  ad = screen;
}

void DesktopAdsService::Core::BuildBanner(engine::Object* root) {
  engine::Object* strip = engine::UI::CreateElement("Banner", root);
  Fill(strip, kNight);
  engine::Object* card = engine::UI::CreateElement("LogoCard", strip);
  engine::UI::RectOf(card)->Place({0, 0.5f}, {170, 0}, {290, 104});
  Fill(card, kWhite, 22)->raycastTarget = false;
  engine::Object* logo = engine::UI::CreatePicture("Logo", card, "UI/logo", {260, 80})->Owner();
  engine::UI::RectOf(logo)->Place({0.5f, 0.5f}, {0, 0}, {260, 80});
  engine::Text* line =
      engine::UI::CreateText("Text", strip, "A new riddle every day", 40, engine::FontWeight::Bold, kWhite);
  line->alignment = engine::TextAnchor::MiddleLeft;
  engine::UI::RectOf(line->Owner())->Stretch(350, 0, 150, 0);
  engine::Object* badge = engine::UI::CreateElement("Badge", strip);
  engine::UI::RectOf(badge)->Place({1, 0.5f}, {-80, 0}, {96, 52});
  Fill(badge, kSunflower, 26)->raycastTarget = false;
  engine::Text* badgeText = engine::UI::CreateText("Text", badge, "AD", 28, engine::FontWeight::Black, kInk);
  engine::UI::RectOf(badgeText->Owner())->Stretch();
  banner = strip;
  // Applies a position or visibility chosen before the canvas existed.
  PlaceBanner();
}

DesktopAdsService::DesktopAdsService() : core_(std::make_shared<Core>()) {}

DesktopAdsService::~DesktopAdsService() = default;

void DesktopAdsService::AddListener(AdsListener* listener) {
  // Null and duplicates are ignored, so a listener added twice hears each event once and one
  // removal is enough.
  if (listener && std::find(core_->listeners.begin(), core_->listeners.end(), listener) == core_->listeners.end())
    core_->listeners.push_back(listener);
}

void DesktopAdsService::RemoveListener(AdsListener* listener) {
  auto& list = core_->listeners;
  list.erase(std::remove(list.begin(), list.end(), listener), list.end());
}

void DesktopAdsService::Initialize(const std::string& gameId, bool testMode) {
  // The first call wins: later ones change neither the game id, the test mode nor the load start.
  if (core_->initialized) return;
  core_->initialized = true;
  core_->gameId = gameId;
  core_->testMode = testMode;
  core_->initTime = Core::Now();
  core_->EnsureScreen();
  engine::Log::Info(std::string("House advertisements ready to load") + (testMode ? " (test mode)" : ""));
}

bool DesktopAdsService::IsInitialized() const { return core_->initialized; }

bool DesktopAdsService::IsReady(const std::string& placementId) const {
  // Asking is what registers a placement for the ready announcement, even before initialisation.
  // The method can stay const because the change is made behind the shared pointer.
  core_->known.insert(placementId);
  return core_->Ready(placementId);
}

void DesktopAdsService::Show(const std::string& placementId) {
  core_->known.insert(placementId);
  // Covers a service not initialised, a placement still loading and any show in progress. The
  // caller gets a Failed end without a start, so code waiting for the end is not left hanging.
  if (!core_->Ready(placementId) || !core_->showing.empty()) {
    core_->Notify([&](AdsListener& l) { l.OnAdsDidFinish(placementId, ShowResult::Failed); });
    return;
  }
  core_->EnsureScreen();
  core_->showing = placementId;
  core_->showStart = Core::Now();
  if (engine::Object* object = core_->ad.Get()) object->SetActive(true);
  // Sets the countdown to "5" and the label to SKIP straight away, replacing the texts left from
  // the previous show, before listeners hear of the start.
  core_->Tick();
  core_->Notify([&](AdsListener& l) { l.OnAdsDidStart(placementId); });
}

void DesktopAdsService::SetBannerPosition(BannerPosition position) {
  core_->bannerPosition = position;
  core_->PlaceBanner();
}

void DesktopAdsService::ShowBanner(const std::string& placementId) {
  core_->known.insert(placementId);
  // Comes before the flag is set, so a newly built strip is first placed hidden and then shown by
  // the call below.
  core_->EnsureScreen();
  core_->bannerVisible = true;
  core_->PlaceBanner();
}

void DesktopAdsService::HideBanner() {
  core_->bannerVisible = false;
  core_->PlaceBanner();
}

std::string DesktopAdsService::Showing() const { return core_->showing; }

bool DesktopAdsService::BannerVisible() const { return core_->bannerVisible; }

}  // namespace platform
