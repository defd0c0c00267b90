#pragma once

namespace engine {
class GameObject;
}
class GameController;

// The how-to-play pop "Teaching" of the first Level race: the little road scrolls, the car swings
// from side to side and the hand presses with it; its start button opens the countdown. Built
// under the race's screen canvas, inactive; the race controller shows it as `popList.teaching`.
engine::GameObject* BuildTeachingPop(engine::GameObject* canvas, GameController* ctrl);
