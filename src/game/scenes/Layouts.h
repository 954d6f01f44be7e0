// Where the pieces of a scene sit, as data. assets/layouts.json holds one
// table per scene (or per part of one) that maps the path of an object
// below the part's root, as the driver names objects, to where it sits:
//
//   "PrivacyPolicy": { "SafeArea/Logo": { "anchor": [0.5, 1], "at": [0, -360], "size": [900, 240] } }
//
// anchor is the point of the parent it hangs from (0..1 each way), at its
// offset from there and size its size, both in reference pixels (1080
// wide); "stretch": [left, bottom, right, top] fills the parent less those
// insets instead. Builders create the objects and their wiring, then let
// the table place them, so moving a button is an edit of the file.
#pragma once

#include <string>

namespace engine {
class Object;
}

namespace game::layouts {

// Places every object the table `part` names below `root`. A name with no
// such object, or an entry that cannot be read, is logged and skipped.
void Apply(const std::string& part, engine::Object* root);

// The shipped file, and another one (tests); an empty path goes back.
std::string DefaultPath();
void UseFile(const std::string& path);

}  // namespace game::layouts
