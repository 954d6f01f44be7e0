// Draws UI texts with SDL2_ttf: DejaVu Sans in three weights (Black is the
// bold face thickened), laid out by TextLayout into one texture per
// distinct text and colour: a colour baked in keeps the software
// renderer's copies on its fast path, and only fades modulate alpha.
// What the face lacks falls back to the system's colour emoji font: those
// runs keep their own colours, scaled from the font's one bitmap size to
// the line's, and fade with the text.
// Textures are keyed by content, layout and colour and dropped when they
// have not been drawn for a while.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "backend/sdl/TextLayout.h"
#include "engine/ui/Text.h"

namespace sdl {

class TextPainter {
 public:
  // With `keepPixels` each text's texture keeps its pixels too, for a
  // painter that blends them itself (see Blend.h).
  explicit TextPainter(SDL_Renderer* renderer, bool keepPixels = false);
  ~TextPainter();
  TextPainter(const TextPainter&) = delete;
  TextPainter& operator=(const TextPainter&) = delete;

  // `rect` is the element on screen (pixels, its own scale included),
  // `scale` that scale, `canvasScale` screen pixels per reference pixel.
  void Draw(const engine::Text& text, const SDL_FRect& rect, SDL_FPoint scale, float canvasScale, SDL_Color colour);
  // What Draw would copy and where; nullopt when nothing would show.
  struct Drawing {
    SDL_Texture* texture = nullptr;
    const SDL_Surface* pixels = nullptr;  // with keepPixels
    SDL_FRect dest{};
  };
  std::optional<Drawing> Prepare(const engine::Text& text, const SDL_FRect& rect, SDL_FPoint scale, float canvasScale,
                                 SDL_Color colour);
  // Where Draw would put the text (its texture is made now if it is not
  // cached); nullopt when nothing would show.
  std::optional<SDL_FRect> Place(const engine::Text& text, const SDL_FRect& rect, SDL_FPoint scale, float canvasScale,
                                 SDL_Color colour);
  // Frames count texture use; Sweep drops the ones not drawn in the last
  // `keepFrames` frames.
  void BeginFrame(uint64_t frame) { frame_ = frame; }
  void Sweep(uint64_t keepFrames);
  size_t CachedTextures() const { return cache_.size(); }

  // Where a weight's font file is found: the assets' Fonts folder first,
  // else the system's through fontconfig; "" when there is none.
  static std::string FontPath(engine::FontWeight weight);
  // The colour emoji font: the assets' Fonts folder first (the page ships a
  // cut-down copy), else the system's through fontconfig; "" when none.
  static std::string EmojiFontPath();

  // How the text would lie in a box of width x height pixels (best fit
  // applied when the text asks for it), at `canvasScale` pixels per
  // reference pixel; measuring needs no renderer.
  TextBlock Measure(const engine::Text& text, float width, float height, float canvasScale);
  // Whether the font of that weight, or the emoji font behind it, has a
  // glyph for the code point.
  bool CanDraw(char32_t codePoint, engine::FontWeight weight);

 private:
  struct FontFile;
  struct Entry {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    float left = 0;         // block's left edge from the element's left, pixels
    float blockHeight = 0;  // height the alignment uses
    int margin = 0;
    uint64_t lastUsed = 0;
    SDL_Surface* pixels = nullptr;  // the texture's, with keepPixels
  };
  class Measurer;
  inline static TextPainter* measuring_ = nullptr;  // the one behind engine::Text::fitSize
  // A piece of one line drawn by one font.
  struct Run {
    std::string text;
    bool emoji = false;
  };
  std::vector<Run> Split(std::string_view utf8, TTF_Font* font);
  int RunWidth(const Run& run, TTF_Font* font, int size);
  // Emoji pixels per strike pixel at a text size.
  float EmojiScale(int size);
  TTF_Font* EmojiFont();
  // A text's runs and layout options in screen pixels.
  struct Setup {
    std::vector<engine::TextRun> runs;
    TextLayoutOptions options;
    int minSize = 1;
    int ownSize = 1;     // the base size before the reader's scale
    bool grown = false;  // the reader's scale is above 1
  };
  static Setup SetUp(const engine::Text& text, float width, float canvasScale);
  static TextBlock LayOut(const Setup& setup, const engine::Text& text, float height, TextMeasurer& measurer);

  std::optional<std::pair<Entry*, SDL_FRect>> Find(const engine::Text& text, const SDL_FRect& rect, SDL_FPoint scale,
                                                   float canvasScale, SDL_Color colour);
  TTF_Font* Font(engine::FontWeight weight, int size);
  Entry Build(const Setup& setup, const engine::Text& text, float height, SDL_Color colour);

  SDL_Renderer* renderer_;
  std::map<int, std::unique_ptr<FontFile>> files_;  // by weight
  std::map<std::pair<int, int>, TTF_Font*> fonts_;  // by weight and size
  TTF_Font* emoji_ = nullptr;                       // one bitmap size serves every text size
  bool emojiOpened_ = false;
  std::unordered_map<std::string, Entry> cache_;
  uint64_t frame_ = 0;
  bool ttfReady_ = false;
  bool keepPixels_ = false;
  bool warnedNoFont_ = false;
};

}  // namespace sdl
