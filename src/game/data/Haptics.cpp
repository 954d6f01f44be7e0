/*
 * Passes a predefined effect to the vibration service, unless there is no hub or its switch is not
 * 1.
 */
#include "game/data/Haptics.h"

#include "game/data/DataManager.h"
#include "platform/Services.h"

namespace game::haptics {

void Vibrate(platform::HapticNotification, int vibrateType) {
  DataManager* hub = DataManager::Instance();
  if (hub && hub->IsVibrate() == 1) platform::Services::GetVibration().PlayPredefined(vibrateType);
}

}  // namespace game::haptics
