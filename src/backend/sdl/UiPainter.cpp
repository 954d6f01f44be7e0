// The SDL painter, in the order a frame meets it.
//
//   Helpers ...................... tints, canvas fit, letterbox, clip rounding, aspect fit, Hash
//   Caches ....................... the constructor, Forget, CachedTextures, ForEachDrawn
//   What the frame shows ......... Survey and Reach (each drawn node's mark), Fingerprint
//   Painting whole or changes .... Paint, PaintChanges, Damage (the rectangles that differ)
//   One picture .................. PaintPicture: bars, canvases in draw order, then what lies over the bars
//   Elements ..................... PaintImage, PaintPlain (panels), PaintTriangles, PaintText, PaintParticles
//   Clearing, clipping, blending . Clear, Within, SetClip, Blend, BlendFlat, NarrowClip
#include "backend/sdl/UiPainter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "backend/sdl/Blend.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"

namespace sdl {
namespace {

// Textures not drawn for this many frames are dropped.
constexpr uint64_t keepFrames = 600;
// frame_ counts calls of PaintPicture, so a frame repainted as three regions ages the caches by
// three.
constexpr uint64_t sweepEvery = 60;
// Shared by Reach and PaintParticles, so the bounds surveyed for a particle agree with the circle
// painted for it.
constexpr float pixelsPerUnit = 100;

// Rounds first and clamps after, so values outside 0 to 1 end at 0 or 255. For example 0.5 gives
// 127.5, which rounds to 128.
Uint8 Byte(float v) { return static_cast<Uint8>(std::clamp(std::lround(v * 255), 0L, 255L)); }

// The two alphas are multiplied as floats and rounded once: 0.5 and 0.5 give 63.75, so 64. The
// colour channels are not premultiplied.
SDL_Color ToSdl(engine::Color c, float alpha) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a * alpha)}; }

// Leaves alpha alone: a pressed element darkens without turning more see-through.
engine::Color Shade(engine::Color c, float factor) { return {c.r * factor, c.g * factor, c.b * factor, c.a}; }

// A pressed button with no fill of its own (an icon or a bare label) gets
// a faint wash over its rectangle, so the finger sees it take the press.
constexpr engine::Color kPressedWash{0, 0, 0, 0.12f};

// A shade below 1 means the node is pressed. The wash replaces the image's own colour only when
// that colour is fully transparent and its object carries a Button; otherwise the colour is shaded
// as usual.
engine::Color PlainTint(const engine::Image& image, float shade) {
  if (shade < 1 && image.color.a <= 0 && image.Owner()->GetComponent<engine::Button>()) return kPressedWash;
  return Shade(image.color, shade);
}

SDL_FRect ToSdl(const engine::Rect& r) { return {r.x, r.y, r.width, r.height}; }

// A canvas whose transform is a RectTransform already holds its fit. The others get one worked out
// from their scaler's reference resolution, or from the default one, and only then do `width` and
// `height` matter.
engine::CanvasFit FitOf(const engine::Object& canvas, int width, int height) {
  if (auto* rt = dynamic_cast<const engine::RectTransform*>(canvas.GetTransform())) return rt->Fit();
  const auto* scaler = canvas.GetComponent<engine::CanvasScaler>();
  return engine::CanvasScaler::Fit(
      scaler ? scaler->referenceResolution : engine::CanvasScaler::defaultReferenceResolution, width, height);
}

// The plain fill of `object` that also lies over the bars, if it has one.
const engine::Image* CoversBars(const engine::Object& object) {
  // Survey widens the mark of such a node to the whole target and PaintPicture queues its colour
  // for the bars. Both must use this one test, or a dim would change over the bars without being
  // counted as damage.
  const auto* image = object.GetComponent<engine::Image>();
  return image && image->coversLetterbox && image->sprite.empty() ? image : nullptr;
}

// Only the first canvas in the list is asked. No canvas, or a canvas without a scaler, gives the
// default colour.
engine::Color LetterboxOf(const std::vector<engine::Canvas*>& canvases) {
  if (canvases.empty()) return engine::CanvasScaler::defaultLetterboxColor;
  const auto* scaler = canvases.front()->Owner()->GetComponent<engine::CanvasScaler>();
  return scaler ? scaler->letterboxColor : engine::CanvasScaler::defaultLetterboxColor;
}

// An empty result means flat bars with no picture over them.
std::string LetterboxSpriteOf(const std::vector<engine::Canvas*>& canvases) {
  if (canvases.empty()) return {};
  const auto* scaler = canvases.front()->Owner()->GetComponent<engine::CanvasScaler>();
  return scaler ? scaler->letterboxSprite : std::string();
}

// Alpha is forced to 255 because this colour also clears the target, and a clear has to hide what
// was there before.
SDL_Color ToSdlColor(engine::Color c) {
  auto byte = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  return {byte(c.r), byte(c.g), byte(c.b), 255};
}

// Screen rectangles clip on whole pixels, rounding each edge.
SDL_Rect ClipRect(const engine::Rect& r) {
  // Edges are rounded, not the width, so rectangles that share an edge still share it afterwards.
  // For x = 10.4 and width 5.3 the edges 10.4 and 15.7 become 10 and 16, a width of 6, where
  // rounding the width would give 5.
  const int x0 = static_cast<int>(std::lround(r.x)), y0 = static_cast<int>(std::lround(r.y));
  const int x1 = static_cast<int>(std::lround(r.XMax())), y1 = static_cast<int>(std::lround(r.YMax()));
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Two absent clips are equal. An absent clip and one as large as the screen are not, even though
// they let the same pixels through.
bool Same(const std::optional<SDL_Rect>& a, const std::optional<SDL_Rect>& b) {
  if (a.has_value() != b.has_value()) return false;
  return !a || (a->x == b->x && a->y == b->y && a->w == b->w && a->h == b->h);
}

// A mirrored element, with a scale of -1, counts as unscaled too, since its size in pixels is
// unchanged.
bool Unscaled(engine::Vec3 scale) {
  return std::fabs(std::fabs(scale.x) - 1) < 1e-3f && std::fabs(std::fabs(scale.y) - 1) < 1e-3f;
}

// A picture of `natural` size fitted inside `rect`, its aspect kept, centred.
SDL_FRect AspectFit(const SDL_FRect& rect, SDL_FPoint natural) {
  // With an unknown natural size the rectangle is used as it is. Otherwise the smaller ratio wins:
  // 50 x 50 in a 200 x 100 rectangle has ratios 4 and 2, so it becomes 100 x 100 and starts 50
  // pixels in from the left.
  if (natural.x <= 0 || natural.y <= 0) return rect;
  const float fit = std::min(rect.w / natural.x, rect.h / natural.y);
  const float w = natural.x * fit, h = natural.y * fit;
  return {rect.x + (rect.w - w) / 2, rect.y + (rect.h - h) / 2, w, h};
}

// FNV-1a over the values, fed one at a time.
class Hash {
 public:
  // Hashes the bytes of the value, so 0.0f and -0.0f count as different although they compare
  // equal. That costs a needless repaint at worst.
  template <class T>
  void Add(const T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    Bytes(&value, sizeof value);
  }
  // The length goes in first so that neighbouring texts cannot run together: "ab" then "c" must
  // not hash like "a" then "bc".
  void Add(const std::string& text) {
    Add(text.size());
    Bytes(text.data(), text.size());
  }
  void Add(engine::Vec2 v) { Add(std::array<float, 2>{v.x, v.y}); }
  void Add(engine::Vec3 v) { Add(std::array<float, 3>{v.x, v.y, v.z}); }
  void Add(engine::Color c) { Add(std::array<float, 4>{c.r, c.g, c.b, c.a}); }
  void Add(const engine::Rect& r) { Add(std::array<float, 4>{r.x, r.y, r.width, r.height}); }
  uint64_t Value() const { return value_; }

 private:
  // The exclusive or comes before the multiplication, which is what makes this FNV-1a and not
  // FNV-1. The product is meant to wrap at 64 bits.
  void Bytes(const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) value_ = (value_ ^ bytes[i]) * 0x100000001b3ull;
  }
  uint64_t value_ = 0xcbf29ce484222325ull;
};

}  // namespace

