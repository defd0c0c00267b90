#pragma once
// How far a tap may miss its moment and still get the car through a track piece: one corner's
// tap is moved late or early by a fixed time while every other corner is tapped at the
// autopilot's moment, and the car either clears the piece or crashes (a wall, a block, the void).
// The window tool prints these figures for every piece; the playability test holds them to a
// floor. The caller sets up the data folder and registers the race and Arena scenes.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "data/DBPlayer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "race/EndlessMapInfo.h"
#include "race/EntityDataForGame.h"
#include "race/EntityTrack.h"
#include "race/GameController.h"
#include "race/Player.h"
#include "race/RaceAutopilot.h"
#include "race/Tags.h"
#include "race/TrackSpawner.h"
#include "race/TrackUtils.h"

namespace tapwindow {

enum class Mode { Level, Endless, Arena };

inline const char* ModeName(Mode m) {
    return m == Mode::Level ? "Level" : m == Mode::Endless ? "Endless" : "Arena";
}

struct Piece {
    int level = EntityTrack::SIMPLE;  // the pool (Arena: SIMPLE, SPECIAL or FOR_END)
    int index = 0;
    int orientation = 0;  // 0 horizontal, 1 vertical (long pieces are always 1)
};

struct Trial {
    bool cleared = false;
    std::string where;  // where the car crashed, when it did
};

namespace detail {

inline TrackSpawner* Spawner() {
    engine::GameObject* env = engine::GameObject::FindWithTag(Tags::ENV_CONTAINER);
    return env ? env->GetComponent<TrackSpawner>() : nullptr;
}

inline void StepSeconds(float s) { engine::Engine::Step(static_cast<int>(s * 120.0f + 0.5f)); }

// The countdown runs out and the car drives.
inline bool LoadAndStart(int scene) {
    if (!engine::SceneManager::LoadScene(scene)) return false;
    engine::Engine::Step(1);
    GameController* ctrl = GameController::Find();
    if (!ctrl) return false;
    if (ctrl->popList.teaching && ctrl->popList.teaching->activeSelf()) {
        ctrl->popList.teaching->SetActive(false);
        ctrl->ShowPop("Ready");
    }
    StepSeconds(3.05f);
    return true;
}

inline EntityTrack Track(int level, int index, int orientation) {
    EntityTrack t(index, level);
    t._orientation = orientation;
    return t;
}

}  // namespace detail

// One race in which the corner into `piece` is tapped `delay` seconds late (early if negative).
// The course is the mode's own kind of course with ordinary fillers around the piece.
inline Trial Drive(Mode mode, const Piece& piece, float speed, float delay) {
    using detail::Track;
    engine::Time::SetTimeScale(1.0f);  // a crash before this race paused the game
    Player::SetAutopilot(true);
    RaceAutopilot::ClearHuman();
    const float turning = TrackUtils::GetInstance().GetCarRotateSpeed();
    const bool longPiece = piece.level == EntityTrack::FOR_END;
    const int orientation = longPiece ? 1 : piece.orientation;
    size_t position = 0;
    Trial trial;
    if (mode == Mode::Level) {
        // [filler, (filler,) piece, filler]: a closing piece follows the last one.
        std::vector<EntityTrack> tracks = {Track(EntityTrack::SIMPLE, 4, 0)};
        if (orientation == 0) tracks.push_back(Track(EntityTrack::SIMPLE, 4, 1));
        position = tracks.size();
        tracks.push_back(Track(piece.level, piece.index, orientation));
        if (!longPiece) tracks.push_back(Track(EntityTrack::SIMPLE, 4, 1 - orientation));
        DBPlayer::GetInstance().UpdateLevel(2);
        DBPlayer::GetInstance().UpdateMapSort(
            TrackUtils::EntityToJson(EntityDataForGame(tracks, speed, turning, false)));
        if (!detail::LoadAndStart(1)) return {false, "the Level race did not load"};
    } else if (mode == Mode::Arena) {
        // The Arena's own order: speed, speed, special, special, speed, end.
        std::vector<EntityTrack> tracks = {
            Track(EntityTrack::SIMPLE, 0, 0),  Track(EntityTrack::SIMPLE, 1, 1),
            Track(EntityTrack::SPECIAL, 0, 0), Track(EntityTrack::SPECIAL, 0, 1),
            Track(EntityTrack::SIMPLE, 2, 0),  Track(EntityTrack::FOR_END, 0, 1)};
        if (longPiece)
            position = 5;
        else if (piece.level == EntityTrack::SPECIAL)
            position = orientation == 0 ? 2 : 3;
        else
            position = orientation == 0 ? 4 : 1;
        tracks[position] = Track(piece.level, piece.index, orientation);
        TrackUtils::GetInstance().SaveSpeedModeMap(
            EntityDataForGame(tracks, speed, turning, false));
        if (!detail::LoadAndStart(3)) return {false, "the Arena race did not load"};
    } else {
        EndlessMapInfo::GetInstance().ResetMapInfo();
        if (!detail::LoadAndStart(2)) return {false, "the Endless run did not load"};
        TrackSpawner* spawner = detail::Spawner();
        if (!spawner) return {false, "no track builder"};
        // The pieces built from here on are ours: (filler,) piece, fillers.
        position = spawner->AttachPointCount();
        std::vector<EntityTrack> next;
        if (static_cast<int>(position % 2) != orientation) {
            next.push_back(Track(EntityTrack::SIMPLE, 4, static_cast<int>(position % 2)));
            ++position;
        }
        next.push_back(Track(piece.level, piece.index, orientation));
        for (int i = 1; i <= 6; ++i)
            next.push_back(Track(EntityTrack::SIMPLE, 4, (orientation + i) % 2));
        EndlessMapInfo::GetInstance().mapsCache = next;
        if (engine::GameObject* car = engine::GameObject::FindWithTag(Tags::PLAYER))
            if (Player* p = car->GetComponent<Player>()) p->SetEndlessSpeed(speed);
    }
    engine::GameObject* car = engine::GameObject::FindWithTag(Tags::PLAYER);
    RaceAutopilot* pilot = car ? car->GetComponent<RaceAutopilot>() : nullptr;
    TrackSpawner* spawner = detail::Spawner();
    GameController* ctrl = GameController::Find();
    if (!pilot || !spawner || !ctrl) return {false, "no car or builder"};
    // Piece k is entered through corner k; its exit is corner k + 1.
    const bool leavesTowardsZ = (position + 1) % 2 == 1;
    for (int t = 0; t < 120 * 90; ++t) {
        pilot->tapDelay = static_cast<size_t>(pilot->taps()) == position ? delay : 0.0f;
        engine::Engine::Step(1);
        const glm::vec3 p = car->position();
        if (std::getenv("TAPWINDOW_TRACE") && t % std::atoi(std::getenv("TAPWINDOW_TRACE")) == 0)
            std::fprintf(stderr, "t=%d pos=%.1f,%.1f taps=%d state=%d corners=%zu\n", t, p.x, p.z,
                         pilot->taps(), static_cast<int>(ctrl->GetGameState()),
                         spawner->AttachPointCount());
        glm::vec3 exitCorner;
        if (spawner->AttachPoint(position + 1, exitCorner)) {
            const float beyond = leavesTowardsZ ? p.z - exitCorner.z : exitCorner.x - p.x;
            const float aside = leavesTowardsZ ? p.x - exitCorner.x : p.z - exitCorner.z;
            // On the next piece's road, not past the corner along the old heading or falling.
            if (beyond > 12.0f && std::fabs(aside) < 6.0f && p.y > exitCorner.y - 0.5f) {
                trial.cleared = true;
                break;
            }
        }
        if (ctrl->GetGameState() == GameState::Suc) {
            trial.cleared = true;
            break;
        }
        if (ctrl->GetGameState() != GameState::Playing) {
            glm::vec3 entry(0.0f);
            spawner->AttachPoint(position, entry);
            const glm::vec3 local = p - entry;
            const bool horizontal = position % 2 == 0;
            std::ostringstream out;
            out << "crash " << (horizontal ? -local.x : local.z) << " along, "
                << (horizontal ? local.z : -local.x) << " across";
            trial.where = out.str();
            break;
        }
    }
    engine::SceneManager::UnloadAll();
    return trial;
}

struct Window {
    int earlyMs = 0;  // the earliest tap that still clears, ms before the moment
    int lateMs = 0;   // the latest, ms after it
    bool clearsOnTime = false;
    std::string earlyCrash, lateCrash;  // what the first failing tap on each side hit
    int Smaller() const { return std::min(earlyMs, lateMs); }
};

// The widest range of tap offsets around the moment that clears the piece, in steps of `stepMs`
// up to `capMs` each way: coarse steps find the first failure, halving steps place it.
inline Window Measure(Mode mode, const Piece& piece, float speed, int capMs = 400,
                      int stepMs = 10) {
    Window w;
    Trial onTime = Drive(mode, piece, speed, 0.0f);
    w.clearsOnTime = onTime.cleared;
    if (!onTime.cleared) {
        w.earlyCrash = w.lateCrash = onTime.where;
        return w;
    }
    for (int side : {-1, 1}) {
        int good = 0;
        int bad = -1;
        std::string crash;
        for (int ms = 4 * stepMs; ms <= capMs + 4 * stepMs - 1; ms += 4 * stepMs) {
            const int at = std::min(ms, capMs);
            Trial t = Drive(mode, piece, speed, side * at / 1000.0f);
            if (!t.cleared) {
                bad = at;
                crash = t.where;
                break;
            }
            good = at;
            if (at == capMs) break;
        }
        while (bad > 0 && bad - good > stepMs) {
            const int mid = (good + bad) / 2 / stepMs * stepMs;
            if (mid <= good) break;
            Trial t = Drive(mode, piece, speed, side * mid / 1000.0f);
            if (t.cleared) {
                good = mid;
            } else {
                bad = mid;
                crash = t.where;
            }
        }
        (side < 0 ? w.earlyMs : w.lateMs) = good;
        (side < 0 ? w.earlyCrash : w.lateCrash) = crash;
    }
    return w;
}

}  // namespace tapwindow
