#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

// Registers the Arena race (scene 3, "Race3") and the guided tutorial race (scene 6,
// "Runteach"), their behaviours and the "Teaching" pop template ("Run/UI/Teaching"). Call it
// after RegisterRaceScenes(): the race content and behaviours must be registered first, and a
// later registration of a scene name replaces the placeholder.
void RegisterArenaScenes();
// Lays out the Arena race in the scene being built.
void BuildArenaScene(engine::Scene& scene);
// Lays out the guided race in the scene being built.
void BuildRunteachScene(engine::Scene& scene);
