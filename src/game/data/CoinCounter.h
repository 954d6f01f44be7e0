// The coin counter of the screen on show: the balance's short form, the
// counter brought up to date with the hub's balance, and the pulse of a
// payment.
#pragma once

#include <cstdint>
#include <string>

namespace engine {
class Transform;
}

namespace game::coins {

// Up to 999 in full, above that whole thousands followed by "K" (1999
// reads "1K").
std::string CounterText(int32_t coins);
// Shows the hub's balance on the object tagged "coinText" of the loaded
// scenes; does nothing where there is no hub or no such text.
void RefreshCounter();
// Shrinks the object by 0.2 and grows it back, twice, in one second. A
// pulse started while one runs first puts the object back to its former
// scale, so payments in quick succession never leave it shrunk.
void PulseCounter(engine::Transform* counter);

}  // namespace game::coins
