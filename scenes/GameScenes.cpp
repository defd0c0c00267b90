/*
 * Fills the scene table and ties the menu code to the race code and the platform through
 * callbacks. RegisterGameScenes lets the race and arena code register first, gives race numbers
 * that are still free a placeholder, then adds the other scenes and the menu templates. The race
 * hooks, the platform's notice callback and the automation counters are set after that.
 */
#include "scenes/GameScenes.h"

#include "core/EventCenter.h"
#include "engine/automation/AutomationHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "lot/RaceLink.h"
#include "lot/UpdateMainMenu.h"
#include "platform/DesktopClipboard.h"
#include "platform/DesktopPlatformSide.h"
#include "platform/WebPlatformSide.h"
#include "race/TrackUtils.h"
#include "race/content/RaceContent.h"
#include "race/content/RoadMaterials.h"
#include "scenes/SceneBuilders.h"
#include "scenes/arena/ArenaScenes.h"
#include "scenes/race/RaceScenes.h"

namespace {
// Each hook asks for the TrackUtils instance when it is called, so no pointer to it is kept here.
void connectRaceLink() {
    RaceLink::Hooks hooks;
    hooks.setBgLevelID = [](int id) { TrackUtils::GetInstance().bgLevelID = id; };
    hooks.getBgLevelID = [] { return TrackUtils::GetInstance().bgLevelID; };
    hooks.getSpeedModeLevel = [] { return TrackUtils::GetInstance().GetSpeedModeLevel(); };
    RaceLink::Install(std::move(hooks));
}

// The platform side's notices appear as the menu's fly text, when the menu is up.
void showMenuNotice(const std::string& text) {
    // Looked up anew for each notice, since the menu comes and goes with its scene; without it the
    // text is dropped.
    engine::GameObject* root = engine::GameObject::FindObject("MainRootCanvas");
    UpdateMainMenu* hub = root ? root->GetComponent<UpdateMainMenu>() : nullptr;
    if (hub) hub->ShowFlyText(root, text);
}
}  // namespace

void RegisterGameScenes() {
    using namespace scene_numbers;
    using engine::SceneManager;
    RegisterRaceScenes();
    RegisterArenaScenes();
    SceneManager::Register("Splash", kSplash, BuildSplashScene);
    for (int race : {kLevel, kEndless, kArena}) {
        // Asked by number, so a real race keeps its builder: RegisterArenaScenes has already taken
        // kArena, and the loop skips it.
        if (!SceneManager::Has(race))
            SceneManager::Register("Race" + std::to_string(race), race, [race](engine::Scene& s) {
                BuildRacePlaceholderScene(s, race);
            });
    }
    SceneManager::Register("Loading", kLoading, BuildLoadingScene);
    SceneManager::Register("MainMenu", kMainMenu, BuildMainMenuScene);
    SceneManager::Register("DatabaseError", kDatabaseError, BuildDatabaseErrorScene);
    RegisterMenuTemplates();
    connectRaceLink();
#ifdef __EMSCRIPTEN__
    WebPlatformSide::InstallWeb(showMenuNotice);
#else
    DesktopPlatformSide::InstallDesktop(WriteDesktopClipboard, showMenuNotice);
#endif
    // The counts are read at each call, not now. Piece bytes are cut down to whole kilobytes: 2047
    // gives 1.
    engine::automation::AutomationHooks::Get().gameCounts = [] {
        return std::vector<std::pair<std::string, long long>>{
            {"listeners", static_cast<long long>(EventCenter::TotalListenerCount())},
            {"race_recipes", RaceContent::LoadedRecipeCount()},
            {"race_piece_kb", static_cast<long long>(RaceContent::HeldPieceBytes() / 1024)},
            {"meshes_held", RaceContent::HeldMeshCount()},
            {"road_textures", RoadMaterials::HeldTextureCount()}};
    };
}

std::string StartupSceneName() { return "Splash"; }
