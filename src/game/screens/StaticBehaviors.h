// Folder screens, above puzzle: the menus, popups and widgets, and the shared static operations.
// Folders include only their own and lower ones: common -> data -> services ->
// rewards -> puzzle -> screens -> scenes (tools/check_layers.py checks it).
//
// Static game actions shared by several screens: feedback (vibration,
// sound toggles), the coin counter and its payment pulse, and the game's
// list shuffle; scene changes join here. Most of the work lives lower in
// the game, where the layers below the screens reach it too (common/Shuffle,
// common/TextForms, data/CoinCounter, data/Haptics, LevelManager,
// LetterEntry); these are its names for the screens.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "game/common/Shuffle.h"
#include "game/data/LevelInfo.h"
#include "platform/vibration/Vibration.h"

namespace engine {
class Button;
class Transform;
}  // namespace engine

namespace game {

class Letter;
class LetterField;

class StaticBehaviors {
 public:
  // Plays predefined effect `vibrateType` when the player has vibration on.
  // The haptic kind is unused: no supported device reports a haptic engine.
  static void VibrateTaptic(platform::HapticNotification tapticNotifcation, int vibrateType);
  static bool isTapticDevice() { return false; }

  // Toggles for a button showing the state by its image's opacity.
  static void MusicClick(engine::Button* button);
  static void SoundsClick(engine::Button* button);

  // Shuffles in place with the global random generator: from the back, each
  // entry swaps with one drawn at or before it.
  template <class T>
  static void Shuffle(std::vector<T>& list) {
    game::Shuffle(list);
  }

  // The counter's form of a balance: up to 999 in full, above that whole
  // thousands followed by "K" (1999 reads "1K").
  static std::string CoinsText(int32_t coins);
  // Shows the hub's balance on the object tagged "coinText" of the loaded
  // scenes; does nothing where there is no hub or no such text.
  static void SetCoinsText();
  // Shrinks the object by 0.2 and grows it back, twice, in one second. A
  // pulse started while one runs first puts the object back to its former
  // scale, so payments in quick succession never leave it shrunk.
  static void AnimateSpendCoins(engine::Transform* _object);

  // Leaves a solved puzzle: the category's next level, or the start menu
  // after its last one (`data` already holds the advanced level). Counts
  // the completion in gameCount.
  static void OnLevelComplete(const std::shared_ptr<LevelInfo>& data);

  // The board hints, kept beside the rest of letter entry (LetterEntry);
  // these forward there for callers outside the puzzle screen.
  static bool RevealLetter(const std::vector<engine::Ref<LetterField>>& fields,
                           const std::vector<engine::Ref<Letter>>& letters, std::vector<char32_t>& rightLetters,
                           const std::function<void(bool)>& checkResult,
                           const std::function<void()>& onRevealSucess = {});
  static void RemoveWrongLetters(const std::vector<engine::Ref<LetterField>>& fields,
                                 const std::vector<engine::Ref<Letter>>& letters,
                                 const std::vector<char32_t>& rightLetters);
  // True when the balance covers the hint's price for this level; otherwise
  // refreshes the coin counter and (when asked) plays "wrong".
  static bool EnoughCoinsForHint(int hint) { return EnoughCoinsForHint(hint, true); }
  static bool EnoughCoinsForHint(int hint, bool isSoundNeeded);

  // Capitalises words: a letter after a plain space (or at the start)
  // goes upper case, every other letter lower case ("x-ray" -> "X-ray").
  static std::string FirstCharToUpper(const std::string& value);

  // Scene changes: by name (what the game uses) or by build index.
  static void LoadScene(const std::string& name);
  static void LoadScene(int index);
  // Sets the hub's Languages from the files directly in the streaming
  // assets folder (names without extension, ".meta" files left out).
  static void CheckAndWriteFilenames();
  // Each path cut to its bare name: after the last backslash, before the
  // first dot ("C:\\data\\english.json" -> "english", "a.b.c" -> "a").
  static std::vector<std::string> CutNames(const std::vector<std::string>& array);
};

}  // namespace game
