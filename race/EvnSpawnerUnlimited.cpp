/*
 * Keeps a sliding window of road for an endless run. OnTimeToAwake fetches a batch and lays the
 * first `_nTrackLen` pieces; after that each ShowForest call takes one more piece from
 * EndlessMapInfo, places it and lets UpdateTrackNode swap it for the oldest live one. There is no
 * closing piece.
 */
#include "race/EvnSpawnerUnlimited.h"

#include "core/tuning/VarManager.h"
#include "engine/core/GameObject.h"
#include "race/EndlessMapInfo.h"
#include "race/RaceSession.h"

void EvnSpawnerUnlimited::Awake() {
    if (!_varMgr) _varMgr = VarManager::GetMgr();
    _DrawMaterial();
    if (stateRoad) MaterialReplace(stateRoad.get(), false);
    _ShowBackground(_DrawBackgroundSet(), 0);
}

void EvnSpawnerUnlimited::OnTimeToAwake() {
    if (session) session->SetGameType(GameType::Unlimited);
    // Must run before the first ShowForest; it also drops pieces left over from an earlier run.
    EndlessMapInfo::GetInstance().GetMaps();
    for (int i = 0; i < _nTrackLen; ++i) {
        ShowForest();
        AddNTrackNode(_nextForest.get());
    }
}

void EvnSpawnerUnlimited::ShowForest() {
    ++_forestCount;
    EndlessMapInfo::GetInstance().HideWeather();
    _tempEntityMap = EndlessMapInfo::GetInstance().GetOneMap();
    engine::GameObject* piece =
        _CreateMap(_tempEntityMap._orientation, _tempEntityMap._level, _tempEntityMap._index);
    _nextForest = piece;
    // Without a piece the window isn't moved, so no old road is destroyed without a replacement.
    if (!piece) return;
    _Place(piece, _tempEntityMap._orientation);
    // The first seven pieces are added to the live list by OnTimeToAwake; from the eighth on, this
    // call does it.
    if (_forestCount > _nTrackLen) UpdateTrackNode(piece);
    piece->SetActive(true);
}

void EvnSpawnerUnlimited::UpdateTrackNode(engine::GameObject* piece) {
    if (!_nTrackNodes.empty()) {
        if (_nTrackNodes.front()) engine::GameObject::Destroy(_nTrackNodes.front().get());
        _nTrackNodes.erase(_nTrackNodes.begin());
    }
    _nTrackNodes.emplace_back(piece);
    // Forget corners far behind: the autopilot only looks ahead.
    if (_attachPoints.size() > 64) {
        // At 65 corners the oldest 32 go and 33 stay. `_attachBase` grows by the same 32, so base
        // plus index still names the same corner.
        _attachPoints.erase(_attachPoints.begin(), _attachPoints.begin() + 32);
        _attachBase += 32;
    }
}

engine::GameObject* EvnSpawnerUnlimited::_CreateMap(int dir, int level, int forestIdx) {
    if (!_varMgr) return nullptr;
    const bool hor = dir == 0;
    const VarManager& m = *_varMgr;
    const std::vector<ObjectTemplate>* list = nullptr;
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
        default:
            list = hor ? &m.trackHorLevel2 : &m.trackVerLevel2;
            break;
    }
    engine::GameObject* piece = _Instantiate(*list, forestIdx);
    if (!piece) return nullptr;
    // `count` starts at 1, so the 20th piece makes it 21 and draws a new surface, then the 40th,
    // and so on.
    if (++count % 20 == 1) _DrawMaterial();
    MaterialReplace(piece, false);
    return piece;
}
