// A loaded scene: a named set of root objects. The engine keeps the active
// scene and one more that holds the objects marked to survive scene loads.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Object;

class Scene {
 public:
  Scene(std::string name, int buildIndex);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Name() const { return name_; }
  int BuildIndex() const { return buildIndex_; }
  std::vector<Object*> RootObjects() const;

  // Hidden parent of the root objects; never exposed as anyone's Parent().
  Object* Root() const { return root_.get(); }

 private:
  std::string name_;
  int buildIndex_;
  std::unique_ptr<Object> root_;
};

}  // namespace engine
