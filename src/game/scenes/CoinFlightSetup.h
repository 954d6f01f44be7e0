// The run's coin flights, set up from the "coinAnimation" settings. Every
// scene that pays coins in flight builds one; only the first survives,
// later copies remove themselves.
#pragma once

namespace game {

void BuildCoinAnimationManager();

}  // namespace game
