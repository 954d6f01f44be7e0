// Map of this file:
//   fonts        the faces by weight, the system's through fontconfig, the colour emoji face
//   pixels       resampling, overlays and compositing of glyph surfaces, outlines, tinting
//   runs         splitting a text into runs of one face, their widths
//   layout       SetUp / Measure / LayOut: a text's lines in its box at the size drawn
//   drawing      Build: a text's texture, cached by what it shows; Sweep drops stale ones
#include "backend/sdl/TextPainter.h"

#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/io/FileSystem.h"

namespace sdl {
namespace {

// Glyphs are rendered white so that only their alpha matters; Colour tints them later, once they
// are merged.
constexpr SDL_Color kWhite{255, 255, 255, 255};

const char* FontFileName(engine::FontWeight weight) {
  return weight == engine::FontWeight::Regular ? "DejaVuSans.ttf" : "DejaVuSans-Bold.ttf";
}

#ifndef __EMSCRIPTEN__
// The system's font for a fontconfig pattern, as fontconfig matches it:
// DejaVu Sans where it is installed, else the closest sans face the system
// has. A colour font is wanted or nothing: a plain face matched in its
// place would only draw the same boxes.
std::string SystemFont(const char* name, bool colour = false) {
  // A configuration of our own, destroyed after the match: nothing of
  // fontconfig stays behind (the result is kept by the caller).
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (!config) return "";
  std::string path;
  if (FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(name))) {
    // FcFontMatch expects both substitutions first: the configuration's own rules, then defaults
    // for whatever the pattern left open.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    FcChar8* file = nullptr;
    FcBool isColour = FcFalse;
    // The file string belongs to the match, so it has to be copied into path before the match is
    // destroyed.
    if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file &&
        (!colour || (FcPatternGetBool(match, FC_COLOR, 0, &isColour) == FcResultMatch && isColour)))
      path = reinterpret_cast<const char*>(file);
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
  }
  FcConfigDestroy(config);
  return path;
}
#endif

constexpr const char* kEmojiFileName = "NotoColorEmoji.ttf";

// Code points that belong to the emoji before them: variation selectors,
// the joiner, skin tones, the keycap and tag characters.
bool JoinsEmoji(char32_t c) {
  return c == 0xFE0E || c == 0xFE0F || c == 0x200D || (c >= 0x1F3FB && c <= 0x1F3FF) || c == 0x20E3 ||
         (c >= 0xE0020 && c <= 0xE007F);
}

// Scales with the colour kept clean at the edges: premultiplied while
// filtered, halved step by step so a large strike shrinks without aliasing.
SDL_Surface* Resample(SDL_Surface* source, int width, int height) {
  // Works on a converted copy, so the source stays the caller's to free. The result is a new
  // surface, or null when a step fails.
  SDL_Surface* current = SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!current) return nullptr;
  SDL_PremultiplyAlpha(current->w, current->h, SDL_PIXELFORMAT_ARGB8888, current->pixels, current->pitch,
                       SDL_PIXELFORMAT_ARGB8888, current->pixels, current->pitch);
  while (current) {
    // Halves while both sides are at least twice the target, then does one last stretch to the
    // exact size. A strike of 136 pixels wanted at 30 goes 136, 68, 34, 30.
    const bool last = current->w < 2 * width || current->h < 2 * height;
    const int w = last ? width : (current->w + 1) / 2, h = last ? height : (current->h + 1) / 2;
    SDL_Surface* next = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    // A failed stretch leaves next null, which ends the loop after the current surface is freed,
    // so nothing leaks.
    if (next && SDL_SoftStretchLinear(current, nullptr, next, nullptr) != 0) {
      SDL_FreeSurface(next);
      next = nullptr;
    }
    SDL_FreeSurface(current);
    current = next;
    if (last) break;
  }
  if (!current) return nullptr;
  for (int y = 0; y < current->h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(current->pixels) + y * current->pitch);
    for (int x = 0; x < current->w; ++x) {
      // Undoes the premultiplication, since the blending that follows expects plain colours.
      // Skipping zero alpha avoids a division by zero, and the clamp catches a channel that came
      // out above its alpha. Alpha 128 with a channel of 64 gives (64 * 255 + 64) / 128 = 128.
      const Uint32 a = row[x] >> 24;
      if (a == 0) continue;
      auto channel = [&](int shift) { return std::min<Uint32>(255, (((row[x] >> shift) & 0xFF) * 255 + a / 2) / a); };
      row[x] = a << 24 | channel(16) << 16 | channel(8) << 8 | channel(0);
    }
  }
  return current;
}

