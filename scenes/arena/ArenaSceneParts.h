#pragma once

// Waits for the tuning assets a race scene needs (the boot's background loads may still run when
// a race scene is opened straight away) and loads the Arena's track pieces.
void EnsureArenaTuningLoaded();