// Pixels are blended straight into `target` only when it is ARGB8888, needs no locking and
// BlendsAsSdl agrees; otherwise direct_ is null and all drawing goes through the renderer. The
// three caches are told whether to keep pixels by reading direct_, so direct_ has to be declared
// before them in the class.
UiPainter::UiPainter(SDL_Renderer* renderer, SDL_Surface* target)
    : renderer_(renderer),
      direct_(target && target->format->format == SDL_PIXELFORMAT_ARGB8888 && !SDL_MUSTLOCK(target) && BlendsAsSdl()
                  ? target
                  : nullptr),
      triangles_(renderer),
      shapes_(std::make_unique<ShapeCache>(renderer, ShapeCache::defaultBudget, direct_ != nullptr)),
      texts_(std::make_unique<TextPainter>(renderer, direct_ != nullptr)),
      pictures_(std::make_unique<PictureCache>(renderer, direct_ != nullptr)) {}

UiPainter::~UiPainter() = default;

// Replaces all three caches, with the same choice about kept pixels as in the constructor. No
// pointer obtained from a cache may be held across this call. shown_ stays, so a PaintChanges that
// follows still paints only what differs.
void UiPainter::Forget() {
  texts_ = std::make_unique<TextPainter>(renderer_, direct_ != nullptr);
  pictures_ = std::make_unique<PictureCache>(renderer_, direct_ != nullptr);
  shapes_ = std::make_unique<ShapeCache>(renderer_, ShapeCache::defaultBudget, direct_ != nullptr);
}

size_t UiPainter::CachedTextures() const {
  return texts_->CachedTextures() + pictures_->CachedTextures() + shapes_->CachedTextures();
}

// Survey and PaintPicture both walk the tree through here. That gives them the same nodes in the
// same order, which is how PaintPicture pairs nodes with marks by a running index.
void UiPainter::ForEachDrawn(
    engine::Engine& engine, const std::function<void(const engine::UI::Node&, const engine::CanvasFit&)>& visit) const {
  const int width = engine.GetBackend().ScreenWidth(), height = engine.GetBackend().ScreenHeight();
  const engine::Canvas* canvas = nullptr;
  engine::CanvasFit fit;
  engine::UI::VisitDrawOrder([&](const engine::UI::Node& node) {
    // The fit is worked out again only when the canvas changes from one node to the next.
    if (node.canvas != canvas) {
      canvas = node.canvas;
      fit = FitOf(*canvas->Owner(), width, height);
    }
    if (fit.scale <= 0 || node.groupAlpha <= 0) return true;
    if (node.clipped) {
      // The test uses the rounded clip that painting will use, so a sliver from 10.1 to 10.4
      // counts as nothing: both edges round to 10.
      const SDL_Rect clip = ClipRect(node.clip);
      if (clip.w <= 0 || clip.h <= 0) return true;  // nothing of it shows
    }
    visit(node, fit);
    return true;
  });
}

// Builds the description that painting and comparing work from: one hash for what concerns the
// whole frame, and for each node that draws a mark with a hash of its look, the pixels it can
// reach and whether it must not be cut. Nothing is painted here, but texts may be laid out and
// pictures looked up.
UiPainter::Picture UiPainter::Survey(engine::Engine& engine) {
  Picture picture;
  int width = 0, height = 0;
  // Two sizes are in play: the renderer's output size limits the marks, the backend's screen size
  // decides how the canvases fit.
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  const int screenWidth = engine.GetBackend().ScreenWidth(), screenHeight = engine.GetBackend().ScreenHeight();
  {
    // What goes in here can move or recolour everything at once, so a change in this hash makes
    // PaintChanges repaint the whole target and stops old reaches from being reused.
    Hash frame;
    frame.Add(std::array<int, 4>{screenWidth, screenHeight, width, height});
    const std::vector<engine::Canvas*> canvases = engine::UI::Canvases();
    frame.Add(LetterboxOf(canvases));
    frame.Add(LetterboxSpriteOf(canvases));
    frame.Add(engine::Text::readerScale);
    for (const engine::Canvas* canvas : canvases) {
      const engine::CanvasFit fit = FitOf(*canvas->Owner(), screenWidth, screenHeight);
      frame.Add(fit.scale);
      frame.Add(fit.canvasSize);
    }
    picture.frame = frame.Value();
  }
  const SDL_Rect target{0, 0, width, height};
  // An object that looks as it did last frame reaches the same pixels: its
  // reach is taken over rather than worked out again (texts are not placed
  // anew, pictures not looked up), so a still frame costs only its hashes.
  const std::vector<Mark>* before = shown_ && shown_->frame == picture.frame ? &shown_->marks : nullptr;
  // Moves forward only, as each object found is passed over in later searches.
  size_t next = 0;  // where the object now visited stood in `before`, most likely
  ForEachDrawn(engine, [&](const engine::UI::Node& node, const engine::CanvasFit& fit) {
    // Each property that changes how the node is painted has to be fed in below. One left out
    // would let the node change without being repainted.
    Hash hash;
    bool draws = false;
    hash.Add(node.groupAlpha);
    hash.Add(node.clipped);
    if (node.clipped) hash.Add(node.clip);
    for (const auto& component : node.object->Components()) {
      if (auto* image = dynamic_cast<const engine::Image*>(component.get()); image && node.rect) {
        // The letter keeps component kinds apart, so an image and a text whose values happen to
        // have the same bytes do not hash alike.
        hash.Add('i');
        hash.Add(node.screenRect);
        hash.Add(node.rect->LossyScale());
        // Pressing shades the element without touching its colour, so it has to be hashed
        // separately.
        hash.Add(node.pressed);
        hash.Add(image->color);
        hash.Add(image->sprite);
        hash.Add(image->preserveAspect);
        hash.Add(image->cornerRadius);
        hash.Add(image->shadow);
        hash.Add(image->shadowOffset);
        hash.Add(image->shadowColor);
        hash.Add(image->outlineColor);
        hash.Add(image->outlineWidth);
        hash.Add(image->fillMethod);
        hash.Add(image->fillAmount);
        hash.Add(image->gradient);
        hash.Add(image->gradientBottom);
        hash.Add(image->coversLetterbox);
        // Set even for a fully transparent image, which may still show an outline or the wash of a
        // pressed button.
        draws = true;
      } else if (auto* text = dynamic_cast<const engine::Text*>(component.get()); text && node.rect) {
        hash.Add('t');
        hash.Add(node.screenRect);
        hash.Add(node.rect->LossyScale());
        hash.Add(node.pressed);
        hash.Add(text->color);
        hash.Add(text->text);
        hash.Add(text->fontSize);
        hash.Add(text->weight);
        hash.Add(text->alignment);
        hash.Add(text->wrap);
        hash.Add(text->richText);
        hash.Add(text->bestFit);
        hash.Add(text->minSize);
        hash.Add(text->lineSpacing);
        hash.Add(text->visibleCharacters);
        // A text that is empty or faded out gives the node no mark by itself, though its values
        // stay in the hash in case another component draws.
        draws |= text->color.a * node.groupAlpha > 0 && !text->text.empty();
      } else if (auto* effect = dynamic_cast<const engine::ParticleEffect*>(component.get())) {
        // Each particle's state goes in, so an effect in motion changes its mark from frame to
        // frame while a resting one does not.
        hash.Add('p');
        for (const engine::Particle& particle : effect->Particles()) {
          hash.Add(particle.position);
          hash.Add(particle.size);
          hash.Add(particle.color);
          hash.Add(particle.alpha);
        }
        draws = true;
      }
    }
    // Nodes without a mark are expected later: PaintPicture leaves its index where it is when it
    // meets one.
    if (!draws) return;
    Mark mark{node.object, hash.Value(), {}, false};
    // Objects come in the same order as last frame, give or take a few.
    constexpr size_t kLookAhead = 8;
    // Looks at no more than eight old marks from `next`. With old marks A B C D and `next` at 1,
    // visiting C finds it at 2 and sets `next` to 3. An object that is not found just has its
    // reach worked out again.
    for (size_t i = next; before && i < std::min(before->size(), next + kLookAhead); ++i) {
      if ((*before)[i].object != node.object) continue;
      next = i + 1;
      // Same look and same frame hash mean the same pixels, so the bounds are copied as they were,
      // already cut to clip and target.
      if ((*before)[i].look == mark.look) {
        mark.bounds = (*before)[i].bounds;
        mark.whole = (*before)[i].whole;
        picture.marks.push_back(mark);
        return;
      }
      // The object was found but looks different now, so searching on is pointless.
      break;
    }
    // Reach gives uncut bounds; the steps after it widen them for a dim, then cut them to the clip
    // and to the target.
    Reach(node, fit, mark);
    // A dim over the bars reaches the whole screen.
    if (!node.clipped && CoversBars(*node.object)) mark.bounds = target;
    // Bounds cut to the clip keep hidden parts out of the damage. They also ensure that a region
    // which meets the mark meets the node's clip, and SetClip relies on that.
    if (node.clipped) {
      const SDL_Rect clip = ClipRect(node.clip);
      if (!SDL_IntersectRect(&mark.bounds, &clip, &mark.bounds)) mark.bounds = {};
    }
    // A mark wholly off the target stays in the list with empty bounds, so the marks still line up
    // with the nodes. Damage drops its empty rectangle.
    if (!SDL_IntersectRect(&mark.bounds, &target, &mark.bounds)) mark.bounds = {};
    picture.marks.push_back(mark);
  });
  return picture;
}