// Calls blend(in, out) for each pixel of src that lands inside dst at (dx, dy).
template <class Blend>
void Overlay(const SDL_Surface* src, SDL_Surface* dst, int dx, int dy, Blend blend) {
  // Both surfaces must hold 32-bit pixels. The pitch counts bytes, so each row is found by byte
  // offset before the cast, and pixels that fall outside dst are dropped.
  for (int y = 0; y < src->h; ++y) {
    const int ty = y + dy;
    if (ty < 0 || ty >= dst->h) continue;
    const auto* in = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) + y * src->pitch);
    auto* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst->pixels) + ty * dst->pitch);
    for (int x = 0; x < src->w; ++x) {
      const int tx = x + dx;
      if (tx >= 0 && tx < dst->w) blend(in[x], out[tx]);
    }
  }
}

// Lays coloured pixels over the tinted text (neither premultiplied).
void CompositeOver(const SDL_Surface* src, SDL_Surface* dst, int dx, int dy) {
  Overlay(src, dst, dx, dy, [](Uint32 in, Uint32& out) {
    // The usual "over" blend, with back as the share of the lower pixel that still shows. Alpha
    // 128 over an opaque pixel gives back 127 and a 255, so channels 200 and 100 mix to 150.
    // Leaving early at zero alpha also keeps a from being zero in the division.
    const Uint32 sa = in >> 24;
    if (sa == 0) return;
    const Uint32 back = (out >> 24) * (255 - sa) / 255;
    const Uint32 a = sa + back;
    auto channel = [&](int shift) {
      return (((in >> shift) & 0xFF) * sa + ((out >> shift) & 0xFF) * back + a / 2) / a;
    };
    out = a << 24 | channel(16) << 16 | channel(8) << 8 | channel(0);
  });
}

// Black has no face of its own: the bold glyphs grow by this many pixels,
// a fiftieth of the size, which keeps the gap between an "i" and its dot.
int Thickening(engine::FontWeight weight, int size) { return weight == engine::FontWeight::Black ? size / 50 : 0; }

// Both surfaces are white ARGB8888; overlapping glyphs keep the stronger coverage.
void CompositeAlpha(const SDL_Surface* src, SDL_Surface* dst, int dx, int dy) {
  Overlay(src, dst, dx, dy, [](Uint32 in, Uint32& out) {
    // Taking the larger alpha lets the empty border of one glyph box lie over a neighbour's letter
    // without erasing it.
    if ((in >> 24) > (out >> 24)) out = (in & 0xFF000000u) | 0x00FFFFFFu;
  });
}

// Grows the glyphs' coverage by `radius` pixels (a round max filter).
void Dilate(SDL_Surface* surface, int radius) {
  // The filter reads from this copy because it writes into the surface as it goes; reading its own
  // output would spread the growth further with each pixel.
  std::vector<Uint8> alpha(static_cast<size_t>(surface->w) * surface->h);
  for (int y = 0; y < surface->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < surface->w; ++x) alpha[static_cast<size_t>(y) * surface->w + x] = row[x] >> 24;
  }
  for (int y = 0; y < surface->h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < surface->w; ++x) {
      Uint8 best = 0;
      for (int oy = -radius; oy <= radius; ++oy) {
        const int sy = y + oy;
        if (sy < 0 || sy >= surface->h) continue;
        for (int ox = -radius; ox <= radius; ++ox) {
          const int sx = x + ox;
          // The extra radius in the limit rounds the disc out. Radius 1 allows a squared distance
          // of 2, so the diagonals count; radius 2 allows 6, which takes in (2, 1) but leaves out
          // the corner (2, 2).
          if (sx < 0 || sx >= surface->w || ox * ox + oy * oy > radius * radius + radius) continue;
          best = std::max(best, alpha[static_cast<size_t>(sy) * surface->w + sx]);
        }
      }
      row[x] = (static_cast<Uint32>(best) << 24) | 0x00FFFFFFu;
    }
  }
}

