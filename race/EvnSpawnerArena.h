#pragma once
#include "race/EntityDataForGame.h"
#include "race/TrackSpawner.h"

class ArenaManager;

// The Arena track builder: lays the short course of the speed-mode level out at the start, from
// the `start` point on, numbers each piece's place along the course (`ArenaRoad.rankRoad`) and
// destroys passed pieces down to a floor of two.
class EvnSpawnerArena : public TrackSpawner {
    SKID_COMPONENT(EvnSpawnerArena)
public:
    static constexpr int LIVE_FLOOR = 2;

    // The rivals' starting road, which wears the race's road surface too.
    engine::Ref<engine::GameObject> aIStateRoad;
    // Where the first piece is attached.
    engine::Ref<engine::GameObject> start;
    ArenaManager* _arenaMgr = nullptr;
    EntityDataForGame entityTracks;

    void Awake() override;
    void OnTimeToAwake() override;
    void ShowForest() override;
    void UpdateTrackNode();

    // Instantiates template `forestIdx` of the list chosen by difficulty and orientation.
    engine::GameObject* _CreateMap(int dir, int level, int forestIdx);

private:
    int _CourseLength() const { return static_cast<int>(entityTracks.tracks().size()); }
    // The 1-based place of `piece` among the builder's children.
    void _NumberRoad(engine::GameObject* piece);
};