// Joins the extents of all the node's components into `mark.bounds`. The result may be too large
// but not too small: PaintPicture skips a node whose bounds miss the region, and pixels outside
// the bounds would be left stale.
void UiPainter::Reach(const engine::UI::Node& node, const engine::CanvasFit& fit, Mark& mark) {
  SDL_Rect& bounds = mark.bounds;
  auto reach = [&](SDL_Rect more) {
    if (more.w <= 0 || more.h <= 0) return;
    if (bounds.w <= 0 || bounds.h <= 0)
      bounds = more;
    else
      SDL_UnionRect(&bounds, &more, &bounds);
  };
  // Rounds outwards on every side. A rectangle at x = 10.4 with width 5 and margin 3 covers 7.4 to
  // 18.4, so it takes the pixels from 7 up to 19.
  auto around = [](const SDL_FRect& r, float margin) {
    const int x0 = static_cast<int>(std::floor(r.x - margin)), y0 = static_cast<int>(std::floor(r.y - margin));
    const int x1 = static_cast<int>(std::ceil(r.x + r.w + margin)),
              y1 = static_cast<int>(std::ceil(r.y + r.h + margin));
    return SDL_Rect{x0, y0, x1 - x0, y1 - y0};
  };
  for (const auto& component : node.object->Components()) {
    if (auto* image = dynamic_cast<const engine::Image*>(component.get()); image && node.rect) {
      const engine::Vec3 scale = node.rect->LossyScale();
      // Shadows and outlines reach past the rectangle; a pixel more for rounding.
      const float grow = std::max(std::fabs(scale.x), std::fabs(scale.y));
      // The larger offset is added on all sides, whichever way the shadow falls; this
      // overestimates a little but needs no case for each direction.
      const float shadow = image->shadow > 0 ? image->shadow + std::max(std::fabs(image->shadowOffset.x),
                                                                        std::fabs(image->shadowOffset.y))
                                             : 0;
      // With shadow 8, offset (0, -4), outline 1, a canvas scale of 2 and no scale of its own, the
      // margin is (12 + 1) * 2 + 3 = 29 pixels.
      reach(around(ToSdl(node.screenRect), (shadow + std::max(0.0f, image->outlineWidth)) * fit.scale * grow + 3));
      // Stretched copies sample differently when cut: those are never cut.
      bool exact = Unscaled(scale);
      // Vector pictures are left out of this check. A bitmap is copied without stretching only
      // when its natural size matches the drawn one.
      if (exact && !image->sprite.empty() && !pictures_->IsVector(image->sprite)) {
        const auto natural = pictures_->NaturalSize(image->sprite);
        SDL_FRect drawn = ToSdl(node.screenRect);
        if (natural && image->preserveAspect) drawn = AspectFit(drawn, *natural);
        // The same tolerance of one pixel as PaintImage uses to choose a plain copy. A bitmap
        // whose size is unknown counts as stretched.
        exact = natural && std::fabs(natural->x - drawn.w) <= 1 && std::fabs(natural->y - drawn.h) <= 1;
      }
      // One stretched component is enough: the mark covers the whole node, so the node as a whole
      // is then never cut.
      mark.whole |= !exact;
    } else if (auto* text = dynamic_cast<const engine::Text*>(component.get()); text && node.rect) {
      // The same test as in PaintText, so a text that will not be painted adds nothing to the
      // bounds.
      const float alpha = text->color.a * node.groupAlpha;
      if (alpha <= 0 || text->text.empty()) continue;
      const engine::Vec3 scale = node.rect->LossyScale();
      engine::Color opaque = text->color;
      opaque.a = 1;
      // Text may run past its rectangle: where it lands is asked of the painter.
      if (auto placed =
              texts_->Place(*text, ToSdl(node.screenRect), {scale.x, scale.y}, fit.scale, ToSdl(opaque, alpha)))
        reach(around(*placed, 2));
      // Scaled text goes through a stretched copy in PaintText, so it must not be cut either.
      mark.whole |= !Unscaled(scale);
    } else if (auto* effect = dynamic_cast<const engine::ParticleEffect*>(component.get())) {
      for (const engine::Particle& particle : effect->Particles()) {
        const engine::Vec2 centre =
            fit.ToScreen(engine::Vec2{particle.position.x, particle.position.y} * pixelsPerUnit);
        // `size` is a diameter, as in PaintParticles; half of it is the margin put around a point
        // without width or height.
        const float radius = particle.size * pixelsPerUnit * fit.scale / 2;
        reach(around({centre.x, centre.y, 0, 0}, radius + 2));
      }
      // Circles are drawn as triangles, and a damage region touching the effect grows to take in
      // all of it.
      mark.whole = true;
    }
  }
}

