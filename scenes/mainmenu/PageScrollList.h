#pragma once
#include <glm/glm.hpp>
#include <string>

namespace engine {
class GameObject;
}

// A vertical scroll view for the garage and the store: a clipped viewport at `pos` of `size`
// (canvas units in the parent) whose content grows downwards with its children. Returns the
// content; with `columns` > 1 the children sit in a grid of `cell` sized cells, else in a column.
engine::GameObject* PageScrollList(const std::string& name, engine::GameObject* parent,
                                   glm::vec2 pos, glm::vec2 size, glm::vec2 cell, int columns,
                                   float spacing, engine::GameObject** viewOut = nullptr);
