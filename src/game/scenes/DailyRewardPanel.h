// The start menu's rewards: the ads dispatcher, the coin flights and the
// daily reward with its panel (six day slots, the coin balance, a button
// that doubles the reward for a rewarded advertisement and one that
// collects). All of them survive scene loads once made; the copies a later
// visit of the menu brings remove themselves.
#pragma once

namespace game {

void BuildDailyReward();

}  // namespace game