// Gives the white coverage its colour; transparent pixels keep it too so
// scaled copies don't fringe.
void Colour(SDL_Surface* surface, SDL_Color colour) {
  // The colour's alpha is left out here; Draw applies it to the finished texture.
  const Uint32 rgb = static_cast<Uint32>(colour.r) << 16 | static_cast<Uint32>(colour.g) << 8 | colour.b;
  for (int y = 0; y < surface->h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < surface->w; ++x) row[x] = (row[x] & 0xFF000000u) | rgb;
  }
}

}  // namespace

// Holds a font file in memory, shared by every size opened from that face. An object with no bytes
// records that the face could not be read.
struct TextPainter::FontFile {
  std::vector<char> bytes;
};

// Lets TextLayout measure with the painter's fonts for one weight. It keeps a reference to the
// painter, so it must not outlive it; Measure and Build each make one on the stack.
class TextPainter::Measurer : public TextMeasurer {
 public:
  Measurer(TextPainter& painter, engine::FontWeight weight) : painter_(painter), weight_(weight) {}

  int Width(std::string_view utf8, int size) override {
    TTF_Font* font = painter_.Font(weight_, size);
    if (!font || utf8.empty()) return 0;
    int width = 0;
    // Sums run by run, with the same split and the same rounding that Build uses to advance, so
    // the drawn pieces fill the width the layout reserved.
    for (const Run& run : painter_.Split(utf8, font)) width += painter_.RunWidth(run, font, size);
    return width;
  }

  FontMetrics Metrics(int size) override {
    TTF_Font* font = painter_.Font(weight_, size);
    // Without a font the lines keep a height of one text size each, though every width is 0.
    if (!font) return {size, size};
    return {TTF_FontAscent(font), TTF_FontLineSkip(font)};
  }

 private:
  TextPainter& painter_;
  engine::FontWeight weight_;
};

TextPainter::TextPainter(SDL_Renderer* renderer, bool keepPixels) : renderer_(renderer), keepPixels_(keepPixels) {
  ttfReady_ = TTF_Init() == 0;
  if (!ttfReady_) engine::Log::Warning(std::string("Text can't be drawn: ") + TTF_GetError());
  // The newest painter measures; one replacing another takes over before the old one goes.
  measuring_ = this;
  engine::Text::fitSize = [this](const engine::Text& text, engine::Vec2 box) {
    return Measure(text, box.x, box.y, 1).baseSize;
  };
}

TextPainter::~TextPainter() {
  if (measuring_ == this) {
    measuring_ = nullptr;
    engine::Text::fitSize = nullptr;
  }
  for (auto& [key, entry] : cache_) {
    if (entry.texture) SDL_DestroyTexture(entry.texture);
    SDL_FreeSurface(entry.pixels);
  }
  for (auto& [key, font] : fonts_)
    if (font) TTF_CloseFont(font);
  if (emoji_) TTF_CloseFont(emoji_);
  if (ttfReady_) TTF_Quit();
}

