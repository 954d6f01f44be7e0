// Every key the game keeps in the preference store, with the default a
// read uses when the key is absent. Switches hold 1 (on) or 0 (off).
#pragma once

namespace game {

inline constexpr const char* kMusicKey = "Music";                   // int, 1: background music on
inline constexpr const char* kSoundsKey = "Sounds";                 // int, 1: sound effects on
inline constexpr const char* kVibrateKey = "VIBRATEPPSKEY";         // int, 1: vibration on
inline constexpr const char* kTapticKey = "TAPTICPPSKEY";           // int, 1: haptic feedback on
inline constexpr const char* kPrivacyKey = "PRIVACYPPSKEY";         // int, 1: consent panel must be shown
inline constexpr const char* kLanguageKey = "language";             // string, "english": content language
inline constexpr const char* kRewardTimeKey = "Daily_Reward_Time";  // string, absent: next daily reward time
inline constexpr const char* kRewardDayKey = "DailyReward_Key";     // int, 1: day reached in the reward cycle
inline constexpr const char* kLargeTextKey = "LargeText";           // int, 0: 1 makes text larger where it fits
inline constexpr const char* kReduceMotionKey = "ReduceMotion";     // int, 0: 1 turns motion into fades
inline constexpr const char* kThemeKey = "Theme";                   // int, 0: light; 1 dark, 2 as the system asks

inline constexpr int kSwitchDefault = 1;
inline constexpr const char* kDefaultLanguage = "english";
inline constexpr int kDefaultRewardDay = 1;

}  // namespace game
