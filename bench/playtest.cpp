// The playtest table: seeded races played by the automation driver's modelled player
// (`autopilot human SD`) at several timing errors, in Level races of several levels, Arena races
// of several Arena levels and Endless runs. Level races take the two revive offers (a video is
// always loaded and watched); Arena races have none; an Endless run ends at its first crash.
//
//   playtest [RACES] [SD...]   RACES seeded races per cell (default 5), SDs in ms
//                              (default 0 30 60 120 400)
//
// Prints one line per cell: wins out of RACES (Endless: the median distance in metres), and the
// people rescued and revives used per race.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/ScriptRunner.h"
#include "bench/RaceBenchSetup.h"
#include "core/PlatformSide.h"
#include "data/DBPlayer.h"
#include "engine/automation/Script.h"
#include "engine/core/AppPaths.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/storage/SettingsStore.h"
#include "race/EndlessMapInfo.h"
#include "race/GameController.h"
#include "race/RaceAutopilot.h"
#include "race/Tags.h"
#include "race/TrackUtils.h"
#include "scenes/arena/ArenaScenes.h"

namespace {

// A phone side with a rewarded video always loaded (when `videos`) that is watched at once.
class PlaytestSide : public PlatformSide {
public:
    bool videos = true;
    bool isRewardedVideoLoaded() override { return videos; }
    void showRewardedVideo(engine::GameObject* callbackObject) override {
        if (callbackObject) callbackObject->SendMessage("HandleRewardedAdClosed", std::string("0"));
    }
    bool isInterstitialLoaded() override { return false; }
    void showInterstitial(engine::GameObject*) override {}
    void showNative(int) override {}
    void destroyNative() override {}
    void share(const std::string&) override {}
    bool lowPhone() override { return false; }
    void openStorePage() override {}
    void showLeaderboards() override {}
    void showAchievements() override {}
};

enum class Kind { Level, Arena, Endless };

struct Outcome {
    bool won = false;
    float metres = 0.0f;
    int people = 0;
    int revives = 0;
};

Outcome Play(Kind kind, int level, double sd, uint32_t seed, PlaytestSide& side) {
    engine::Time::SetTimeScale(1.0f);
    engine::Input::Reset();
    side.videos = kind == Kind::Level;
    engine::Random::Seed(seed);
    int scene = 1;
    if (kind == Kind::Level) {
        DBPlayer::GetInstance().UpdateLevel(level);
        DBPlayer::GetInstance().UpdateMapSort();
    } else if (kind == Kind::Arena) {
        engine::SettingsStore::Instance().SetInt("speed_mode_level", level);
        TrackUtils::GetInstance().ClearSpeedModeMap();
        scene = 3;
    } else {
        EndlessMapInfo::GetInstance().ResetMapInfo();
        scene = 2;
    }
    const std::string text =
        "seed " + std::to_string(seed) + "\nautopilot human " + std::to_string(sd) + "\n";
    ScriptRunner runner(engine::automation::ParseScript(text), "playtest", {});
    engine::SceneManager::LoadScene(scene);
    Outcome out;
    glm::vec3 start(0.0f);
    bool started = false;
    // Ten minutes of racing at most (an Endless run without a crash is cut there).
    for (int t = 0; t < 120 * 600; ++t) {
        runner.BeforeTick();
        engine::Engine::Tick();
        GameController* ctrl = GameController::Find();
        engine::GameObject* car = engine::GameObject::FindWithTag(Tags::PLAYER);
        if (!ctrl || !car) continue;
        // The how-to-play pop of a first race: the player reads it and goes on.
        if (ctrl->popList.teaching && ctrl->popList.teaching->activeSelf()) {
            ctrl->popList.teaching->SetActive(false);
            ctrl->ShowPop("Ready");
        }
        if (!started && ctrl->GetGameState() == GameState::Playing) {
            start = car->position();
            started = true;
        }
        const GameState state = ctrl->GetGameState();
        if (state == GameState::Suc || state == GameState::End) {
            out.won = state == GameState::Suc && kind != Kind::Endless;
            out.people = ctrl->GetRescuedPeopleNum();
            out.revives = GameController::REVIVES_PER_LEVEL_RACE - ctrl->GetRecoverTimes();
            const glm::vec3 at = car->position();
            out.metres = (at.z - start.z) + (start.x - at.x);
            break;
        }
    }
    if (started && out.metres == 0.0f) {  // still going when the time ran out
        if (engine::GameObject* car = engine::GameObject::FindWithTag(Tags::PLAYER))
            out.metres = (car->position().z - start.z) + (start.x - car->position().x);
        if (GameController* ctrl = GameController::Find()) out.people = ctrl->GetRescuedPeopleNum();
    }
    engine::SceneManager::UnloadAll();
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    UseBenchFolders("playtest");
    // Another build's assets, to play the pieces of another version.
    if (const char* assets = std::getenv("SKIDLOT_BENCH_ASSETS"))
        engine::AppPaths::SetAssetsDir(assets);
    engine::Screen::SetSize(540, 960);
    InstallRaceGame();
    RegisterArenaScenes();
    auto side = std::make_shared<PlaytestSide>();
    PlatformSide::Install(side);
    engine::SettingsStore::Instance().SetInt("first", 1);
    const int races = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    std::vector<double> sds;
    for (int i = 2; i < argc; ++i) sds.push_back(std::atof(argv[i]));
    if (sds.empty()) sds = {0, 30, 60, 120, 400};
    struct Cell {
        Kind kind;
        int level;
        const char* name;
    } cells[] = {{Kind::Level, 1, "Level 1"},     {Kind::Level, 2, "Level 2"},
                 {Kind::Level, 10, "Level 10"},   {Kind::Level, 50, "Level 50"},
                 {Kind::Level, 100, "Level 100"}, {Kind::Arena, 1, "Arena 1"},
                 {Kind::Arena, 10, "Arena 10"},   {Kind::Arena, 30, "Arena 30"},
                 {Kind::Endless, 0, "Endless"}};
    std::printf("sd_ms\tcell\tresult\tpeople_per_race\trevives_per_race\n");
    for (double sd : sds) {
        for (const Cell& cell : cells) {
            int wins = 0, people = 0, revives = 0;
            std::vector<float> metres;
            for (int r = 0; r < races; ++r) {
                const Outcome o = Play(cell.kind, cell.level, sd, 1000u + 17u * r, *side);
                wins += o.won;
                people += o.people;
                revives += o.revives;
                metres.push_back(o.metres);
            }
            std::sort(metres.begin(), metres.end());
            char result[64];
            if (cell.kind == Kind::Endless)
                std::snprintf(result, sizeof result, "median %.0f m", metres[metres.size() / 2]);
            else
                std::snprintf(result, sizeof result, "%d/%d won", wins, races);
            std::printf("%.0f\t%s\t%s\t%.1f\t%.1f\n", sd, cell.name, result,
                        static_cast<double>(people) / races,
                        cell.kind == Kind::Level ? static_cast<double>(revives) / races : 0.0);
            std::fflush(stdout);
        }
    }
    return 0;
}