std::string TextPainter::FontPath(engine::FontWeight weight) {
  const std::string shipped = engine::FileSystem::Combine(
      engine::FileSystem::Combine(engine::FileSystem::AssetsPath(), "Fonts"), FontFileName(weight));
  if (engine::FileSystem::Exists(shipped)) return shipped;
#ifdef BACKEND_FONT_DIR
  const std::string built = engine::FileSystem::Combine(BACKEND_FONT_DIR, FontFileName(weight));
  if (engine::FileSystem::Exists(built)) return built;
#endif
#ifndef __EMSCRIPTEN__
  // Asked once per face: loading the system's configuration takes a while.
  static const std::string regular = SystemFont("DejaVu Sans:style=Book");
  // Both lookups run the first time any weight gets this far, and their results are kept for the
  // rest of the program, empty ones included.
  static const std::string bold = SystemFont("DejaVu Sans:style=Bold");
  const std::string& system = weight == engine::FontWeight::Regular ? regular : bold;
  if (!system.empty() && engine::FileSystem::Exists(system)) return system;
#endif
  // An empty path makes Font record a face without bytes and return null for it.
  return "";
}

std::string TextPainter::EmojiFontPath() {
  const std::string shipped = engine::FileSystem::Combine(
      engine::FileSystem::Combine(engine::FileSystem::AssetsPath(), "Fonts"), kEmojiFileName);
  if (engine::FileSystem::Exists(shipped)) return shipped;
#ifdef BACKEND_EMOJI_FONT
  // This macro names the font file itself, unlike BACKEND_FONT_DIR, which names a folder.
  if (engine::FileSystem::Exists(BACKEND_EMOJI_FONT)) return BACKEND_EMOJI_FONT;
#endif
#ifndef __EMSCRIPTEN__
  // "emoji" is fontconfig's generic family for the colour emoji font.
  static const std::string system = SystemFont("emoji:color=true", true);
  if (!system.empty() && engine::FileSystem::Exists(system)) return system;
#endif
  return "";
}

TTF_Font* TextPainter::EmojiFont() {
  if (emojiOpened_ || !ttfReady_) return emoji_;
  // Set before the attempt, so a missing or broken emoji font is looked for once and not again for
  // each text.
  emojiOpened_ = true;
  const std::string path = EmojiFontPath();
  // A bitmap font: any size opens its one strike.
  if (!path.empty()) emoji_ = TTF_OpenFont(path.c_str(), 0);
  // EmojiScale divides by this height, so a font that reports none is treated as no font.
  if (emoji_ && TTF_FontHeight(emoji_) <= 0) {
    TTF_CloseFont(emoji_);
    emoji_ = nullptr;
  }
  return emoji_;
}

// An emoji's bitmap line is as tall as the text's em, which makes the face
// a fifth taller than a capital.
float TextPainter::EmojiScale(int size) {
  // The 0 is for a missing emoji font; Split makes no emoji runs in that case, so no run is scaled
  // by it. A strike line of 128 pixels at text size 32 gives 0.25.
  TTF_Font* emoji = EmojiFont();
  return emoji ? static_cast<float>(size) / static_cast<float>(TTF_FontHeight(emoji)) : 0;
}

std::vector<TextPainter::Run> TextPainter::Split(std::string_view utf8, TTF_Font* font) {
  // Printable ASCII is in every text face: most texts never decode.
  const bool plain = std::all_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  TTF_Font* emoji = plain ? nullptr : EmojiFont();
  // Pure ASCII, or any text when there is no emoji font, stays one text run.
  if (!emoji) return {{std::string(utf8), false}};
  std::vector<Run> runs;
  char32_t previous = 0;
  for (char32_t c : engine::Utf8::Decode(utf8)) {
    bool isEmoji = false;
    // Marks that follow an emoji stay in its run, as does whatever comes after a joiner (U+200D),
    // so the emoji font gets the whole sequence at once. A thumbs-up followed by a skin tone is
    // one run, and the tone is not looked up on its own.
    if (!runs.empty() && runs.back().emoji && (JoinsEmoji(c) || previous == 0x200D))
      isEmoji = true;
    else if (c >= 0x80 && !TTF_GlyphIsProvided32(font, static_cast<Uint32>(c)))
      isEmoji = TTF_GlyphIsProvided32(emoji, static_cast<Uint32>(c)) != 0;
    // A new run starts only when the kind changes, so text and emoji runs alternate. A character
    // that neither font has stays in a text run.
    if (runs.empty() || runs.back().emoji != isEmoji) runs.push_back({"", isEmoji});
    runs.back().text += engine::Utf8::Encode(c);
    previous = c;
  }
  return runs;
}

