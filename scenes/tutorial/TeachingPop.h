#pragma once

namespace engine {
class GameObject;
}

// The how-to-play pop of the first Level race, as an object template: instantiate it under the
// race's screen canvas and hand it to the controller as `popList.teaching`. Created inactive.
inline constexpr const char* kTeachingTemplate = "Run/UI/Teaching";
void RegisterTeachingTemplate();
