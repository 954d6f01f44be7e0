/*
 * Maintains the scene tree, in which each parent owns its children and the children point back up
 * to their parent and scene. Edits that matter to a layout stamp the parent, and a change in
 * effective activity is found by comparing the state before and after, then passed to the current
 * engine. Destruction only marks an object and queues its id with the engine. Searches walk the
 * active scene first, then the persistent one.
 */
#include "engine/core/Object.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace engine {

Object::Object(std::string name) : name_(std::move(name)) {
  auto transform = std::make_unique<Transform>();
  transform->owner_ = this;
  transform_ = transform.get();
  // The transform takes the front slot, which ReplaceTransform later overwrites, and skips Attach,
  // so the engine gets no OnComponentAdded for it.
  components_.push_back(std::move(transform));
}

Object::~Object() {
  for (const auto& component : components_)
    if (component) component->RememberName(name_, true);
  RememberName(name_, false);
}

void Object::TouchChildren() {
  // One counter serves all objects, so two lists never share a stamp; 0 is left for a list never
  // touched.
  static uint64_t stamps = 0;
  childrenStamp_ = ++stamps;
}

Object* Object::Create(std::string name, Object* parent) {
  Object* holder = parent ? parent : Engine::Current().ActiveScene().Root();
  auto object = std::unique_ptr<Object>(new Object(std::move(name)));
  object->parent_ = holder;
  object->scene_ = holder->scene_;
  Object* result = object.get();
  holder->children_.push_back(std::move(object));
  holder->TouchChildren();
  return result;
}

Object* Object::Instantiate(const std::function<Object*(Object* parent)>& build, Object* parent) {
  // The scope closes after build returns but before the caller gets the result, so an outermost
  // call has let the held-back Awakes run by then.
  Engine::ConstructionScope scope(Engine::Current());
  return build(parent);
}

bool Object::ActiveInHierarchy() const {
  for (const Object* o = this; o; o = o->parent_)
    if (!o->activeSelf_) return false;
  return true;
}

void Object::SetActive(bool active) {
  if (activeSelf_ == active) return;
  const bool wasActive = ActiveInHierarchy();
  activeSelf_ = active;
  if (parent_) parent_->TouchChildren();
  const bool isActive = ActiveInHierarchy();
  // Switching on a child of an inactive parent changes its own flag, yet it is inactive before and
  // after, so the engine hears nothing.
  if (wasActive == isActive || !Engine::HasCurrent()) return;
  if (isActive)
    Engine::Current().OnActivated(this);
  else
    Engine::Current().OnDeactivated(this);
}

Object* Object::Parent() const {
  if (!parent_ || !parent_->parent_) return nullptr;  // the scene's hidden root
  return parent_;
}

void Object::SetParent(Object* parent) {
  Object* target = parent ? parent : scene_->Root();
  if (target == parent_) return;
  for (const Object* o = target; o; o = o->parent_)
    if (o == this) return;  // never below itself
  const bool wasActive = ActiveInHierarchy();
  auto& siblings = parent_->children_;
  auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& c) { return c.get() == this; });
  // Ownership is taken out first, because erasing a slot that still held this object would delete
  // it.
  std::unique_ptr<Object> self = std::move(*it);
  siblings.erase(it);
  parent_->TouchChildren();
  parent_ = target;
  // Each object stores its own scene pointer, so the whole subtree has to be updated.
  std::function<void(Object*)> setScene = [&](Object* o) {
    o->scene_ = target->scene_;
    for (auto& child : o->children_) setScene(child.get());
  };
  setScene(this);
  target->children_.push_back(std::move(self));
  target->TouchChildren();
  const bool isActive = ActiveInHierarchy();
  if (wasActive != isActive && Engine::HasCurrent()) {
    if (isActive)
      Engine::Current().OnActivated(this);
    else
      Engine::Current().OnDeactivated(this);
  }
}

Scene* Object::GetScene() const { return scene_; }

size_t Object::SiblingIndex() const {
  if (!parent_) return 0;
  const auto& siblings = parent_->children_;
  for (size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == this) return i;
  return 0;
}

void Object::SetSiblingIndex(size_t index) {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  size_t from = SiblingIndex();
  // The index is the final position, counted after removal. With A, B, C, moving A to 1 gives B,
  // A, C; moving it to 9 is clamped to 2 and gives B, C, A.
  index = std::min(index, siblings.size() - 1);
  auto self = std::move(siblings[from]);
  siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(from));
  siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
  parent_->TouchChildren();
}

Object* Object::FindChild(std::string_view name) const {
  for (const auto& child : children_)
    if (child->name_ == name) return child.get();
  return nullptr;
}

// For "a/b" the first pass looks up "a" and leaves "b", and the second finds no slash and takes
// the rest. An empty path returns this object. Only the first child of a given name is followed,
// so a later namesake holding the wanted child is not tried.
Object* Object::Find(std::string_view path) const {
  const Object* current = this;
  while (!path.empty() && current) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    current = current->FindChild(part);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Object*>(current);
}

Component* Object::Attach(std::unique_ptr<Component> component) {
  component->owner_ = this;
  Component* result = component.get();
  components_.push_back(std::move(component));
  // The parent is stamped, not this object, since a stamp also covers the components of the listed
  // children.
  if (parent_) parent_->TouchChildren();
  if (Engine::HasCurrent()) Engine::Current().OnComponentAdded(result);
  return result;
}

bool Object::IsDestroying() const {
  // Destroy marks only the object it is given, so descendants learn of it by looking upwards.
  for (const Object* o = this; o; o = o->parent_)
    if (o->destroying_) return true;
  return false;
}

void Object::Destroy(Object* object) {
  if (!object || object->destroying_) return;
  object->destroying_ = true;
  if (object->parent_) object->parent_->TouchChildren();
  Engine::Current().QueueDestroy(object->Id());
}

void Object::Destroy(Component* component) {
  if (!component || component == component->GetTransform()) return;  // an object keeps its transform
  Engine::Current().QueueDestroy(component->Id());
}

void Object::DontDestroyOnLoad(Object* object) {
  if (!object) return;
  // The topmost ancestor moves, taking the whole tree around the object along.
  Object* root = object;
  while (root->Parent()) root = root->Parent();
  Scene& persistent = Engine::Current().PersistentScene();
  if (root->scene_ != &persistent) root->SetParent(persistent.Root());
}

Object* Object::FindWithTag(std::string_view tag) {
  Object* result = nullptr;
  ForEachActive([&](Object* o) {
    if (o->tag_ == tag) result = o;
    return result == nullptr;
  });
  return result;
}

void Object::CollectActive(const std::function<bool(Object*)>& visit, bool& stop) {
  // Size and slot are read afresh each time, as a visit may add children. Skipping a child skips
  // its subtree, and the shared stop flag ends the outer loops too.
  for (size_t i = 0; i < children_.size() && !stop; ++i) {
    Object* child = children_[i].get();
    if (!child->activeSelf_ || child->destroying_) continue;
    if (!visit(child)) {
      stop = true;
      return;
    }
    child->CollectActive(visit, stop);
  }
}

void Object::ForEachActive(const std::function<bool(Object*)>& visit) {
  Engine& engine = Engine::Current();
  bool stop = false;
  engine.ActiveScene().Root()->CollectActive(visit, stop);
  if (!stop) engine.PersistentScene().Root()->CollectActive(visit, stop);
}

}  // namespace engine
