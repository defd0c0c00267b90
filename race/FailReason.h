#pragma once

// Why a race ended on the failure screen, so that the screen can say it.
enum class FailReason {
    HitObstacle = 0,    // a wall or a road block
    FellOff = 1,        // the car left the road at a corner and fell
    FinishedBehind = 2  // an Arena finish behind at least one rival
};
