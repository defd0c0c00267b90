#pragma once
#include <utility>
#include <vector>

#include "race/EntityTrack.h"

// The composed data of one race: its pieces, first piece first, the player's forward speed, the
// cars' turning rate and the weather flag. A plain record; its fields are also its JSON keys.
class EntityDataForGame {
public:
    EntityDataForGame() = default;
    EntityDataForGame(std::vector<EntityTrack> tracks, float speed, float carRotateSpeed,
                      bool weatherShow)
        : _tracks(std::move(tracks)),
          _speed(speed),
          _carRotateSpeed(carRotateSpeed),
          _weatherShow(weatherShow) {}

    const std::vector<EntityTrack>& tracks() const { return _tracks; }
    void SetTracks(std::vector<EntityTrack> value) { _tracks = std::move(value); }
    float speed() const { return _speed; }
    void SetSpeed(float value) { _speed = value; }
    float carRotateSpeed() const { return _carRotateSpeed; }
    void SetCarRotateSpeed(float value) { _carRotateSpeed = value; }
    bool weatherShow() const { return _weatherShow; }
    void SetWeatherShow(bool value) { _weatherShow = value; }

    bool operator==(const EntityDataForGame&) const = default;

    std::vector<EntityTrack> _tracks;
    float _speed = 0.0f;
    float _carRotateSpeed = 0.0f;
    bool _weatherShow = false;
};