// A failed measurement counts as 0. Emoji are measured at the strike's size and then scaled: 136
// strike pixels at a scale of 0.25 take up 34.
int TextPainter::RunWidth(const Run& run, TTF_Font* font, int size) {
  int w = 0, h = 0;
  if (!run.emoji) return TTF_SizeUTF8(font, run.text.c_str(), &w, &h) == 0 ? w : 0;
  if (TTF_SizeUTF8(EmojiFont(), run.text.c_str(), &w, &h) != 0) return 0;
  return static_cast<int>(std::lround(static_cast<float>(w) * EmojiScale(size)));
}

TTF_Font* TextPainter::Font(engine::FontWeight weight, int size) {
  if (!ttfReady_) return nullptr;
  // Black reuses the bold face.
  const int face = weight == engine::FontWeight::Regular ? 0 : 1;
  // Keyed by face and not by weight, so Bold and Black share the same open fonts.
  const auto key = std::make_pair(face, size);
  // Null is cached too, so a size that failed to open is not tried again.
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;

  auto& file = files_[face];
  // The file is read once per face, whatever size is asked for first. A failed read leaves the
  // bytes empty, and later sizes do not go back to the disk.
  if (!file) {
    file = std::make_unique<FontFile>();
    const std::string path = FontPath(weight);
    std::ifstream in(path, std::ios::binary);
    if (!path.empty() && in) file->bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  TTF_Font* font = nullptr;
  if (!file->bytes.empty()) {
    // The bytes outlive every font opened from them.
    SDL_RWops* rw = SDL_RWFromConstMem(file->bytes.data(), static_cast<int>(file->bytes.size()));
    // The 1 hands the SDL_RWops to SDL_ttf, which closes it with the font; the bytes stay with
    // FontFile.
    font = TTF_OpenFontRW(rw, 1, size);
    if (font) TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  }
  // One warning for the painter's whole life, not one for each face and size.
  if (!font && !warnedNoFont_) {
    warnedNoFont_ = true;
    engine::Log::Warning(std::string("No font for UI text (") + FontFileName(weight) + ")");
  }
  fonts_[key] = font;
  return font;
}

// Sizes become screen pixels; the element's own scale is applied when the
// texture is drawn, so scale animations reuse one texture.
TextPainter::Setup TextPainter::SetUp(const engine::Text& text, float width, float canvasScale) {
  Setup setup;
  // With rich text off, the string becomes a single run and any markup in it is shown as it
  // stands.
  setup.runs = text.richText ? text.Runs() : std::vector<engine::TextRun>{{text.text, text.fontSize}};
  // A reader's scale below 1 counts as 1, so this setting can only enlarge.
  const float grow = std::max(1.0f, engine::Text::readerScale);
  setup.grown = grow > 1;
  for (engine::TextRun& run : setup.runs)
    run.fontSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(run.fontSize) * canvasScale * grow)));
  setup.options.width = width;
  setup.options.wrap = text.wrap;
  setup.options.lineSpacing = text.lineSpacing;
  setup.options.alignment = text.alignment;
  setup.options.baseSize =
      std::max(1, static_cast<int>(std::lround(static_cast<float>(text.fontSize) * canvasScale * grow)));
  // ownSize and minSize leave the reader's scale out, as they are the floors that Fit may shrink
  // to. Font size 20 at canvas scale 1.5 and reader's scale 1.2 gives baseSize 36 and ownSize 30.
  setup.ownSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(text.fontSize) * canvasScale)));
  setup.minSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(text.minSize) * canvasScale)));
  // Showing every character is the whole text: its picture is shared.
  if (text.visibleCharacters >= 0) {
    // Counts code points over all runs. Ten characters with visibleCharacters at 10 or more leave
    // visible at -1, while 9 is passed on and gets its own picture.
    size_t characters = 0;
    for (const engine::TextRun& run : setup.runs) characters += engine::Utf8::Length(run.text);
    if (static_cast<size_t>(text.visibleCharacters) < characters) setup.options.visible = text.visibleCharacters;
  }
  return setup;
}

