// The start menu scene: the data hub lives here (created with the first
// load, later copies destroy themselves). The home screen with the play
// button, the category list, the language popup and the settings popup
// are each built by their own function on the shared parts below, so a
// further panel joins with one more call.
#pragma once

namespace engine {
class Object;
class Text;
}  // namespace engine

namespace game {

class MainMenuManager;

struct StartMenuParts {
  engine::Object* canvas = nullptr;
  engine::Object* area = nullptr;    // the safe area
  engine::Object* topBar = nullptr;  // settings, language, coins
  engine::Object* home = nullptr;    // logo and play button
  engine::Text* coinText = nullptr;  // tagged "coinText"
  engine::Object* directorys = nullptr;
  engine::Object* languagePopup = nullptr;
  engine::Object* settingsPopup = nullptr;
  MainMenuManager* manager = nullptr;
};

void BuildStartMenuScene();

void BuildStartMenuHub();
StartMenuParts BuildStartMenuFrame();
void BuildStartMenuTopBar(StartMenuParts& menu);
void BuildStartMenuHome(StartMenuParts& menu);
void BuildCategoryList(StartMenuParts& menu);
void BuildLanguagePopup(StartMenuParts& menu);
void BuildSettingsPopup(StartMenuParts& menu);
// Attaches the menu behaviour and wires the buttons to it.
void BuildMainMenu(StartMenuParts& menu);

}  // namespace game
