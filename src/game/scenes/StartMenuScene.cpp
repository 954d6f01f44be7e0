/*
 * Builds the start menu's object tree in code, from the data hub down to the popups. A
 * StartMenuParts value travels through the builders: each stores the objects it made, and later
 * ones read them, so the call order in BuildStartMenuScene matters. The panels that open on a
 * press are built hidden, and most buttons get their handlers at the end, in BuildMainMenu, once
 * their targets exist. Row and button builders are also handed to DirectoryPopup and LanguagePopup
 * as prefabs, which makes child names a contract between the builders and the code that fills
 * them.
 */
#include "game/scenes/StartMenuScene.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Wiring.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/ModalKeys.h"
#include "engine/ui/PopupTransition.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "game/data/DataManager.h"
#include "game/data/GameSettings.h"
#include "game/data/MusicManager.h"
#include "game/data/Strings.h"
#include "game/scenes/DailyRewardPanel.h"
#include "game/scenes/Layouts.h"
#include "game/scenes/MenuWidgets.h"
#include "game/screens/DirectoryPopup.h"
#include "game/screens/LanguagePopup.h"
#include "game/screens/MainMenuManager.h"
#include "game/screens/MotionOffer.h"
#include "game/screens/SettingController.h"
#include "game/screens/widgets/ButtonClick.h"
#include "game/screens/widgets/Theme.h"
#include "game/screens/widgets/Widgets.h"
#include "platform/Services.h"

namespace game {
namespace {

using widgets::Rect;

constexpr engine::Color kTransparent{0, 0, 0, 0};
constexpr engine::Color kRowInk{1, 1, 1, 1};
constexpr engine::Color kRowChip{1, 1, 1, 0.26f};
// Used for the row itself and for the grid cell in BuildCategoryList, so the two can't drift
// apart.
constexpr engine::Vec2 kRowSize{1000, 236};
// Goes to the grid as the gap between rows and to DirectoryPopup, which adds it to the content
// height per row. Both must get the same value or the scroll range no longer fits the rows.
constexpr float kRowSpacing = 34;
// Applied above and below the rows, so an empty list is 48 high.
constexpr float kListPadding = 24;
// Under the daily reward's panel, which a player sees first when both are up.
constexpr int kMotionOfferSortingOrder = 55;

// Copies the "dataManager" section into the hub's fields. The keys are spelled like the members,
// capitals included, so renaming a key here means renaming it in the settings too.
void ApplyHubSettings(DataManager& hub) {
  const auto& s = GameSettings::Section("dataManager");
  GameSettings::ReadColors(s, "colors", hub.colors);
  GameSettings::Read(s, "howMuchLettersOnBoard", hub.howMuchLettersOnBoard);
  GameSettings::Read(s, "defaultWinCoins", hub.defaultWinCoins);
  GameSettings::Read(s, "startCoins", hub.startCoins);
  GameSettings::Read(s, "enableLevelLocking", hub.enableLevelLocking);
  GameSettings::Read(s, "unlockedAtStart", hub.unlockedAtStart);
  GameSettings::Read(s, "unlockStep", hub.unlockStep);
  // The puzzles needed to open each row, by position in the list. DirectoryPopup repeats the last
  // entry for rows beyond the end.
  GameSettings::Read(s, "unlockDoodlesCount", hub.unlockDoodlesCount);
  GameSettings::Read(s, "RemoveClearButtons", hub.RemoveClearButtons);
  GameSettings::Read(s, "Languages", hub.Languages);
  GameSettings::Read(s, "hintsCost", hub.hintsCost);
}

// The home screen's pill: riddles solved over all categories, read from
// the save when the menu starts (the hub wakes with this scene).
class HomeProgress : public engine::Behaviour {
 public:
  // Must be set right after the component is added, since Start writes to it.
  engine::Ref<engine::Text> text;

