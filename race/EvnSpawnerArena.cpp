/*
 * Lays the Arena course in one go and then trims it as the car moves on. Awake picks the road
 * surface and background from the speed-mode level and takes the first attach position from
 * `start`; OnTimeToAwake loads the composed course into `entityTracks` and calls ShowForest once
 * per piece and once more for the finish. Later ShowForest calls build nothing and only pass
 * control to UpdateTrackNode. The running `_forestCount` decides which of these a call does.
 */
#include "race/EvnSpawnerArena.h"

#include "core/tuning/ArenaManager.h"
#include "engine/core/GameObject.h"
#include "race/ArenaRoad.h"
#include "race/EntityTrack.h"
#include "race/LevelInfo.h"
#include "race/RaceSession.h"
#include "race/TrackUtils.h"

void EvnSpawnerArena::Awake() {
    if (!_arenaMgr) _arenaMgr = ArenaManager::GetMgr();
    level = TrackUtils::GetInstance().GetSpeedModeLevel();
    // Five levels in a row share a variant, and the variants repeat every 50 levels: level 37
    // gives 7, level 52 gives 10 % 10 = 0.
    const int variant = (level / 5) % 10;
    _ShowVariant(variant);
    _DrawMaterial();
    if (stateRoad) MaterialReplace(stateRoad.get(), false);
    if (aIStateRoad) MaterialReplace(aIStateRoad.get(), false);
    _ShowBackground(_DrawBackgroundSet(), variant);
    if (start) _curTrackOutputPos = start->position();
}

void EvnSpawnerArena::OnTimeToAwake() {
    if (session) session->SetGameType(GameType::Arena);
    LevelInfo::GetInstance().Init(GameType::Arena);
    // Must follow Init and come before _CourseLength, which counts the pieces in this member.
    entityTracks = LevelInfo::GetInstance().gameParam;
    const int n = _CourseLength();
    for (int i = 0; i < n + 1; ++i) {
        ShowForest();
        AddNTrackNode(_nextForest.get());
    }
}

void EvnSpawnerArena::ShowForest() {
    const int c = ++_forestCount;
    const int n = _CourseLength();
    // With 6 composed pieces, counts 1 to 6 lay entries 0 to 5, count 7 lays the finish, and from
    // 8 on a call only trims.
    if (c > n + 1) {
        UpdateTrackNode();
        return;
    }
    if (!_arenaMgr) return;
    engine::GameObject* piece = nullptr;
    if (c == n + 1) {
        piece = _Instantiate(_arenaMgr->forestsEndPrefab, isLowPhone && isLowPhone() ? 1 : 0);
        if (piece) {
            _attachPoints.push_back(_curTrackOutputPos);
            piece->SetLocalPosition(_curTrackOutputPos);
            // The finish plaza is a place on the course too: a car on it must not rank behind
            // the cars still on the pieces before it.
            _NumberRoad(piece);
        }
    } else {
        const EntityTrack& track = entityTracks.tracks()[static_cast<size_t>(c - 1)];
        piece = _CreateMap(track._orientation, track._level, track._index);
        if (piece) _Place(piece, track._orientation);
    }
    _nextForest = piece;
    if (piece) piece->SetActive(true);
}

void EvnSpawnerArena::UpdateTrackNode() {
    // Three live nodes become two; at two, nothing more is destroyed, so the road under the car
    // stays.
    if (static_cast<int>(_nTrackNodes.size()) <= LIVE_FLOOR) return;
    if (_nTrackNodes.front()) engine::GameObject::Destroy(_nTrackNodes.front().get());
    _nTrackNodes.erase(_nTrackNodes.begin());
}

engine::GameObject* EvnSpawnerArena::_CreateMap(int dir, int level, int forestIdx) {
    const bool hor = dir == 0;
    const ArenaManager& m = *_arenaMgr;
    const std::vector<ObjectTemplate>* list = nullptr;
    switch (level) {
        case EntityTrack::SPECIAL:
            list = hor ? &m.trackHorSpecial : &m.trackVerSpecial;
            break;
        case EntityTrack::FOR_END:
            list = &m.lastLongTracks;
            break;
        // SIMPLE, MIDDLE and HARD share one list per orientation here.
        default:
            list = hor ? &m.trackHorLevel : &m.trackVerLevel;
            break;
    }
    engine::GameObject* piece = _Instantiate(*list, forestIdx);
    if (!piece) return nullptr;
    MaterialReplace(piece, true);
    _NumberRoad(piece);
    return piece;
}

void EvnSpawnerArena::_NumberRoad(engine::GameObject* piece) {
    ArenaRoad* road = piece->GetComponent<ArenaRoad>();
    if (!road) return;
    // Numbering happens while the course is being laid, before any trimming, so destroyed pieces
    // can't shift the places.
    for (int p = 0; p < gameObject()->childCount(); ++p) {
        if (gameObject()->GetChild(p) == piece) {
            road->rankRoad = p + 1;
            return;
        }
    }
}