TextBlock TextPainter::Measure(const engine::Text& text, float width, float height, float canvasScale) {
  // The width is used as given, while Find rounds its box to whole pixels first; pass whole
  // numbers to get the same line breaks as on screen.
  const Setup setup = SetUp(text, width, canvasScale);
  Measurer measurer(*this, text.weight);
  return LayOut(setup, text, height, measurer);
}

TextBlock TextPainter::LayOut(const Setup& setup, const engine::Text& text, float height, TextMeasurer& measurer) {
  // Best fit comes first and may shrink to the text's minSize. Text that is only enlarged for the
  // reader shrinks no further than its ownSize.
  if (text.bestFit) return TextLayout::Fit(setup.runs, setup.options, height, setup.minSize, measurer);
  // Grown text takes the room its element has, and no more.
  if (setup.grown) return TextLayout::Fit(setup.runs, setup.options, height, setup.ownSize, measurer);
  return TextLayout::Lay(setup.runs, setup.options, measurer);
}

bool TextPainter::CanDraw(char32_t codePoint, engine::FontWeight weight) {
  // Which glyphs exist depends on the face and not on the size, so one size answers for all.
  TTF_Font* font = Font(weight, 32);
  if (font && TTF_GlyphIsProvided32(font, static_cast<Uint32>(codePoint))) return true;
  TTF_Font* emoji = EmojiFont();
  return emoji && TTF_GlyphIsProvided32(emoji, static_cast<Uint32>(codePoint));
}

