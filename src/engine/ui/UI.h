// Builders and walks shared by everything that deals with the UI tree:
// making elements, canvases and scroll views, and visiting the canvases in
// the order they are drawn (painting and hit testing use the same walk, so
// what is on top is what gets the tap).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Canvas;
class Image;
class Object;
class ScrollView;
class Text;
enum class FontWeight;

class UI {
 public:
  // An object with a RectTransform, under `parent` (or a scene root).
  static Object* CreateElement(std::string name, Object* parent = nullptr);
  // An element showing `text`: centred, wrapping, rich text on (the Text defaults).
  static Text* CreateText(std::string name, Object* parent, std::string text, int size, FontWeight weight, Color color);
  // An element filled with `color`; taps stop at it.
  static Image* CreateImage(std::string name, Object* parent, Color color, float cornerRadius = 0);
  // An element showing a picture at `size`, aspect kept, taps passing through.
  static Image* CreatePicture(std::string name, Object* parent, std::string sprite, Vec2 size);
  // The object's RectTransform, or null for a plain transform (or no object).
  static RectTransform* RectOf(Object* object);
  // A root of the active scene with Canvas, CanvasScaler and RectTransform.
  // Also makes sure the event and layout systems run.
  static Object* CreateCanvas(std::string name, int sortingOrder = 0);
  // A stretched scroll view: "<name>" holds the ScrollView, its child
  // "Viewport" clips and catches drags (a transparent Image), and
  // "Viewport/Content" is anchored to the top edge with its height fitted
  // to its layout.
  static ScrollView* CreateScrollView(std::string name, Object* parent);

  // One object as the draw-order walk reaches it.
  struct Node {
    Object* object = nullptr;
    RectTransform* rect = nullptr;  // null for an object with a plain transform
    // With a rect: its geometry and screen rectangle, resolved from the parent's in the walk.
    RectTransform::Geometry geometry;
    Rect screenRect;
    Canvas* canvas = nullptr;  // the root canvas being walked
    bool clipped = false;      // inside a scroll view's viewport
    Rect clip;                 // screen pixels, when clipped
    float groupAlpha = 1;      // product of the CanvasGroup alphas down to here
    bool blocksRaycasts = true;
    bool interactable = true;
    // Inside (or on) a button a pointer holds down: the painter shades it
    // all, so a button whose picture or label sits on a child still
    // answers the finger.
    bool pressed = false;
  };
  // Active, not-being-destroyed objects of the root canvases: canvases by
  // ascending sortingOrder (then scene order), each depth first, parents
  // before children. Inside a scroll view, an object wholly outside the
  // viewport is skipped with everything under it (content is expected to
  // lie within its parent's rectangle). Returning false skips the object's
  // children. The visitor reads; it must not change the tree.
  static void VisitDrawOrder(const std::function<bool(const Node&)>& visit);
  // Root canvases (a Canvas with no Canvas above) in draw order.
  static std::vector<Canvas*> Canvases();

  static Rect Intersect(Rect a, Rect b);
};

}  // namespace engine
