#pragma once

// Where a race stands.
enum class GameState : int {
    Playing = 0,
    Shock = 1,  // crashed, a revive is offered
    End = 2,    // the run is over without success
    Suc = 3,    // the finish line was reached
};
