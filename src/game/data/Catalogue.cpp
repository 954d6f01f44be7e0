/*
 * Owns the category list and an index from name to positions in it. Replace rebuilds both
 * together, so positions and pointers taken earlier must not be used after it.
 */
#include "game/data/Catalogue.h"

#include <algorithm>
#include <utility>

namespace game {

void Catalogue::Replace(std::vector<TasksDictionary> categories) {
  categories_ = std::move(categories);
  byKey_.clear();
  byKey_.reserve(categories_->size());
  // Positions are added in ascending order, so the names a, b, a give a the places 0 and 2, and
  // front() in LevelsOf is the first category in the file.
  for (size_t i = 0; i < categories_->size(); ++i) byKey_[(*categories_)[i].name].push_back(i);
}

const std::vector<size_t>* Catalogue::Named(const std::string& key) const {
  const auto it = byKey_.find(key);
  return it == byKey_.end() ? nullptr : &it->second;
}

std::vector<TaskExample>* Catalogue::LevelsOf(const std::string& key) {
  const std::vector<size_t>* places = Named(key);
  return places ? &(*categories_)[places->front()].Levels : nullptr;
}

std::vector<const TasksDictionary*> Catalogue::Sorted() const {
  std::vector<const TasksDictionary*> sorted;
  if (!categories_) return sorted;
  sorted.reserve(categories_->size());
  for (const TasksDictionary& category : *categories_) sorted.push_back(&category);
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const TasksDictionary* a, const TasksDictionary* b) { return a->orderNumber < b->orderNumber; });
  return sorted;
}

}  // namespace game
