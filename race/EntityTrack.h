#pragma once

// One piece of a composed course: which template of which difficulty list, laid in which
// orientation. A plain record; its fields are also its JSON keys.
class EntityTrack {
public:
    // Orientations: consecutive pieces alternate, so every junction is a corner.
    static constexpr int ORI_HOR = 0;
    static constexpr int ORI_VER = 1;
    // Difficulty pools. FOR_END marks the final long piece of a course.
    static constexpr int SIMPLE = 0;
    static constexpr int MIDDLE = 1;
    static constexpr int HARD = 2;
    static constexpr int SPECIAL = 3;
    static constexpr int FOR_END = 4;

    EntityTrack() = default;
    // The orientation starts horizontal; the composer sets it from the piece's position.
    EntityTrack(int index, int level) : _index(index), _level(level) {}

    int index() const { return _index; }
    void SetIndex(int value) { _index = value; }
    int orientation() const { return _orientation; }
    void SetOrientation(int value) { _orientation = value; }
    int level() const { return _level; }
    void SetLevel(int value) { _level = value; }

    EntityTrack Clone() const { return *this; }

    bool operator==(const EntityTrack&) const = default;

    int _index = 0;
    int _orientation = ORI_HOR;
    int _level = SIMPLE;
};
