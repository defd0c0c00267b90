#pragma once
#include "race/TrackSpawner.h"

// The Level-mode track builder: lays the whole course out at the start (the composed pieces and
// the closing piece) and destroys passed pieces down to a floor of three.
class EvnSpawnerLeveled : public TrackSpawner {
    SKID_COMPONENT(EvnSpawnerLeveled)
public:
    static constexpr int LIVE_FLOOR = 3;

    void Awake() override;
    void OnTimeToAwake() override;
    void ShowForest() override;
    void UpdateTrackNode();

    // Instantiates template `forestIdx` of the list chosen by difficulty and orientation.
    engine::GameObject* _CreateMap(int dir, int level, int forestIdx);
};
