// The puzzle scene: the level state, the puzzle screen (top bar with the
// coin counter, riddle card, answer area, letters board, hint buttons, the
// completion panel) and the templates the screen instantiates for every
// level: a board tile, an answer cell (also the gap between two words) and
// an answer row.
#pragma once

namespace engine {
class Object;
}

namespace game {

void BuildGameScene();

// A tile: button, face and letter (both hidden until the tile's entrance),
// the "FadeIn" and "FadeOut" clips and the Letter behaviour.
engine::Object* BuildLetterTile(engine::Object* parent);
// An answer cell: face, letter, the "FieldFadeIn" and "FieldFadeOut" clips
// and the LetterField behaviour.
engine::Object* BuildLetterCell(engine::Object* parent);
// An answer row: cells side by side, centred.
engine::Object* BuildAnswerRow(engine::Object* parent);

}  // namespace game
