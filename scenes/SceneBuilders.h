#pragma once

namespace engine {
class Scene;
}

// One builder per scene of the build's list (GameScenes.h).
void BuildSplashScene(engine::Scene& scene);
void BuildLoadingScene(engine::Scene& scene);
void BuildMainMenuScene(engine::Scene& scene);
void BuildDatabaseErrorScene(engine::Scene& scene);
// Until the races are built, a race scene that says which race it stands for and returns to
// the main menu.
void BuildRacePlaceholderScene(engine::Scene& scene, int raceNumber);
// The object templates loaded by path ("Prefabs/FlyText").
void RegisterMenuTemplates();
