/*
 * Builds a whole Level course before the run and afterwards only removes pieces from its tail.
 * Awake chooses the look from the player's level; OnTimeToAwake has LevelInfo compose the course,
 * then calls ShowForest for each piece and for the closing one. `_forestCount` carries the
 * progress between calls: once it passes the closing piece, ShowForest turns into a call to
 * UpdateTrackNode. _CreateMap also reports the final long piece to the session.
 */
#include "race/EvnSpawnerLeveled.h"

#include "core/AnalyticsHelper.h"
#include "core/PlayerInfo.h"
#include "core/tuning/VarManager.h"
#include "engine/core/GameObject.h"
#include "race/EntityTrack.h"
#include "race/LevelInfo.h"
#include "race/RaceSession.h"
#include "race/TrackUtils.h"

void EvnSpawnerLeveled::Awake() {
    if (!_varMgr) _varMgr = VarManager::GetMgr();
    level = PlayerInfo::GetInstance().GetLevel();
    // The last digit of the level picks the variant, for the road here and the background below:
    // level 23 gives 3.
    _ShowVariant(level % 10);
    _DrawMaterial();
    if (stateRoad) MaterialReplace(stateRoad.get(), false);
    _ShowBackground(TrackUtils::GetInstance().bgLevelID, level % 10);
    AnalyticsHelper::AddAnalyticsTrackEvent("开始漂移_开始");
}

void EvnSpawnerLeveled::OnTimeToAwake() {
    // Init comes first, since the piece count below and the entries ShowForest reads both come
    // from LevelInfo.
    LevelInfo::GetInstance().Init(GameType::Level);
    const int n = LevelInfo::GetInstance().GetForestNum();
    for (int i = 0; i < n + 1; ++i) {
        ShowForest();
        AddNTrackNode(_nextForest.get());
    }
}

void EvnSpawnerLeveled::ShowForest() {
    const int c = ++_forestCount;
    const int n = LevelInfo::GetInstance().GetForestNum();
    // With 10 pieces, counts 1 to 10 use entries 0 to 9, count 11 places the closing piece, and 12
    // onwards trims one old piece per call.
    if (c > n + 1) {
        UpdateTrackNode();
        return;
    }
    if (!_varMgr) return;
    engine::GameObject* piece = nullptr;
    if (c == n + 1) {
        piece = _Instantiate(_varMgr->forestsEndPrefab, isLowPhone && isLowPhone() ? 1 : 0);
        if (piece) {
            // The closing piece doesn't go through _Place, so its corner is recorded and its
            // position set here.
            _attachPoints.push_back(_curTrackOutputPos);
            piece->SetLocalPosition(_curTrackOutputPos);
        }
    } else {
        const EntityTrack& track =
            LevelInfo::GetInstance().GetMapInfo()[static_cast<size_t>(c - 1)];
        piece = _CreateMap(track._orientation, track._level, track._index);
        if (piece) _Place(piece, track._orientation);
    }
    _nextForest = piece;
    if (piece) piece->SetActive(true);
}

void EvnSpawnerLeveled::UpdateTrackNode() {
    // Four live nodes become three; with three or fewer the call does nothing.
    if (static_cast<int>(_nTrackNodes.size()) <= LIVE_FLOOR) return;
    if (_nTrackNodes.front()) engine::GameObject::Destroy(_nTrackNodes.front().get());
    _nTrackNodes.erase(_nTrackNodes.begin());
}

engine::GameObject* EvnSpawnerLeveled::_CreateMap(int dir, int level, int forestIdx) {
    const bool hor = dir == 0;
    const VarManager& m = *_varMgr;
    const std::vector<ObjectTemplate>* list = nullptr;
    bool lastLong = false;
    switch (level) {
        case EntityTrack::SIMPLE:
            list = hor ? &m.trackHorLevel1 : &m.trackVerLevel1;
            break;
        case EntityTrack::HARD:
            list = hor ? &m.trackHorLevel3 : &m.trackVerLevel3;
            break;
        case EntityTrack::SPECIAL:
            list = hor ? &m.trackHorSpecial : &m.trackVerSpecial;
            break;
        case EntityTrack::FOR_END:
            list = &m.lastLongTracks;
            lastLong = true;
            break;
        // MIDDLE lands here, as does a level value without a case of its own.
        default:
            list = hor ? &m.trackHorLevel2 : &m.trackVerLevel2;
            break;
    }
    engine::GameObject* piece = _Instantiate(*list, forestIdx);
    if (!piece) return nullptr;
    MaterialReplace(piece, true);
    if (lastLong) {
        // The tutorial knows the final long piece by this name; the progress bar measures to it.
        piece->SetName("lastLongTracks");
        // The session keeps the piece's exit as the end of the measured distance.
        if (session) session->SetLastLongPos(piece->Find("OutPos"));
    }
    return piece;
}
