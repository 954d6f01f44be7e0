/*
 * Translates between objects and text paths such as "Canvas/Button[1]", where the index counts
 * same-named siblings from 0 and is left out for the first. Find resolves a path, Of builds one by
 * climbing the parents, and ForEach visits the objects with their paths. They agree only because
 * all three take siblings in the same order from Roots and Children.
 */
#include "app/ObjectPath.h"

#include <charconv>
#include <map>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"

namespace app {
namespace {

struct Sibling {
  engine::Object* object;
  bool persistent;
};

// Both scenes' roots form one sibling list, active scene first. With a "Hud" in each, the
// persistent one is "Hud[1]".
std::vector<Sibling> Roots(engine::Engine& engine) {
  std::vector<Sibling> roots;
  for (engine::Object* root : engine.ActiveScene().RootObjects()) roots.push_back({root, false});
  for (engine::Object* root : engine.PersistentScene().RootObjects()) roots.push_back({root, true});
  return roots;
}

std::vector<Sibling> Children(const engine::Object& parent, bool persistent) {
  std::vector<Sibling> children;
  children.reserve(parent.ChildCount());
  for (size_t i = 0; i < parent.ChildCount(); ++i) children.push_back({parent.Child(i), persistent});
  return children;
}

// "Name[n]" -> ("Name", n); anything else is a bare name, index 0.
std::pair<std::string_view, size_t> SplitSegment(std::string_view segment) {
  const size_t open = segment.rfind('[');
  // At least one character must stand between the brackets, so "A[]" is a bare name.
  if (open == std::string_view::npos || segment.size() < open + 3 || segment.back() != ']') return {segment, 0};
  const std::string_view digits = segment.substr(open + 1, segment.size() - open - 2);
  size_t n = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  // Trailing characters, as in "A[1x]", or a number too large for size_t also make the whole
  // segment a bare name.
  if (ec != std::errc() || end != digits.data() + digits.size()) return {segment, 0};
  return {segment.substr(0, open), n};
}

void Walk(const std::vector<Sibling>& siblings, const std::string& prefix, const ObjectPath::Visitor& visit) {
  std::map<std::string_view, size_t> seen;
  for (const Sibling& sibling : siblings) {
    const size_t n = seen[sibling.object->Name()]++;
    std::string path = prefix + sibling.object->Name();
    if (n > 0) path += "[" + std::to_string(n) + "]";
    visit(*sibling.object, path, sibling.persistent);
    // The children are read after the visit, so the visitor must leave the object valid; children
    // it adds are walked too.
    Walk(Children(*sibling.object, sibling.persistent), path + "/", visit);
  }
}

}  // namespace

engine::Object* ObjectPath::Find(engine::Engine& engine, std::string_view path) {
  std::vector<Sibling> candidates = Roots(engine);
  while (true) {
    const size_t slash = path.find('/');
    const auto [name, nth] = SplitSegment(path.substr(0, slash));
    engine::Object* match = nullptr;
    size_t seen = 0;
    for (const Sibling& candidate : candidates) {
      // `seen` grows only on a name match, because || stops early. For "Button[1]" the first
      // Button compares 0 with 1 and is passed over, and the second matches.
      if (candidate.object->Name() != name || seen++ != nth) continue;
      match = candidate.object;
      if (slash == std::string_view::npos) return match;
      // This replaces the list being looped over and leaves `candidate` dangling, so the break
      // must follow at once.
      candidates = Children(*match, candidate.persistent);
      break;
    }
    if (!match) return nullptr;
    // Reached only when a slash was found, since the last segment returns above.
    path.remove_prefix(slash + 1);
  }
}

void ObjectPath::ForEach(engine::Engine& engine, const Visitor& visit) { Walk(Roots(engine), "", visit); }

std::string ObjectPath::Of(engine::Engine& engine, const engine::Object* object) {
  std::string path;
  for (const engine::Object* at = object; at; at = at->Parent()) {
    const engine::Object* parent = at->Parent();
    // The persistent flag is not used here, so a plain false will do.
    std::vector<Sibling> siblings = parent ? Children(*parent, false) : Roots(engine);
    size_t n = 0;
    bool found = false;
    for (const Sibling& sibling : siblings) {
      if (sibling.object == at) {
        found = true;
        break;
      }
      if (sibling.object->Name() == at->Name()) ++n;
    }
    if (!found) return "";  // not in a loaded scene
    std::string segment = at->Name();
    if (n > 0) segment += "[" + std::to_string(n) + "]";
    path = path.empty() ? segment : segment + "/" + path;
  }
  // Empty for a null object, as the loop never runs.
  return path;
}

}  // namespace app
