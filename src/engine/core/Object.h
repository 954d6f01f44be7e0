// A named scene object: a tag, an active flag, children, a transform and
// components. The tree owns objects; hold Ref<Object> across frames.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;
class Behaviour;

class Object final : public Trackable {
 public:
  // Creates an object under `parent`, or as a root of the active scene.
  static Object* Create(std::string name, Object* parent = nullptr);
  // Builds a fresh subtree (a template) in one step: behaviours of the whole
  // subtree get Awake only once it is complete.
  static Object* Instantiate(const std::function<Object*(Object* parent)>& build, Object* parent = nullptr);

  ~Object() override;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const;
  void SetActive(bool active);

  // Null for a root object of its scene.
  Object* Parent() const;
  void SetParent(Object* parent);
  Scene* GetScene() const;
  size_t ChildCount() const { return children_.size(); }
  // Changes whenever a child is added, removed, moved among its siblings,
  // shown or hidden, marked for destruction, or gains or loses a component
  // (never the same value for another list), so a layout can tell at once
  // that the list it arranged is still the one it has.
  uint64_t ChildrenStamp() const { return childrenStamp_; }
  Object* Child(size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
  size_t SiblingIndex() const;
  void SetSiblingIndex(size_t index);
  // First direct child with that name.
  Object* FindChild(std::string_view name) const;
  // A "/"-separated path of child names below this object.
  Object* Find(std::string_view path) const;

  Transform* GetTransform() const { return transform_; }
  // Swaps the plain transform for a derived one (a UI object's RectTransform).
  template <class T>
  T* ReplaceTransform();

  template <class T, class... Args>
  T* AddComponent(Args&&... args);
  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  // Marked for destruction at the end of this frame (itself or an ancestor).
  bool IsDestroying() const;

  static void Destroy(Object* object);
  static void Destroy(Component* component);
  static void DontDestroyOnLoad(Object* object);

  // Searches the active objects of the loaded scenes.
  template <class T>
  static T* FindObjectOfType();
  template <class T>
  static std::vector<T*> FindObjectsOfType();
  static Object* FindWithTag(std::string_view tag);
  // Every active object of the loaded scenes, depth first.
  static void ForEachActive(const std::function<bool(Object*)>& visit);

 private:
  friend class Engine;
  friend class Scene;
  explicit Object(std::string name);
  Component* Attach(std::unique_ptr<Component> component);
  void CollectActive(const std::function<bool(Object*)>& visit, bool& stop);

  std::string name_;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  bool destroying_ = false;
  Object* parent_ = nullptr;  // the scene's hidden root for root objects
  Scene* scene_ = nullptr;
  std::vector<std::unique_ptr<Object>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Transform* transform_ = nullptr;
  uint64_t childrenStamp_ = 0;
  void TouchChildren();
};

template <class T>
T* Component::GetComponent() const {
  return owner_ ? owner_->GetComponent<T>() : nullptr;
}

template <class T>
T* Object::ReplaceTransform() {
  auto replacement = std::make_unique<T>();
  replacement->localPosition = transform_->localPosition;
  replacement->localScale = transform_->localScale;
  T* result = replacement.get();
  result->owner_ = this;
  components_.front() = std::move(replacement);
  transform_ = result;
  if (parent_) parent_->TouchChildren();
  return result;
}

template <class T, class... Args>
T* Object::AddComponent(Args&&... args) {
  return static_cast<T*>(Attach(std::make_unique<T>(std::forward<Args>(args)...)));
}

template <class T>
T* Object::GetComponent() const {
  for (const auto& component : components_)
    if (auto* typed = dynamic_cast<T*>(component.get())) return typed;
  return nullptr;
}

template <class T>
T* Object::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !ActiveInHierarchy()) return nullptr;
  if (T* own = GetComponent<T>()) return own;
  for (const auto& child : children_) {
    if (!includeInactive && !child->activeSelf_) continue;
    if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
  }
  return nullptr;
}

template <class T>
std::vector<T*> Object::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> found;
  std::function<void(const Object*)> walk = [&](const Object* o) {
    if (!includeInactive && !o->activeSelf_) return;
    for (const auto& component : o->components_)
      if (auto* typed = dynamic_cast<T*>(component.get())) found.push_back(typed);
    for (const auto& child : o->children_) walk(child.get());
  };
  if (includeInactive || ActiveInHierarchy()) walk(this);
  return found;
}

template <class T>
T* Object::FindObjectOfType() {
  T* result = nullptr;
  ForEachActive([&](Object* o) {
    result = o->GetComponent<T>();
    return result == nullptr;
  });
  return result;
}

template <class T>
std::vector<T*> Object::FindObjectsOfType() {
  std::vector<T*> result;
  ForEachActive([&](Object* o) {
    for (const auto& component : o->components_)
      if (auto* typed = dynamic_cast<T*>(component.get())) result.push_back(typed);
    return true;
  });
  return result;
}

}  // namespace engine
