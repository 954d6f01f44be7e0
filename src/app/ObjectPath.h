// Names the objects of the loaded scenes by path, the way automation and
// tests address them: names from a scene root joined by "/", where the
// second, third... of equal names among siblings get "[1]", "[2]"... (the
// first keeps its bare name, and "Name[0]" finds it too). The roots of the
// active scene and then those of the persistent scene count as one list of
// siblings, so every object has exactly one path and the path finds it.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Engine;
class Object;
}  // namespace engine

namespace app {

class ObjectPath {
 public:
  using Visitor = std::function<void(engine::Object& object, const std::string& path, bool persistent)>;

  // Null when no object has that path (inactive objects are found too).
  static engine::Object* Find(engine::Engine& engine, std::string_view path);
  // Every object of both scenes, depth first in tree order.
  static void ForEach(engine::Engine& engine, const Visitor& visit);
  // The path of an object of the loaded scenes; empty for anything else.
  static std::string Of(engine::Engine& engine, const engine::Object* object);
};

}  // namespace app