 protected:
  void Start() override {
    if (!ENGINE_CHECK_WIRED(text)) return;
    DataManager* hub = DataManager::Instance();
    // Without a hub, category data or a save, the pill keeps the empty text it was built with.
    if (!hub || !hub->levelsData || !hub->SaveInstance()) return;
    int solved = 0;
    int total = 0;
    for (const TasksDictionary& category : *hub->levelsData) {
      const int levels = static_cast<int>(category.Levels.size());
      total += levels;
      // LevelToPlay counts from one, so one less is the number solved. With 20 levels, 8 gives 7
      // solved. A record of 30 would give 29 and is held at 20, and a record of 0 gives 0 instead
      // of -1, so one odd save can't push the sum past the total.
      solved += std::clamp(hub->SaveInstance()->GetDirectoryState(category.name)->LevelToPlay() - 1, 0, levels);
    }
    text->text = strings::Count("menu.progress", total, {{"solved", std::to_string(solved)}});
  }
};

// Shows or hides `target` on a press, with the click.
void Toggles(engine::Button* button, engine::Object* target, bool show) {
  // The listener outlives this call, so it keeps a handle and asks it for the object at each press
  // instead of holding the bare pointer.
  engine::Ref<engine::Object> ref(target);
  button->onClick.AddPersistentListener([ref, show] {
    MusicManager::Play("blup");
    if (show)
      engine::PopupTransition::Open(ref.Get());
    else
      engine::PopupTransition::Close(ref.Get());
  });
}

// A screen-filling dim layer with a white card in the middle, hidden.
engine::Object* Popup(engine::Object* canvas, const std::string& name, const std::string& title, float height,
                      engine::Object*& card) {
  // The scrim is the popup's root: showing or hiding it takes the card along. The card comes back
  // through the out parameter so that the caller can fill it.
  engine::Object* popup = widgets::Panel(canvas, name, theme::Colors().scrim, 0, 0);
  Rect(popup)->Stretch();
  card = widgets::Panel(popup, "Card", theme::Colors().card, theme::kPanelRadius, theme::kShadow);
  Rect(card)->Place({0.5f, 0.5f}, {0, 0}, {900, height});
  engine::Text* heading =
      widgets::Label(card, "Title", title, theme::kHeadingSize, engine::FontWeight::Black, theme::Colors().ink);
  heading->wrap = false;
  // Anchored to the card's top edge, 100 units down. Callers keep the top 200 units of the card
  // free for this heading and the close button.
  Rect(heading->Owner())->Place({0.5f, 1}, {0, -100}, {600, 90});
  engine::Button* close =
      widgets::IconButton(card, "CloseButton", "UI/close", 104, kTransparent, widgets::Click::Silent);
  Rect(close->Owner())->Place({1, 1}, {-84, -100}, {104, 104});
  // The button is built with Click::Silent because this handler plays the click itself.
  Toggles(close, popup, false);
  widgets::PopupMotion(popup, card);
  // Hidden last, once the motion is attached. A button wired through Toggles opens it.
  popup->SetActive(false);
  return popup;
}

// One category row: the colour card, a thumbnail at the left, the title,
// the progress chip, and the lock in place of both while the row is closed.
engine::Object* BuildCategoryRow(engine::Object* parent) {
  // Handed to DirectoryPopup as its row prefab. SetDirectoryData finds the parts by name and gives
  // up on the list when "Image", "Bar", "Text1", "solvedText", "lockImage", "lockText" or
  // "directory_gradient" is missing, so a rename has to be made in both places. The mint colours
  // are placeholders that it replaces per category.
  engine::Object* row = widgets::Panel(parent, "DirectoryButton", theme::kMint, theme::kPanelRadius, 18);
  Rect(row)->SetSize(kRowSize);
  row->AddComponent<engine::Button>();
  // Silent, because the row's own listener plays "blup" when open and "wrong" when locked.
  widgets::AddPressedLook(row, 0.97f, widgets::Click::Silent);

  engine::Object* gradient = widgets::Panel(row, "directory_gradient", theme::kMintDark, 48, 0);
  // Decoration must not take the touch, or a press on it would miss the row's button. The same
  // holds for the bar, the lock panel and the meter below.
  gradient->GetComponent<engine::Image>()->raycastTarget = false;
  widgets::Picture(gradient, "Chevron", "UI/chevron", {56, 56});
  // A closed row ends in a lock where an open one points onwards.
  widgets::Picture(gradient, "LockBadge", "UI/lock_white", {60, 60})->SetActive(false);

  // No picture yet: the category's thumbnail is filled in when the row is spawned.
  widgets::Picture(row, "Image", "", {188, 188});

  engine::Text* title = widgets::Label(row, "Text1", "", theme::kHeadingSize - 8, engine::FontWeight::Black, kRowInk,
                                       engine::TextAnchor::MiddleLeft);
  title->wrap = false;
  // Category names are translated and differ in length. With wrapping off, a long one shrinks to
  // fit its box, down to size 28.
  title->bestFit = true;
  title->minSize = 28;

  engine::Object* bar = widgets::Panel(row, "Bar", kRowChip, 30, 0);
  bar->GetComponent<engine::Image>()->raycastTarget = false;
  widgets::Picture(bar, "Icon", "UI/progress", {44, 44});
  engine::Text* solved = widgets::Label(row, "solvedText", "", theme::kSmallSize, engine::FontWeight::Bold, kRowInk);
  solved->wrap = false;

  engine::Object* lock = widgets::Panel(row, "lockImage", kRowChip, 40, 0);
  lock->GetComponent<engine::Image>()->raycastTarget = false;
  widgets::Picture(lock, "Icon", "UI/lock_white", {112, 112});
  engine::Text* lockText = widgets::Label(row, "lockText", "", theme::kSmallSize, engine::FontWeight::Bold, kRowInk,
                                          engine::TextAnchor::MiddleLeft);
  lockText->wrap = false;
  // How far the puzzles solved so far have come towards opening the row.
  engine::Object* meter = widgets::Panel(row, "UnlockMeter", kRowChip, 9, 0);
  meter->GetComponent<engine::Image>()->raycastTarget = false;
  engine::Object* fill = widgets::Panel(meter, "Fill", kRowInk, 9, 0);
  fill->GetComponent<engine::Image>()->raycastTarget = false;
  // Starts as wide as the track. ShowLockDressing then moves the right anchor to show a fraction,
  // which relies on the left one staying at the edge.
  Rect(fill)->Stretch();
  // Most parts above were made without a position, so the layout runs once they all exist.
  layouts::Apply("StartMenu.CategoryRow", row);
  // The row is left dressed as open. SetDirectoryData sets the lock, its text and the meter for
  // each category.
  lock->SetActive(false);
  lockText->Owner()->SetActive(false);
  meter->SetActive(false);
  return row;
}

// Handed to LanguagePopup as its button prefab, with an empty label. The 260 by 260 size repeats
// the cell size of the grid in BuildLanguagePopup, so change both together.
engine::Object* BuildLanguageButton(engine::Object* parent) {
  engine::Object* button = engine::UI::CreateElement("LanguageButton", parent);
  Rect(button)->SetSize({260, 260});
  auto* image = button->AddComponent<engine::Image>();
  image->sprite = "UI/language";
  image->preserveAspect = true;
  button->AddComponent<engine::Button>();
  widgets::AddPressedLook(button, 0.93f, widgets::Click::Silent);
  engine::Text* label =
      widgets::Label(button, "Text", "", theme::kSmallSize, engine::FontWeight::Bold, theme::Colors().ink);
  label->wrap = false;
  // Shown on the language being played.
  widgets::Picture(button, "Chosen", "UI/check", {88, 88})->SetActive(false);
  layouts::Apply("StartMenu.LanguageButton", button);
  return button;
}

// A settings switch: the label at the left (child 0), the state picture at
// the right (child 1).
engine::Button* BuildSwitch(engine::Object* parent, const std::string& name) {
  engine::Button* button =
      menu::QuietTextButton(parent, name, "", theme::Colors().paper, theme::Colors().ink, {760, theme::kButtonHeight});
  engine::Object* object = button->Owner();
  // Paper on the white card needs an edge to read as a row.
  auto* face = object->GetComponent<engine::Image>();
  face->outlineColor = theme::Colors().edge;
  face->outlineWidth = 3;
  // QuietTextButton has already made this label, which is why it is child 0. The state picture has
  // to be added after it to become child 1.
  engine::Text* label = object->FindChild("Text")->GetComponent<engine::Text>();
  label->alignment = engine::TextAnchor::MiddleLeft;
  widgets::Picture(object, "State", "", {104, 104});
  object->AddComponent<ButtonClick>();
  layouts::Apply("StartMenu.Switch", object);
  return button;
}

}  // namespace

void BuildStartMenuHub() {
  // Runs on each build of the scene. The settings go in straight after the component is added,
  // before other builders or behaviours ask the hub for anything.
  engine::Object* hubObject = engine::Object::Create("DataManager");
  ApplyHubSettings(*hubObject->AddComponent<DataManager>());
}

StartMenuParts BuildStartMenuFrame() {
  StartMenuParts menu;
  menu.canvas = widgets::Canvas("Canvas", theme::Colors().paper);
  // Relies on the canvas having a "Background" child. If that child carries no image, the backdrop
  // sprite is skipped.
  if (auto* backdrop = menu.canvas->FindChild("Background")->GetComponent<engine::Image>())
    backdrop->sprite = "Backgrounds/paper";
  // The top bar, home and category list go under the safe area. The popups go on the canvas
  // itself, so their dim layer covers the screen to its edges.
  menu.area = widgets::SafeArea(menu.canvas);
  return menu;
}

void BuildStartMenuTopBar(StartMenuParts& menu) {
  // The two buttons get no handlers here, as the popups they open don't exist yet. BuildMainMenu
  // finds them by these names.
  menu.topBar = engine::UI::CreateElement("TopBar", menu.area);
  widgets::IconButton(menu.topBar, "SettingsButton", "UI/settings", 124, theme::Colors().chip, widgets::Click::Silent);
  widgets::IconButton(menu.topBar, "LanguageButton", "UI/language", 124, theme::Colors().chip, widgets::Click::Silent);
  menu.coinText = menu::CoinChip(menu.topBar);
}

void BuildStartMenuHome(StartMenuParts& menu) {
  menu.home = engine::UI::CreateElement("Home", menu.area);

  widgets::Picture(menu.home, "Logo", theme::Colors().logo, {940, 250});
  engine::Text* tagline = widgets::Label(menu.home, "Tagline", strings::Say("menu.tagline"), theme::kBodySize,
                                         engine::FontWeight::Regular, theme::Colors().inkSoft);
  tagline->wrap = false;

  // The handler is bound later by the name "PlayButton". The ink is worked out from the mint face,
  // so another face colour brings a readable label with it.
  engine::Button* play = menu::QuietTextButton(menu.home, "PlayButton", strings::Say("menu.play"), theme::kMint,
                                               ink::On(theme::kMint), {680, 190});
  // The button helper takes no font settings, so its label is fetched by name and enlarged
  // afterwards.
  engine::Text* label = play->Owner()->FindChild("Text")->GetComponent<engine::Text>();
  label->fontSize = theme::kTitleSize;
  label->weight = engine::FontWeight::Black;

  engine::Object* pill = widgets::Panel(menu.home, "Progress", theme::Colors().chip, 44, theme::kShadow * 0.4f);
  pill->GetComponent<engine::Image>()->raycastTarget = false;
  widgets::Picture(pill, "Star", "UI/star", {60, 60});
  engine::Text* solved =
      widgets::Label(pill, "Text", "", theme::kSmallSize, engine::FontWeight::Bold, theme::Colors().ink);
  solved->wrap = false;
  pill->AddComponent<HomeProgress>()->text = solved;
}

void BuildCategoryList(StartMenuParts& menu) {
  // Carries its own paper backdrop, so that the home screen doesn't show through when the list
  // lies over it.
  engine::Object* list = widgets::Panel(menu.area, "Directorys", theme::Colors().paper, 0, 0);
  list->GetComponent<engine::Image>()->sprite = "Backgrounds/paper";
  menu.directorys = list;

  engine::Object* header = engine::UI::CreateElement("Header", list);

  widgets::IconButton(header, "BackButton", "UI/back", 124, kTransparent, widgets::Click::Silent);
  engine::Text* title = widgets::Label(header, "Title", strings::Say("menu.categories"), theme::kHeadingSize,
                                       engine::FontWeight::Black, theme::Colors().ink);
  title->wrap = false;

  engine::ScrollView* scroll = engine::UI::CreateScrollView("ScrollView", list);
  // DirectoryPopup grows the content itself as it adds rows, so the scroll view must not set the
  // height as well.
  scroll->fitContentHeight = false;
  engine::Object* content = scroll->content.Get()->Owner();
  content->SetName("Directories");
  // The starting height is the padding alone, 48. Each spawned row adds 236 + 34 = 270, so three
  // rows make 858.
  Rect(content)->SetHeight(2 * kListPadding);
  auto* layout = content->AddComponent<engine::GridLayout>();
  layout->constraint = engine::GridConstraint::FixedColumnCount;
  layout->constraintCount = 1;
  layout->cellSize = kRowSize;
  layout->spacing = {0, kRowSpacing};
  layout->padding = {0, 0, kListPadding, kListPadding};
  layout->childAlignment = engine::TextAnchor::UpperCenter;

  // Has to sit on the content object: it spawns the rows under its owner, where the grid arranges
  // them, and resizes that same owner.
  auto* popup = content->AddComponent<DirectoryPopup>();
  popup->mainTransform = list;
  popup->directoryButtonPrefab = BuildCategoryRow;
  popup->rowSpacing = kRowSpacing;
  // A whole screen: it only settles in, a little.
  widgets::PopupMotion(list, list, 0.97f);
  list->SetActive(false);
}

void BuildLanguagePopup(StartMenuParts& menu) {
  // Sized for the languages the hub will offer (its settings: the hub of
  // this load may not be awake yet).
  std::vector<std::string> languages;
  GameSettings::Read(GameSettings::Section("dataManager"), "Languages", languages);
  // An empty setting counts as one language, so the card keeps room for a button.
  const size_t count = languages.empty() ? 1 : languages.size();
  // Two buttons to a row, rounded up: 5 languages take (5 + 1) / 2 = 3 rows.
  const size_t rows = (count + 1) / 2;
  engine::Object* card = nullptr;
  // Where languages are downloaded, a band under the buttons tells of a
  // download under way or one that failed.
  const float noticeBand = platform::Services::GetLanguageFiles().Downloads() ? 110.0f : 0.0f;
  // Five languages make 280 + 3 * 360 = 1360, or 1470 with the notice band. The field gets 20 +
  // 360 per row, while the buttons need 380 per row less 120, so they fit up to seven rows. Beyond
  // that the row allowance has to grow.
  const float cardHeight = 280 + 360.0f * rows + noticeBand;
  engine::Object* popup = Popup(menu.canvas, "LanguagePopup", strings::Say("menu.language"), cardHeight, card);
  engine::Object* field = engine::UI::CreateElement("Field", card);
  // The insets run left, bottom, right, top. The band is added at the bottom, which lifts the
  // buttons clear of the notice.
  Rect(field)->Stretch(40, 60 + noticeBand, 40, 200);
  auto* grid = field->AddComponent<engine::GridLayout>();
  grid->constraint = engine::GridConstraint::FixedColumnCount;
  // A lone button gets a single column, so that it sits in the middle rather than in the left
  // half.
  grid->constraintCount = count == 1 ? 1 : 2;
  grid->cellSize = {260, 260};
  grid->spacing = {120, 120};
  grid->childAlignment = engine::TextAnchor::UpperCenter;
  auto* language = popup->AddComponent<LanguagePopup>();
  language->field = field;
  engine::Text* notice =
      widgets::Label(card, "Notice", "", theme::kSmallSize, engine::FontWeight::Bold, theme::Colors().inkSoft);
  // The top inset is worked back from the card's height so that the label ends up 110 high with
  // the band and 90 without, starting 36 above the lower edge. With a card of 1470 it is 1470 - 36
  // - 110 = 1324.
  Rect(notice->Owner())->Stretch(50, 36, 50, cardHeight - 36 - std::max(noticeBand, 90.0f));
  language->notice = notice;
  language->languagePrefab = BuildLanguageButton;
  menu.languagePopup = popup;
}

void BuildSettingsPopup(StartMenuParts& menu) {
  // The card fits the rows this device shows: the haptics row never, the
  // vibration row only with predefined effects.
  const int rowsShown = platform::Services::GetVibration().HasPredefinedEffects() ? 6 : 5;
  engine::Object* card = nullptr;
  engine::Object* popup =
      Popup(menu.canvas, "SettingsPopup", strings::Say("menu.settings"), 280 + 190.0f * rowsShown, card);
  engine::Object* rows = engine::UI::CreateElement("Rows", card);
  Rect(rows)->Stretch(0, 60, 0, 200);
  auto* layout = rows->AddComponent<engine::GridLayout>();
  layout->constraint = engine::GridConstraint::FixedColumnCount;
  layout->constraintCount = 1;
  layout->cellSize = {760, theme::kButtonHeight};
  layout->spacing = {0, 40};
  layout->childAlignment = engine::TextAnchor::UpperCenter;

  auto* settings = popup->AddComponent<SettingController>();
  // The grid places its children in the order they are made, so the order of these calls is the
  // order on the card.
  settings->sound_btn = BuildSwitch(rows, "SoundButton");
  settings->vibrate_btn = BuildSwitch(rows, "VibrateButton");
  settings->taptic_btn = BuildSwitch(rows, "TapticButton");
  settings->text_btn = BuildSwitch(rows, "TextSizeButton");
  settings->motion_btn = BuildSwitch(rows, "MotionButton");
  settings->theme_btn = BuildSwitch(rows, "ThemeButton");
  engine::Button* privacy = menu::QuietTextButton(rows, "PrivacyButton", strings::Say("menu.privacy"),
                                                  theme::Colors().chip, theme::Colors().ink, {760, 150});
  privacy->Owner()->GetComponent<engine::Image>()->outlineColor = theme::kMint;
  privacy->Owner()->GetComponent<engine::Image>()->outlineWidth = 5;
  privacy->Owner()->AddComponent<ButtonClick>();
  settings->privacy_btn = privacy;
  // Order matters in these lists: the off or normal state comes first, then the on or changed one.
  // The theme list has a third picture for following the system.
  settings->sound_sprites = {"UI/sound_off", "UI/sound_on"};
  settings->vibrate_sprites = {"UI/vibrate_off", "UI/vibrate_on"};
  settings->text_sprites = {"UI/text_normal", "UI/text_large"};
  settings->motion_sprites = {"UI/motion_full", "UI/motion_reduced"};
  settings->theme_sprites = {"UI/theme_light", "UI/theme_dark", "UI/theme_system"};
  GameSettings::Read(GameSettings::Section("privacyPolicy"), "PrivacyURL", settings->PrivacyURL);
  menu.settingsPopup = popup;
}

// The question about less motion, asked when the system wishes for it.
void BuildMotionOffer() {
  // The offer has a canvas of its own, so it can be sorted against the daily reward. The behaviour
  // sits on the root and not on the panel, so it stays on an active object while the panel is
  // hidden.
  engine::Object* root = engine::UI::CreateCanvas("MotionOffer", kMotionOfferSortingOrder);
  auto* offer = root->AddComponent<MotionOffer>();
  engine::Object* panel = widgets::Panel(root, "Panel", theme::Colors().scrim, 0, 0);
  Rect(panel)->Stretch();
  engine::Object* card = widgets::Panel(panel, "Card", theme::Colors().card, theme::kPanelRadius, theme::kShadow);
  widgets::Label(card, "Title", strings::Say("motion.offerTitle"), theme::kHeadingSize, engine::FontWeight::Black,
                 theme::Colors().ink);
  widgets::Label(card, "Body", strings::Say("motion.offerBody"), theme::kBodySize, engine::FontWeight::Regular,
                 theme::Colors().inkSoft, engine::TextAnchor::UpperCenter);
  engine::Button* reduce =
      widgets::TextButton(card, "ReduceMotion", strings::Say("motion.reduce"), widgets::ButtonStyle::Primary);
  engine::Button* keep =
      widgets::TextButton(card, "KeepMotion", strings::Say("motion.keep"), widgets::ButtonStyle::Secondary);
  // Applied to the finished panel, since neither the labels nor the buttons were given a place
  // above.
  layouts::Apply("StartMenu.MotionOffer", panel);
  widgets::PopupMotion(panel, card);
  panel->SetActive(false);
  offer->panel = panel;

  // The offer and its buttons live and go with this scene: a press that
  // finds it gone is a fault, reported by the handle.
  engine::Ref<MotionOffer> ref(offer);
  // True asks for less motion, false keeps it as it is.
  reduce->onClick.AddPersistentListener([ref] { ref->Choose(true); });
  keep->onClick.AddPersistentListener([ref] { ref->Choose(false); });
  // The back key answers as "keep": the question is asked once.
  panel->AddComponent<engine::ModalKeys>()->onBack = [ref] { ref->Choose(false); };
}

void BuildMainMenu(StartMenuParts& menu) {
  // Needs the top bar, home, list and both popups to be in place, because it copies their pointers
  // and looks up their buttons.
  auto* manager = menu.canvas->AddComponent<MainMenuManager>();
  manager->mainTransform = menu.home;
  manager->directorys = menu.directorys;
  manager->languagePopup = menu.languagePopup;
  manager->coinText = menu.coinText;
  // The chip is reached as the parent of the coin label, so the label must stay a direct child of
  // it, next to "CoinIcon".
  if (engine::Object* chip = menu.coinText->Owner()->Parent()) {
    manager->coinParent = chip;
    manager->coinImage = chip->FindChild("CoinIcon")->GetComponent<engine::Image>();
  }
  menu.manager = manager;

  engine::Ref<MainMenuManager> ref(manager);
  // The helper borrows the handle, as it is used just within this function. The listener inside
  // copies it, because it lives on with the button. An object that isn't found, or has no button,
  // is skipped without a message.
  auto bind = [&ref](engine::Object* object, void (MainMenuManager::*handler)()) {
    if (auto* button = object ? object->GetComponent<engine::Button>() : nullptr)
      button->onClick.AddPersistentListener([ref, handler] { ((*ref).*handler)(); });
  };
  bind(menu.home->FindChild("PlayButton"), &MainMenuManager::PlayHandler);
  bind(menu.directorys->Find("Header/BackButton"), &MainMenuManager::BackHandler);
  // Unlike the helper above, Toggles uses its button at once, so these two names must match those
  // in BuildStartMenuTopBar.
  Toggles(menu.topBar->FindChild("SettingsButton")->GetComponent<engine::Button>(), menu.settingsPopup, true);
  Toggles(menu.topBar->FindChild("LanguageButton")->GetComponent<engine::Button>(), menu.languagePopup, true);
}

void BuildStartMenuScene() {
  BuildStartMenuHub();
  StartMenuParts menu = BuildStartMenuFrame();
  BuildStartMenuTopBar(menu);
  BuildStartMenuHome(menu);
  BuildCategoryList(menu);
  // Lays out the top bar, home and list, so it follows them. The popups come later because they
  // compute their own sizes from the languages and the device.
  layouts::Apply("StartMenu", menu.canvas);
  BuildLanguagePopup(menu);
  BuildSettingsPopup(menu);
  // Comes after the popups, whose pointers it passes on to the manager and the buttons.
  BuildMainMenu(menu);
  BuildMotionOffer();
  BuildDailyReward();
}

}  // namespace game
