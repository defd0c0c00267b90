#include "engine/ui/UISystem.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/resources/Resources.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Trigger2DSystem.h"
#include "engine/ui/UIDrawer.h"
#include "engine/ui/UILayout.h"

namespace engine {

namespace {
// A picture of a quarter of the reference screen or more (backgrounds, splash art).
constexpr int kBigPicturePixels = 1080 * 1920 / 4;
}  // namespace

void UISystem::OnSceneActivated(Scene&) {
    // The scene before showed its own pictures; the new one has loaded what it shows. The menu's
    // icons and car pictures are megabytes of texture a race never draws, and the race's are
    // nothing to the menu: each scene loads them again should it come back.
    Resources::UnloadUnusedPictures(kBigPicturePixels);
    Resources::UnloadUnusedSprites("");
    // So do the sounds: the race's engine and drift loops, the menu's jingles.
    Resources::UnloadUnusedAudioClips();
}

void UISystem::OnSceneUnloading(Scene&) {
    // The next scene opens the faces at the sizes it shows; the old scene's would stay open,
    // each with its cache of drawn glyphs, as the sizes of both scenes pile up.
    if (FontLibrary* fonts = FontLibrary::IfOpen()) fonts->CloseFonts();
}

void UISystem::EarlyUpdate(Scene& scene) {
    Input::BeginTick();
    UILayout::Run(scene);
    EventSystem::Process(scene);
}

void UISystem::FixedStep(Scene& scene, float) { Trigger2DSystem::Step(scene); }

void UISystem::PostLateUpdate(Scene& scene) { UILayout::Run(scene); }

void UISystem::Draw(Scene& scene, FrameDrawData& frame) { UIDrawer::Draw(scene, frame); }

void InstallUISystems() {
    // Once among the engine's systems: asked of the list itself, so that a caller who removed
    // every system (a test's tear-down, a restart) gets the UI back.
    for (const auto& system : Engine::Systems())
        if (std::dynamic_pointer_cast<UISystem>(system)) return;
    Engine::AddSystem(std::make_shared<UISystem>());
}

}  // namespace engine