// Sums up a survey in one number without painting or touching shown_. The marks are hashed in draw
// order, so two overlapping objects that swap places change the result. The objects themselves are
// not hashed, only their looks and bounds.
uint64_t UiPainter::Fingerprint(engine::Engine& engine) {
  const Picture picture = Survey(engine);
  Hash hash;
  hash.Add(picture.frame);
  for (const Mark& mark : picture.marks) {
    hash.Add(mark.look);
    hash.Add(std::array<int, 4>{mark.bounds.x, mark.bounds.y, mark.bounds.w, mark.bounds.h});
  }
  return hash.Value();
}

// The survey comes before the painting because PaintPicture needs its marks, and it is kept
// afterwards as what the next PaintChanges compares with.
void UiPainter::Paint(engine::Engine& engine) {
  Picture picture = Survey(engine);
  PaintPicture(engine, picture, std::nullopt);
  shown_ = std::move(picture);
  targetHolds_ = true;
}

// Returns whether anything was painted. It falls back to a whole picture when there is no earlier
// one, when the target no longer holds it, or when the frame hash differs; otherwise it repaints
// the damaged regions one by one.
bool UiPainter::PaintChanges(engine::Engine& engine) {
  Picture picture = Survey(engine);
  if (!shown_ || !targetHolds_ || shown_->frame != picture.frame) {
    PaintPicture(engine, picture, std::nullopt);
  } else {
    const std::vector<SDL_Rect> damage = Damage(*shown_, picture);
    // shown_ can stay as it is here: the two pictures differ at most in marks with empty bounds,
    // which show no pixels.
    if (damage.empty()) return false;
    for (const SDL_Rect& region : damage) PaintPicture(engine, picture, region);
  }
  shown_ = std::move(picture);
  targetHolds_ = true;
  return true;
}

// Finds the rectangles to repaint by matching the marks of both pictures in order. An unmatched
// old mark leaves pixels behind and an unmatched new one adds some, so both give their bounds. The
// rectangles are then merged and grown, and an empty result means the pictures look the same.
std::vector<SDL_Rect> UiPainter::Damage(const Picture& before, const Picture& now) const {
  // Pixels outside the damage are covered by the same marks in the same
  // order in both pictures, so they look the same. The marks kept are a
  // common subsequence of the two lists, found greedily (any one is right;
  // a shorter one only paints more).
  auto key = [](const Mark& mark) {
    // The object is left out of the key, so an object replaced by one that looks the same in the
    // same place causes no damage.
    Hash hash;
    hash.Add(mark.look);
    hash.Add(std::array<int, 4>{mark.bounds.x, mark.bounds.y, mark.bounds.w, mark.bounds.h});
    return hash.Value();
  };
  // For each key, the places of its old marks in ascending order. The search below depends on that
  // order.
  std::unordered_map<uint64_t, std::vector<size_t>> places;
  for (size_t i = 0; i < before.marks.size(); ++i) places[key(before.marks[i])].push_back(i);
  // For each key, how many entries of its list in `places` have been used or passed by, so
  // repeated looks such as a row of equal tiles are matched one to one.
  std::unordered_map<uint64_t, size_t> taken;
  std::vector<SDL_Rect> changed;
  std::vector<const Mark*> kept;
  // The first old mark not yet settled. Matches before it are refused, which keeps the matched
  // marks in the same order in both lists.
  size_t next = 0;
  for (const Mark& mark : now.marks) {
    const uint64_t k = key(mark);
    bool found = false;
    if (auto it = places.find(k); it != places.end()) {
      size_t& at = taken[k];
      while (at < it->second.size() && it->second[at] < next) ++at;
      if (at < it->second.size()) {
        // With A B C before and A C D now, A matches place 0 and C matches place 2, so the bounds
        // of B are damaged and `next` becomes 3; D has no match and adds its own bounds. When A B
        // turns into B A, B matches and A is damaged both as an old and as a new mark.
        const size_t match = it->second[at++];
        for (; next < match; ++next) changed.push_back(before.marks[next].bounds);
        next = match + 1;
        found = true;
        kept.push_back(&mark);
      }
    }
    if (!found) changed.push_back(mark.bounds);
  }
  // Old marks after the last match are gone from the new picture, so what they covered must be
  // repainted.
  for (; next < before.marks.size(); ++next) changed.push_back(before.marks[next].bounds);
  // Marks that are off the target or clipped away show nothing, so their changes need no painting.
  std::erase_if(changed, [](const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; });
  if (changed.empty()) return {};

  // A few rectangles: each extra pass walks the tree again.
  constexpr size_t kMostRegions = 4;
  // Widened to long long before multiplying, so large rectangles do not overflow an int.
  auto area = [](const SDL_Rect& r) { return static_cast<long long>(r.w) * r.h; };
  // First joins rectangles that overlap until none do, then keeps joining the cheapest pair until
  // at most four remain.
  auto merge = [&](std::vector<SDL_Rect>& rects) {
    bool merged = true;
    while (merged) {
      merged = false;
      for (size_t i = 0; i < rects.size() && !merged; ++i)
        for (size_t j = i + 1; j < rects.size() && !merged; ++j)
          if (SDL_HasIntersection(&rects[i], &rects[j])) {
            // The union may now overlap a rectangle already compared, so the scan starts again
            // from the beginning. Each round removes one rectangle, so it ends.
            SDL_UnionRect(&rects[i], &rects[j], &rects[i]);
            rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
            merged = true;
          }
    }
    // The pair whose union adds the fewest unneeded pixels is joined. Two 10 x 10 squares side by
    // side fill their 20 x 10 union, a growth of 0; with a gap of 10 between them the union has
    // 300 pixels, a growth of 100.
    while (rects.size() > kMostRegions) {
      size_t bestI = 0, bestJ = 1;
      long long bestGrowth = -1;
      for (size_t i = 0; i < rects.size(); ++i)
        for (size_t j = i + 1; j < rects.size(); ++j) {
          SDL_Rect both;
          SDL_UnionRect(&rects[i], &rects[j], &both);
          const long long growth = area(both) - area(rects[i]) - area(rects[j]);
          if (bestGrowth < 0 || growth < bestGrowth) bestGrowth = growth, bestI = i, bestJ = j;
        }
      SDL_UnionRect(&rects[bestI], &rects[bestJ], &rects[bestI]);
      rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bestJ));
    }
  };
  // A mark drawn stretched is never cut by a region's edge: the region
  // grows over it, until no such mark is cut.
  for (bool grown = true; grown;) {
    // Merging has to be repeated after each growth, since a region that grew may now overlap
    // another one.
    merge(changed);
    grown = false;
    // Only kept marks need checking, because a changed mark put its full bounds into the list
    // already.
    for (const Mark* mark : kept) {
      if (!mark->whole || mark->bounds.w <= 0 || mark->bounds.h <= 0) continue;
      for (SDL_Rect& region : changed) {
        SDL_Rect both;
        if (!SDL_HasIntersection(&region, &mark->bounds)) continue;
        SDL_UnionRect(&region, &mark->bounds, &both);
        // A region {0, 0, 10, 10} that meets a whole mark {5, 5, 20, 20} becomes {0, 0, 25, 25},
        // which may cut yet another mark, hence the further round. A region that already contains
        // the mark equals the union and does not count as grown, which lets the loop end.
        if (both.x != region.x || both.y != region.y || both.w != region.w || both.h != region.h) {
          region = both;
          grown = true;
        }
      }
    }
  }
  return changed;
}

