#pragma once
#include "race/EntityTrack.h"
#include "race/TrackSpawner.h"

// The Endless-mode track builder: keeps seven live pieces, making the next one and destroying the
// oldest each time the car passes a piece. The road surface changes every twentieth piece.
class EvnSpawnerUnlimited : public TrackSpawner {
    SKID_COMPONENT(EvnSpawnerUnlimited)
public:
    int _nTrackLen = 7;
    int count = 1;
    EntityTrack _tempEntityMap;

    void Awake() override;
    void OnTimeToAwake() override;
    void ShowForest() override;
    void UpdateTrackNode(engine::GameObject* piece);
    int GetActiveForestCount() const { return _nTrackLen; }

    engine::GameObject* _CreateMap(int dir, int level, int forestIdx);
};
