#pragma once
#include <string>

namespace engine {

class GameObject;

// A readable listing of a subtree for the automation driver's "dump": one line per object,
// indented by depth:
//   Name [inactive] text="..." sprite="UI/x" rect=(x0,y0 x1,y1)
// rect is the object's world-space bounding box (canvas units for screen canvases: origin at the
// centre, y up); inactive means not active in the hierarchy.
std::string DumpObjectTree(const GameObject* root);

}  // namespace engine