// Paints the target from the bottom up, or only `region` of it when one is given. `picture` must
// come from a survey of the tree as it is now, because nodes and marks are paired by their order.
void UiPainter::PaintPicture(engine::Engine& engine, const Picture& picture, const std::optional<SDL_Rect>& region) {
  // Advanced before anything is looked up, so the textures used in this pass are stamped with its
  // number.
  ++frame_;
  texts_->BeginFrame(frame_);
  pictures_->BeginFrame(frame_);
  shapes_->BeginFrame(frame_);
  screenWidth_ = engine.GetBackend().ScreenWidth();
  screenHeight_ = engine.GetBackend().ScreenHeight();

  region_ = region;
  // clip_ is the clip the current node asks for, and applied_ is what the renderer really has. The
  // renderer is set directly here, so applied_ is set by hand to match; otherwise SetClip could
  // skip a change that is needed.
  clip_.reset();
  applied_.reset();
  SDL_RenderSetClipRect(renderer_, region_ ? &*region_ : nullptr);
  applied_ = region_;
  // The clear is put off until something is about to be drawn, so an opaque background that covers
  // everything can save it.
  cleared_ = false;
  // The lowest canvas decides the bars; painting changes no canvas.
  const std::vector<engine::Canvas*> canvases = engine::UI::Canvases();
  bars_ = ToSdlColor(LetterboxOf(canvases));
  if (SDL_GetRendererOutputSize(renderer_, &targetWidth_, &targetHeight_) != 0) targetWidth_ = targetHeight_ = 0;

  // Moves on only when the objects match, so a node without a mark does not shift the pairing for
  // those after it.
  size_t index = 0;
  std::vector<SDL_Color> overBars;  // dims laid over the bars once they are painted, bottom first
  ForEachDrawn(engine, [&](const engine::UI::Node& node, const engine::CanvasFit& fit) {
    // The survey marked every node that draws, in this order.
    const Mark* mark = nullptr;
    if (index < picture.marks.size() && picture.marks[index].object == node.object) mark = &picture.marks[index++];
    // When only a region is painted, a node that has no mark or does not reach the region is
    // skipped before any of its textures are looked up. A dim reaches the whole target, so it gets
    // past this test and is queued for the bars.
    if (region_ && (!mark || !SDL_HasIntersection(&mark->bounds, &*region_))) return;
    if (const engine::Image* dim = node.clipped ? nullptr : CoversBars(*node.object))
      overBars.push_back(ToSdl(dim->color, node.groupAlpha));
    // The clip belongs to one node, so it is reset first or the previous node's clip would stay in
    // force.
    clip_.reset();
    if (node.clipped) clip_ = ClipRect(node.clip);
    SetClip(clip_);
    for (const auto& component : node.object->Components()) {
      if (auto* image = dynamic_cast<const engine::Image*>(component.get()); image && node.rect)
        PaintImage(*image, *node.rect, fit.scale, node.groupAlpha, node.pressed ? pressedShade : 1);
      else if (auto* text = dynamic_cast<const engine::Text*>(component.get()); text && node.rect)
        PaintText(*text, *node.rect, fit.scale, node.groupAlpha, node.pressed ? pressedShade : 1);
      else if (auto* effect = dynamic_cast<const engine::ParticleEffect*>(component.get()))
        PaintParticles(*effect, fit, node.groupAlpha);
    }
  });
  // The bars must not be cut by the last node's clip, only by the region.
  clip_.reset();
  SetClip(clip_);
  // Does nothing if some node has drawn; with nothing drawn the area still gets its background.
  Clear(nullptr);

  // Whatever strays outside the canvas is covered by the bars.
  if (!canvases.empty()) {
    // The bars surround the first canvas, the same one that chose their colour and picture.
    const engine::CanvasFit fit = FitOf(*canvases.front()->Owner(), screenWidth_, screenHeight_);
    const SDL_Rect inside =
        ClipRect(fit.ToScreen({-fit.canvasSize.x / 2, -fit.canvasSize.y / 2, fit.canvasSize.x, fit.canvasSize.y}));
    // The edges are clamped to the screen and kept in order, so no bar gets a negative size. On a
    // 1000 x 500 screen with the canvas from x = 250 to 750 and full height, the bars are 0 to 250
    // and 750 to 1000, and the top and bottom ones are empty.
    const int x0 = std::clamp(inside.x, 0, screenWidth_), x1 = std::clamp(inside.x + inside.w, x0, screenWidth_);
    const int y0 = std::clamp(inside.y, 0, screenHeight_), y1 = std::clamp(inside.y + inside.h, y0, screenHeight_);
    // The side bars take the full height and the other two only the width between them. The bars
    // do not overlap, so a see-through dim is not laid twice in the corners.
    const SDL_Rect bars[4] = {{0, 0, x0, screenHeight_},
                              {x1, 0, screenWidth_ - x1, screenHeight_},
                              {x0, 0, x1 - x0, y0},
                              {x0, y1, x1 - x0, screenHeight_ - y1}};
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, bars_.r, bars_.g, bars_.b, bars_.a);
    for (const SDL_Rect& bar : bars)
      if (bar.w > 0 && bar.h > 0) SDL_RenderFillRect(renderer_, &bar);
    // A picture over the flat bars, cut to them: one copy at the screen's
    // size (an SVG is drawn at that size, so it is copied, not stretched).
    const std::string sprite = LetterboxSpriteOf(canvases);
    const PictureCache::Picture* letterbox =
        sprite.empty() ? nullptr : pictures_->Get(sprite, screenWidth_, screenHeight_, bars_);
    if (letterbox) {
      const SDL_Rect screen{0, 0, screenWidth_, screenHeight_};
      // The texture comes from the shared cache, where PaintImage may have left another blend mode
      // or alpha on it.
      SDL_SetTextureBlendMode(letterbox->texture, SDL_BLENDMODE_BLEND);
      SDL_SetTextureAlphaMod(letterbox->texture, 255);
      // Each bar copies the same full-screen picture through its own clip, so the picture runs on
      // across the bars as one.
      for (const SDL_Rect& bar : bars) {
        if (bar.w <= 0 || bar.h <= 0 || !NarrowClip(bar)) continue;
        SDL_RenderCopy(renderer_, letterbox->texture, nullptr, &screen);
      }
      SetClip(clip_);
    }
    // The flat fill above replaced pixels; dims have to blend with the bars and the picture
    // beneath them.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    for (const SDL_Color& dim : overBars) {
      SDL_SetRenderDrawColor(renderer_, dim.r, dim.g, dim.b, dim.a);
      for (const SDL_Rect& bar : bars)
        if (bar.w > 0 && bar.h > 0) SDL_RenderFillRect(renderer_, &bar);
    }
  }
  // The renderer is handed back without a clip, and applied_ says the same.
  region_.reset();
  applied_.reset();
  SDL_RenderSetClipRect(renderer_, nullptr);

  // Sweeping waits until the picture is finished, when no texture taken from the caches is in use
  // any more.
  if (frame_ % sweepEvery == 0) {
    texts_->Sweep(keepFrames);
    pictures_->Sweep(keepFrames);
    shapes_->Sweep(keepFrames);
  }
}

