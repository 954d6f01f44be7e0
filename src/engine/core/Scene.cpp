/*
 * Ties a scene to the hidden object that owns its tree.
 */
#include "engine/core/Scene.h"

#include "engine/core/Object.h"

namespace engine {

Scene::Scene(std::string name, int buildIndex)
    : name_(std::move(name)), buildIndex_(buildIndex), root_(new Object("<scene root>")) {
  root_->scene_ = this;
}

// Defined here because destroying root_ needs the complete Object type.
Scene::~Scene() = default;

std::vector<Object*> Scene::RootObjects() const {
  std::vector<Object*> roots;
  for (size_t i = 0; i < root_->ChildCount(); ++i) roots.push_back(root_->Child(i));
  return roots;
}

}  // namespace engine