TextPainter::Entry TextPainter::Build(const Setup& setup, const engine::Text& text, float height, SDL_Color colour) {
  Measurer measurer(*this, text.weight);
  const TextBlock block = LayOut(setup, text, height, measurer);
  Entry entry;
  entry.left = block.left;
  entry.blockHeight = block.height;
  if (block.segments.empty()) return entry;

  // Render each segment, then place them all on one white surface; emoji
  // keep their colours and are laid over the tinted letters.
  struct Piece {
    SDL_Surface* surface;
    int x, y;
  };
  std::vector<Piece> pieces, colourPieces;
  const int thickening = Thickening(text.weight, block.baseSize);
  int right = 0, bottom = static_cast<int>(std::ceil(block.height));
  auto add = [&](std::vector<Piece>& to, SDL_Surface* surface, int x, int y) {
    right = std::max(right, x + surface->w);
    bottom = std::max(bottom, y + surface->h);
    to.push_back({surface, x, y});
  };
  for (const LaidSegment& segment : block.segments) {
    TTF_Font* font = Font(text.weight, segment.size);
    if (!font) continue;
    const int left = static_cast<int>(std::lround(segment.x - block.left));
    const int baseline = static_cast<int>(std::lround(segment.baseline));
    int offset = 0;
    for (const Run& run : Split(segment.text, font)) {
      const int x = left + offset;
      offset += RunWidth(run, font, segment.size);
      if (run.emoji) {
        SDL_Surface* strike = TTF_RenderUTF8_Blended(EmojiFont(), run.text.c_str(), kWhite);
        if (!strike) continue;
        const float scale = EmojiScale(segment.size);
        SDL_Surface* scaled =
            Resample(strike, std::max(1, static_cast<int>(std::lround(static_cast<float>(strike->w) * scale))),
                     std::max(1, static_cast<int>(std::lround(static_cast<float>(strike->h) * scale))));
        SDL_FreeSurface(strike);
        // Lifted by half the strike's descent, the face stands on the
        // baseline as a round letter does, reaching a little above the capitals.
        const float lift = static_cast<float>(TTF_FontAscent(EmojiFont()) - TTF_FontDescent(EmojiFont()) / 2);
        if (scaled) add(colourPieces, scaled, x, baseline - static_cast<int>(std::lround(lift * scale)));
        continue;
      }
      SDL_Surface* surface = TTF_RenderUTF8_Blended(font, run.text.c_str(), kWhite);
      if (!surface) continue;
      SDL_Surface* argb = surface->format->format == SDL_PIXELFORMAT_ARGB8888
                              ? surface
                              : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
      if (argb != surface) SDL_FreeSurface(surface);
      if (!argb) continue;
      add(pieces, argb, x, baseline - TTF_FontAscent(font));
    }
  }
  entry.margin = thickening + 1;
  if (!pieces.empty() || !colourPieces.empty()) {
    SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, right + 2 * entry.margin, bottom + 2 * entry.margin, 32,
                                                         SDL_PIXELFORMAT_ARGB8888);
    if (canvas) {
      SDL_FillRect(canvas, nullptr, 0x00FFFFFFu);
      for (const Piece& piece : pieces) {
        SDL_LockSurface(piece.surface);
        CompositeAlpha(piece.surface, canvas, piece.x + entry.margin, piece.y + entry.margin);
        SDL_UnlockSurface(piece.surface);
      }
      if (thickening > 0) Dilate(canvas, thickening);
      Colour(canvas, colour);
      for (const Piece& piece : colourPieces) {
        SDL_LockSurface(piece.surface);
        CompositeOver(piece.surface, canvas, piece.x + entry.margin, piece.y + entry.margin);
        SDL_UnlockSurface(piece.surface);
      }
      entry.texture = SDL_CreateTextureFromSurface(renderer_, canvas);
      if (entry.texture) {
        SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
        entry.width = canvas->w;
        entry.height = canvas->h;
        if (keepPixels_) {
          entry.pixels = canvas;
          canvas = nullptr;
        }
      }
      SDL_FreeSurface(canvas);
    }
  }
  for (const Piece& piece : pieces) SDL_FreeSurface(piece.surface);
  for (const Piece& piece : colourPieces) SDL_FreeSurface(piece.surface);
  return entry;
}

std::optional<SDL_FRect> TextPainter::Place(const engine::Text& text, const SDL_FRect& rect, SDL_FPoint scale,
                                            float canvasScale, SDL_Color colour) {
  // Goes through the same cache as Draw, so asking for the place also counts as using the texture
  // in this frame.
  if (auto found = Find(text, rect, scale, canvasScale, colour)) return found->second;
  return std::nullopt;
}

void TextPainter::Draw(const engine::Text& text, const SDL_FRect& rect, SDL_FPoint scale, float canvasScale,
                       SDL_Color colour) {
  if (auto found = Find(text, rect, scale, canvasScale, colour)) {
    // Set on every draw because elements with the same text and colour but different alpha share
    // one texture.
    SDL_SetTextureAlphaMod(found->first->texture, colour.a);
    SDL_RenderCopyF(renderer_, found->first->texture, nullptr, &found->second);
  }
}

std::optional<TextPainter::Drawing> TextPainter::Prepare(const engine::Text& text, const SDL_FRect& rect,
                                                         SDL_FPoint scale, float canvasScale, SDL_Color colour) {
  auto found = Find(text, rect, scale, canvasScale, colour);
  if (!found) return std::nullopt;
  return Drawing{found->first->texture, found->first->pixels, found->second};
}

