#pragma once
#include "Recipe.h"

// The objects that track pieces are furnished with, each built at its local position.
namespace trackgen {

// A coin: a container holding the spinning "ObsGold" pickup and its two burst effects.
Node Coin(const glm::vec3& at);
// A diamond, laid out like a coin with "ObsDiamond".
Node Diamond(const glm::vec3& at);
// A person of type 0..9 ("People" + type digit) facing `yaw` degrees, with the rescue trigger
// "ObsHuman" reaching `reach` units ahead of the person (local +z, the way it faces).
Node Person(int type, const glm::vec3& at, float yaw, float reach);
// The figure of a person type, standing (false) or cheering with both arms up (true).
std::vector<Part> Figure(int type, bool cheering);
// A boost strip ("SpeedUp") of `size` (x, z) lying on the road.
// forward: the way the car drives over the strip, in the piece's space.
Node BoostStrip(const glm::vec3& at, const glm::vec2& size, const glm::vec3& forward);
// A gift box ("SpeedDown"): child 0 closed, child 1 open (inactive).
Node GiftBox(const glm::vec3& at);
// A wall ("ObsWall") of `size`.
Node Wall(const glm::vec3& at, const glm::vec3& size, uint32_t color);
// A road block ("ObsRoadBlock"): a barrier with cones, `width` across.
Node RoadBlock(const glm::vec3& at, float width, bool acrossX);
// Roadside scenery without colliders: style 0..5 follows the six backgrounds.
Node Scenery(int style, int variant, const glm::vec3& at);

}  // namespace trackgen