// Paints an image in one of three ways: as a panel when it has no picture or the picture cannot be
// had, as a plain copy when the texture fits the destination to within a pixel, and as a stretched
// copy otherwise. A partial fill cuts the picture and does not squeeze it.
void UiPainter::PaintImage(const engine::Image& image, const engine::RectTransform& rt, float canvasScale,
                           float groupAlpha, float shade) {
  const SDL_FRect rect = ToSdl(rt.ScreenRect());
  if (rect.w <= 0 || rect.h <= 0) return;
  const engine::Vec3 scale = rt.LossyScale();
  if (image.sprite.empty()) {
    PaintPlain(image, rect, scale, canvasScale, shade, groupAlpha);
    return;
  }
  const engine::Color tint = Shade(image.color, shade);
  const float alpha = tint.a * groupAlpha;
  if (alpha <= 0) return;

  SDL_FRect dest = rect;
  if (image.preserveAspect)
    if (auto natural = pictures_->NaturalSize(image.sprite)) dest = AspectFit(rect, *natural);
  // Rasterised at the size without the element's own scale, so a scale
  // animation reuses one texture; the tint is baked in.
  const SDL_Color c = ToSdl(tint, groupAlpha);
  // The floor of 0.001 keeps the divisions below from dividing by zero when an element has shrunk
  // to nothing. At a scale of 1.1 a destination 110 pixels wide asks for a texture of 100.
  const float sx = std::max(std::fabs(scale.x), 1e-3f), sy = std::max(std::fabs(scale.y), 1e-3f);
  const PictureCache::Picture* picture =
      pictures_->Get(image.sprite, static_cast<int>(std::lround(dest.w / sx)),
                     static_cast<int>(std::lround(dest.h / sy)), {c.r, c.g, c.b, 255});
  if (!picture) {
    // A missing picture still shows where it belongs.
    PaintPlain(image, rect, scale, canvasScale, shade, groupAlpha);
    return;
  }
  // An opaque picture at full alpha can overwrite what is below it, which saves reading the
  // target.
  SDL_SetTextureBlendMode(picture->texture, picture->opaque && c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetTextureAlphaMod(picture->texture, c.a);
  SDL_Rect source{0, 0, picture->width, picture->height};
  const float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
  const float pw = static_cast<float>(picture->width), ph = static_cast<float>(picture->height);
  if (std::fabs(sx - 1) < 1e-3f && std::fabs(sy - 1) < 1e-3f && std::fabs(pw - dest.w) <= 1 &&
      std::fabs(ph - dest.h) <= 1) {
    // Drawn at its own size on whole pixels: a plain copy, not a stretch.
    SDL_Rect target{static_cast<int>(std::lround(dest.x + (dest.w - pw) / 2)),
                    static_cast<int>(std::lround(dest.y + (dest.h - ph) / 2)), picture->width, picture->height};
    if (image.fillMethod == engine::FillMethod::Horizontal) {
      // Source and target get the same width, so nothing is stretched: a fill of 0.25 on 100
      // pixels copies the left 25.
      source.w = target.w = static_cast<int>(std::lround(pw * fill));
    } else if (image.fillMethod == engine::FillMethod::Vertical) {
      // Fills from the bottom up.
      source.h = static_cast<int>(std::lround(ph * fill));
      // Source and target both skip the unfilled top: for a height of 100 and a fill of 0.3, 30
      // rows are copied from row 70 to 70 rows below the target's top.
      source.y = picture->height - source.h;
      target.y += source.y;
      target.h = source.h;
    }
    if (source.w <= 0 || source.h <= 0) return;
    // Only an opaque copy at full alpha may be offered as a cover; under any other the background
    // shows through and must be cleared first.
    Clear(picture->opaque && c.a == 255 ? &target : nullptr);
    // The direct blend takes no extra alpha and gains nothing for an opaque picture, so those go
    // to the renderer. So does a picture for which Blend returns false.
    if (picture->opaque || c.a != 255 || !Blend(picture->pixels, source, target.x, target.y))
      SDL_RenderCopy(renderer_, picture->texture, &source, &target);
    return;
  }
  if (image.fillMethod == engine::FillMethod::Horizontal) {
    source.w = static_cast<int>(std::lround(pw * fill));
    dest.w *= fill;
  } else if (image.fillMethod == engine::FillMethod::Vertical) {
    source.h = static_cast<int>(std::lround(ph * fill));
    source.y = picture->height - source.h;
    // The top moves down before the height shrinks, because the move is measured from the full
    // height. With a height of 200 and a fill of 0.25 it moves by 150 and 50 remain, so the bottom
    // edge stays in place.
    dest.y += dest.h * (1 - fill);
    dest.h *= fill;
  }
  if (source.w <= 0 || source.h <= 0) return;
  // A stretched copy ends on fractions of pixels, so it is not offered as a cover.
  Clear(nullptr);
  SDL_RenderCopyF(renderer_, picture->texture, &source, &dest);
}

// Draws a panel from up to four layers (shadow, fill, gradient, outline) as one cached shape, with
// a plain fill as a shortcut and PaintTriangles as the fallback. With a partial fill the shadow
// and the body become two shapes, since only the body is cut.
void UiPainter::PaintPlain(const engine::Image& image, const SDL_FRect& rect, engine::Vec3 scale, float canvasScale,
                           float shade, float groupAlpha) {
  const engine::Color tint = PlainTint(image, shade);
  // A wash casts no shadow.
  const bool shadow = image.shadow > 0 && image.shadowColor.a > 0 && image.color.a > 0 && tint.a > 0;
  const bool fill = tint.a > 0;
  const bool outline = image.outlineWidth > 0 && image.outlineColor.a > 0;

  // A partly filled panel is cut, not squeezed; its shadow is not.
  std::optional<SDL_Rect> part;
  if (image.fillMethod != engine::FillMethod::None && image.fillAmount < 1) {
    const float amount = std::max(0.0f, image.fillAmount);
    // A panel filled to nothing draws nothing at all, not even its shadow.
    if (amount <= 0) return;
    SDL_FRect cut = rect;
    if (image.fillMethod == engine::FillMethod::Horizontal) {
      cut.w *= amount;
    } else {
      // The cut keeps the bottom part, as vertical fills do for pictures.
      cut.y += rect.h * (1 - amount);
      cut.h *= amount;
    }
    part = ClipRect({cut.x, cut.y, cut.w, cut.h});
  }

  // The panel is rasterised without the element's own scale (so a scale
  // animation reuses one texture) and lands on whole pixels when unscaled.
  const float sx = std::fabs(scale.x), sy = std::fabs(scale.y);
  const bool unscaled = Unscaled(scale);
  const SDL_Rect snapped = ClipRect({rect.x, rect.y, rect.w, rect.h});
  ShapeCache::Style body;
  // A panel 150 pixels wide on screen at a scale of 1.5 is rasterised 100 wide and stretched when
  // copied.
  body.width = unscaled ? snapped.w : static_cast<int>(std::lround(rect.w / std::max(sx, 1e-3f)));
  body.height = unscaled ? snapped.h : static_cast<int>(std::lround(rect.h / std::max(sy, 1e-3f)));
  body.radius = image.cornerRadius * canvasScale;
  if (fill) {
    // The group's alpha is left out of the style and applied when the shape is drawn, so a fading
    // group keeps using one texture.
    body.top = ToSdl(tint, 1);
    body.bottom = image.gradient ? ToSdl(Shade(image.gradientBottom, shade), 1) : body.top;
  }
  if (outline) {
    body.outlineWidth = image.outlineWidth * canvasScale;
    body.outline = ToSdl(image.outlineColor, 1);
  }
  // Keeps the size and the corner radius of the body, which give the shadow its outline, and
  // clears the fill and the border.
  ShapeCache::Style shadowOnly = body;
  shadowOnly.top = shadowOnly.bottom = shadowOnly.outline = {};
  shadowOnly.outlineWidth = 0;
  if (shadow) {
    shadowOnly.shadowBlur = image.shadow * canvasScale;
    // Reference y points up, the screen's down.
    shadowOnly.shadowOffset = {image.shadowOffset.x * canvasScale, -image.shadowOffset.y * canvasScale};
    // The shadow fades along with the panel's own fill: a half transparent panel casts half the
    // shadow.
    shadowOnly.shadow = ToSdl(image.shadowColor, tint.a);
  }
  const Uint8 alpha = Byte(groupAlpha);

  // Returns false only when the cache has no texture for the style, which sends the panel to
  // PaintTriangles. An invisible or empty plain rectangle counts as drawn.
  auto draw = [&](const ShapeCache::Style& style) {
    if (unscaled && style.radius <= 0 && style.outlineWidth <= 0 && style.shadow.a == 0 &&
        style.top.r == style.bottom.r && style.top.g == style.bottom.g && style.top.b == style.bottom.b &&
        style.top.a == style.bottom.a) {
      // A plain rectangle needs no texture.
      if (style.top.a == 0 || snapped.w <= 0 || snapped.h <= 0) return true;
      // Adding 127 before the division rounds to the nearest value: 128 and 128 give 16511 / 255,
      // so 64.
      const Uint8 a = static_cast<Uint8>((style.top.a * alpha + 127) / 255);
      // Clear changes the renderer's draw colour and blend mode, so it has to come before they are
      // set for the fill.
      Clear(a == 255 ? &snapped : nullptr);
      SDL_SetRenderDrawBlendMode(renderer_, a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      SDL_SetRenderDrawColor(renderer_, style.top.r, style.top.g, style.top.b, a);
      SDL_RenderFillRect(renderer_, &snapped);
      return true;
    }
    const ShapeCache::Shape* shape = shapes_->Get(style);
    if (!shape) return false;
    SDL_SetTextureAlphaMod(shape->texture, alpha);
    // The shape's texture may be larger than the panel, with room for the shadow. `left` and `top`
    // are where the panel starts inside it, so the texture begins that much earlier on screen.
    const SDL_Rect whole{snapped.x - shape->left, snapped.y - shape->top, shape->width, shape->height};
    Clear(unscaled && shape->opaque && alpha == 255 ? &whole : nullptr);
    // The pieces are blended or filled without a further alpha, so this way works only at full
    // group alpha. A fading panel is copied as one texture below.
    if (unscaled && alpha == 255) {
      // The inside is copied or filled, only the edges and shadow blended.
      auto place = [&](const SDL_Rect& piece) {
        return SDL_Rect{snapped.x - shape->left + piece.x, snapped.y - shape->top + piece.y, piece.w, piece.h};
      };
      SDL_SetTextureBlendMode(shape->texture, SDL_BLENDMODE_BLEND);
      // The condition already ensures that Blend can work on the target itself, so its result need
      // not be checked in this branch.
      if (direct_ && shape->pixels && !shape->glassInside.empty()) {
        // A see-through inside of one colour: blended as a colour, without reading the texture.
        for (const SDL_Rect& piece : shape->glassRest) Blend(shape->pixels, piece, place(piece).x, place(piece).y);
        const SDL_Color g = shape->glassColour;
        for (const SDL_Rect& piece : shape->glassInside) BlendFlat(g, place(piece));
      } else {
        for (const SDL_Rect& piece : shape->blended) {
          const SDL_Rect dest = place(piece);
          if (!Blend(shape->pixels, piece, dest.x, dest.y)) SDL_RenderCopy(renderer_, shape->texture, &piece, &dest);
        }
      }
      // A piece of one colour is filled without reading the texture.
      if (shape->flat) {
        const SDL_Color c = shape->flatColour;
        SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        for (const SDL_Rect& piece : shape->inside) {
          const SDL_Rect dest = place(piece);
          SDL_RenderFillRect(renderer_, &dest);
        }
      } else {
        SDL_SetTextureBlendMode(shape->texture, SDL_BLENDMODE_NONE);
        for (const SDL_Rect& piece : shape->inside) {
          const SDL_Rect dest = place(piece);
          SDL_RenderCopy(renderer_, shape->texture, &piece, &dest);
        }
      }
    } else if (unscaled) {
      SDL_SetTextureBlendMode(shape->texture, SDL_BLENDMODE_BLEND);
      SDL_RenderCopy(renderer_, shape->texture, nullptr, &whole);
    } else {
      SDL_SetTextureBlendMode(shape->texture, SDL_BLENDMODE_BLEND);
      // Screen pixels per texture pixel in each direction. The margins for the shadow are
      // stretched by the same factors, so the panel itself lands exactly on `rect`.
      const float fx = rect.w / static_cast<float>(style.width), fy = rect.h / static_cast<float>(style.height);
      const SDL_FRect dest{rect.x - static_cast<float>(shape->left) * fx, rect.y - static_cast<float>(shape->top) * fy,
                           static_cast<float>(shape->width) * fx, static_cast<float>(shape->height) * fy};
      SDL_RenderCopyF(renderer_, shape->texture, nullptr, &dest);
    }
    return true;
  };

  // Stays false when the size rounds to zero, so a panel thinner than a pixel is drawn as
  // triangles.
  bool drawn = false;
  if (body.width > 0 && body.height > 0) {
    if (!part) {
      // An uncut panel has its shadow in the same texture, so one shape serves for both.
      ShapeCache::Style whole = body;
      whole.shadowBlur = shadowOnly.shadowBlur;
      whole.shadowOffset = shadowOnly.shadowOffset;
      whole.shadow = shadowOnly.shadow;
      drawn = draw(whole);
    } else {
      // The shadow goes first, under the node's own clip. If the cut part is then clipped away
      // altogether, `drawn` stays true, because nothing is left for the triangles to do.
      drawn = (!shadow || draw(shadowOnly));
      if (drawn && (fill || outline) && NarrowClip(*part)) {
        drawn = draw(body);
        SetClip(clip_);
      }
    }
  }
  if (!drawn) PaintTriangles(image, rect, scale, canvasScale, shade, groupAlpha, part);
}

// Panels without a texture (too large for one, or thinner than a pixel).
void UiPainter::PaintTriangles(const engine::Image& image, const SDL_FRect& rect, engine::Vec3 scale, float canvasScale,
                               float shade, float groupAlpha, const std::optional<SDL_Rect>& part) {
  // Triangles may have soft or slanted edges, so they are not offered as a cover.
  Clear(nullptr);
  const engine::Color tint = PlainTint(image, shade);
  // Lengths follow the element's scale as its rectangle does.
  const float lengthScale = canvasScale * std::min(std::fabs(scale.x), std::fabs(scale.y));
  const float radius = image.cornerRadius * lengthScale;
  if (image.shadow > 0 && image.shadowColor.a > 0 && image.color.a > 0 && tint.a > 0) {
    SDL_FRect shadow = rect;
    // Reference y points up, the screen's down.
    shadow.x += image.shadowOffset.x * canvasScale * std::fabs(scale.x);
    shadow.y -= image.shadowOffset.y * canvasScale * std::fabs(scale.y);
    triangles_.Shadow(shadow, radius, image.shadow * lengthScale, ToSdl(image.shadowColor, groupAlpha * tint.a));
  }
  // Comes after the shadow, which is not cut. When the part lies outside the clip or the region,
  // nothing else of the panel shows.
  if (part && !NarrowClip(*part)) {
    SetClip(clip_);
    return;
  }
  if (tint.a > 0) {
    const engine::Color bottom = image.gradient ? Shade(image.gradientBottom, shade) : tint;
    // There is no texture to modulate here, so the group's alpha is multiplied into the colours
    // directly.
    triangles_.FillRoundedRect(rect, radius, ToSdl(tint, groupAlpha), ToSdl(bottom, groupAlpha));
  }
  if (image.outlineWidth > 0 && image.outlineColor.a > 0)
    triangles_.StrokeRoundedRect(rect, radius, image.outlineWidth * lengthScale, ToSdl(image.outlineColor, groupAlpha));
  // NarrowClip changed only what is applied; clip_ still holds the node's own clip, and this
  // brings it back.
  if (part) SetClip(clip_);
}

// Gets a texture from the text painter and either blends its pixels straight into the target or
// copies it through the renderer.
void UiPainter::PaintText(const engine::Text& text, const engine::RectTransform& rt, float canvasScale,
                          float groupAlpha, float shade) {
  const float alpha = text.color.a * groupAlpha;
  if (alpha <= 0 || text.text.empty()) return;
  const SDL_FRect rect = ToSdl(rt.ScreenRect());
  const engine::Vec3 scale = rt.LossyScale();
  engine::Color opaque = Shade(text.color, shade);
  // `alpha` already contains the text's own alpha, so the colour's is set to 1 to keep it from
  // counting twice: 0.5 in a group at 0.5 should give 0.25, not 0.125.
  opaque.a = 1;
  Clear(nullptr);
  const SDL_Color colour = ToSdl(opaque, alpha);
  const auto drawing = texts_->Prepare(text, rect, {scale.x, scale.y}, canvasScale, colour);
  if (!drawing) return;
  // Unscaled text lands on whole pixels at its own size: a plain blend.
  const SDL_FRect& d = drawing->dest;
  int w = 0, h = 0;
  SDL_QueryTexture(drawing->texture, nullptr, nullptr, &w, &h);
  // The direct blend knows neither stretching nor fading nor fractions of pixels, so each of these
  // is ruled out first. The blend itself is the last condition, and when it returns false the copy
  // below does the work.
  if (colour.a == 255 && Unscaled(scale) && d.x == std::floor(d.x) && d.y == std::floor(d.y) &&
      d.w == static_cast<float>(w) && d.h == static_cast<float>(h) &&
      Blend(drawing->pixels, {0, 0, w, h}, static_cast<int>(d.x), static_cast<int>(d.y)))
    return;
  // Set before each copy, since the texture is shared by all fades of the same text and colour.
  SDL_SetTextureAlphaMod(drawing->texture, colour.a);
  SDL_RenderCopyF(renderer_, drawing->texture, nullptr, &d);
}

void UiPainter::PaintParticles(const engine::ParticleEffect& effect, const engine::CanvasFit& fit, float groupAlpha) {
  for (const engine::Particle& particle : effect.Particles()) {
    const float alpha = particle.alpha * groupAlpha;
    if (alpha <= 0 || particle.size <= 0) continue;
    // World units are 100 reference pixels from the canvas centre.
    const engine::Vec2 centre = fit.ToScreen(engine::Vec2{particle.position.x, particle.position.y} * pixelsPerUnit);
    // A particle's opacity comes from `particle.alpha` alone; the alpha within its colour is
    // ignored.
    engine::Color colour = particle.color;
    colour.a = 1;
    // Called only once a visible particle is found; after the first one it returns at once.
    Clear(nullptr);
    triangles_.FillCircle({centre.x, centre.y}, particle.size * pixelsPerUnit * fit.scale / 2, ToSdl(colour, alpha));
  }
}

// Fills the background once per picture, just before the first drawing. A caller passes `cover`
// only if what it draws next is opaque over that whole rectangle; null means it cannot promise
// that.
void UiPainter::Clear(const SDL_Rect* cover) {
  if (cleared_) return;
  cleared_ = true;
  // What has to be covered is the region in a partial pass and the whole target otherwise. A clip
  // narrower than the region would cut the covering layer, so the clip is compared too.
  const SDL_Rect area = region_ ? *region_ : SDL_Rect{0, 0, targetWidth_, targetHeight_};
  // Nothing to clear under an opaque first layer over the whole area.
  if (cover && Same(applied_, region_) && cover->x <= area.x && cover->y <= area.y &&
      cover->x + cover->w >= area.x + area.w && cover->y + cover->h >= area.y + area.h)
    return;
  SDL_SetRenderDrawColor(renderer_, bars_.r, bars_.g, bars_.b, bars_.a);
  if (!region_) {
    SDL_RenderClear(renderer_);
    return;
  }
  // A clear ignores the clip: only the region is filled.
  SDL_RenderSetClipRect(renderer_, &*region_);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_RenderFillRect(renderer_, &*region_);
  // The fill had to ignore the current node's clip, which is put back for the drawing that
  // follows.
  SDL_RenderSetClipRect(renderer_, applied_ ? &*applied_ : nullptr);
}

// Absent means no limit, for the argument, the region and the result alike.
std::optional<SDL_Rect> UiPainter::Within(const std::optional<SDL_Rect>& clip) const {
  if (!region_) return clip;
  if (!clip) return region_;
  SDL_Rect both{};
  // An empty overlap also gives an absent result, so callers must pass a clip that meets the
  // region. PaintPicture does so by skipping marks outside the region, NarrowClip by testing for
  // an overlap.
  if (!SDL_IntersectRect(&*clip, &*region_, &both)) return std::nullopt;
  return both;
}

void UiPainter::SetClip(const std::optional<SDL_Rect>& clip) {
  // Painted marks always reach the region, so their clip meets it.
  const std::optional<SDL_Rect> effective = Within(clip);
  // Skipping equal clips saves renderer calls, but it holds only while applied_ matches the
  // renderer. Code that sets the clip directly has to restore or record it.
  if (Same(effective, applied_)) return;
  applied_ = effective;
  SDL_RenderSetClipRect(renderer_, applied_ ? &*applied_ : nullptr);
}

// Returns false without touching the target when there is no direct target or the texture kept no
// pixels; the caller then copies the texture through the renderer.
bool UiPainter::Blend(const SDL_Surface* pixels, const SDL_Rect& from, int x, int y) {
  if (!direct_ || !pixels) return false;
  // What the renderer was asked to draw so far lands first.
  SDL_RenderFlush(renderer_);
  // The renderer's clip does not apply to direct writes, so the clip in force is passed along, or
  // the target's full size when there is none.
  BlendOver(pixels, from, direct_, x, y, applied_ ? *applied_ : SDL_Rect{0, 0, targetWidth_, targetHeight_});
  return true;
}

// Needs direct_ to be set, which the caller checks. The colour is packed as the target's ARGB8888
// format has it: alpha 0x80 with red 0x10, green 0x20 and blue 0x30 makes 0x80102030.
void UiPainter::BlendFlat(SDL_Color colour, const SDL_Rect& rect) {
  SDL_RenderFlush(renderer_);
  BlendColour(static_cast<uint32_t>(colour.a) << 24 | static_cast<uint32_t>(colour.r) << 16 |
                  static_cast<uint32_t>(colour.g) << 8 | colour.b,
              direct_, rect, applied_ ? *applied_ : SDL_Rect{0, 0, targetWidth_, targetHeight_});
}

// Cuts the drawing to `rect` within the node's clip and returns false, with the applied clip
// unchanged, when nothing would show. clip_ is not modified, so callers undo the narrowing with
// SetClip(clip_).
bool UiPainter::NarrowClip(const SDL_Rect& rect) {
  SDL_Rect narrowed = rect;
  if (clip_ && !SDL_IntersectRect(&*clip_, &rect, &narrowed)) return false;
  if (narrowed.w <= 0 || narrowed.h <= 0) return false;
  // Checked here because SetClip would take a clip that misses the region for no clip at all.
  if (region_ && !SDL_HasIntersection(&narrowed, &*region_)) return false;
  SetClip(narrowed);
  return true;
}

}  // namespace sdl