std::optional<std::pair<TextPainter::Entry*, SDL_FRect>> TextPainter::Find(const engine::Text& text,
                                                                           const SDL_FRect& rect, SDL_FPoint scale,
                                                                           float canvasScale, SDL_Color colour) {
  // Also guards the divisions below; an element shrunk to almost nothing shows nothing.
  if (std::fabs(scale.x) < 1e-4f || std::fabs(scale.y) < 1e-4f || canvasScale <= 0) return std::nullopt;
  // Takes the element's own scale back out, so a 150 pixel wide rect at scale 1.5 is laid out at
  // 100. Rounding keeps tiny float differences during a scale animation from making new keys. A
  // negative scale counts by its size alone, so the text is not mirrored.
  const float width = std::round(rect.w / std::fabs(scale.x));
  const float height = std::round(rect.h / std::fabs(scale.y));
  const Setup setup = SetUp(text, width, canvasScale);
  const std::vector<engine::TextRun>& runs = setup.runs;
  const TextLayoutOptions& options = setup.options;

  // Build runs only on a miss, so a new setting that changes the picture has to be added to this
  // key, or texts that differ in it would share one texture.
  std::string key;
  key += std::to_string(static_cast<int>(text.weight)) + '|' + std::to_string(static_cast<int>(text.alignment)) + '|' +
         (text.wrap ? 'w' : '-') + std::to_string(width) + '|' + std::to_string(text.lineSpacing) + '|' +
         std::to_string(options.baseSize);
  // A plain layout doesn't depend on the height, so it is left out there and a change of height
  // reuses the texture.
  if (text.bestFit || setup.grown) key += "|fit" + std::to_string(height) + ':' + std::to_string(setup.minSize);
  if (options.visible >= 0) key += "|shows" + std::to_string(options.visible);
  // Alpha is left out, so a fade reuses one texture.
  key += '#' + std::to_string(colour.r << 16 | colour.g << 8 | colour.b);
  // The control characters keep the size apart from the text: size 1 with "2x" and size 12 with
  // "x" would otherwise read the same.
  for (const engine::TextRun& run : runs) key += '\x1f' + std::to_string(run.fontSize) + '\x1e' + run.text;

  auto it = cache_.find(key);
  if (it == cache_.end()) {
    // Entries without a texture are stored as well, so a text that can't be drawn is not built
    // again each frame.
    it = cache_.emplace(key, Build(setup, text, height, colour)).first;
  }
  // References into an unordered_map survive later inserts, so the pointer returned below holds
  // until Sweep erases the entry.
  Entry& entry = it->second;
  entry.lastUsed = frame_;
  if (!entry.texture) return std::nullopt;

  float top = 0;
  switch (text.alignment) {
    case engine::TextAnchor::MiddleLeft:
    case engine::TextAnchor::MiddleCenter:
    case engine::TextAnchor::MiddleRight:
      // A block of 40 in a box of 100 starts at 30. A block taller than the box gets a negative
      // top and spills over above and below.
      top = std::round((height - entry.blockHeight) / 2);
      break;
    case engine::TextAnchor::LowerLeft:
    case engine::TextAnchor::LowerCenter:
    case engine::TextAnchor::LowerRight:
      top = height - entry.blockHeight;
      break;
    default:
      break;
  }
  const float sx = std::fabs(scale.x), sy = std::fabs(scale.y);
  // Layout pixels become screen pixels here, with the clear margin taken off first. With rect.x
  // 100, left 10, margin 1 and scale 2 the texture starts at 118.
  SDL_FRect dest{rect.x + (entry.left - static_cast<float>(entry.margin)) * sx,
                 rect.y + (top - static_cast<float>(entry.margin)) * sy, static_cast<float>(entry.width) * sx,
                 static_cast<float>(entry.height) * sy};
  // Unscaled text lands on whole pixels so it stays sharp.
  if (std::fabs(sx - 1) < 1e-3f && std::fabs(sy - 1) < 1e-3f) {
    dest.x = std::round(dest.x);
    dest.y = std::round(dest.y);
  }
  return std::make_pair(&entry, dest);
}

void TextPainter::Sweep(uint64_t keepFrames) {
  for (auto it = cache_.begin(); it != cache_.end();) {
    if (it->second.lastUsed + keepFrames < frame_) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      SDL_FreeSurface(it->second.pixels);
      it = cache_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace sdl
