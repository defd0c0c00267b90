#pragma once

// Brings a database written by an older version of the game to the current one, step by step,
// driven by PLAYER.DB_VERSION, all steps and the version write in one transaction. The start-up
// checks run it once per process, before anything else reads the database; the version written
// at the end is what keeps the steps from running twice.
class DBMerge {
public:
    void MergeDB();

private:
    void Update1To2();  // two coin track pieces
    void Update2To3();  // clears the cached level composition
    void Update3To4();  // cars of levels 31 to 39
    void Update4To5();  // the coin balance moves to the settings store
    void Update5To6();  // earning cards and the income bonus made consistent
};
