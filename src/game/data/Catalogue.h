// The puzzle catalogue the hub plays from: every category of the content
// file in file order, absent until content was loaded. A category's key is
// its name, compared as exact text; a key may repeat, so lookups give every
// place it holds, from an index made once per catalogue.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/data/TasksDictionary.h"

namespace game {

class Catalogue {
 public:
  using Categories = std::optional<std::vector<TasksDictionary>>;

  const Categories& All() const { return categories_; }
  // The previous catalogue is dropped whole.
  void Replace(std::vector<TasksDictionary> categories);

  // The places of the categories with that key, in file order (null: none).
  const std::vector<size_t>* Named(const std::string& key) const;
  const TasksDictionary& At(size_t place) const { return (*categories_)[place]; }
  // The levels of the first category with that key (the catalogue's own
  // list, which callers may change in place), or null.
  std::vector<TaskExample>* LevelsOf(const std::string& key);
  // By orderNumber, ascending; equal numbers keep file order.
  std::vector<const TasksDictionary*> Sorted() const;

 private:
  Categories categories_;
  std::unordered_map<std::string, std::vector<size_t>> byKey_;
};

}  // namespace game
