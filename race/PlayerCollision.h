#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class RaceSession;
class MusicController;

// On the car model: pickups, people, boost strips, gift boxes and the finish line, by the tag
// and then the name of what the car touches.
class PlayerCollision : public engine::Component {
    SKID_COMPONENT(PlayerCollision)
public:
    // The person type 0 to 9 from the last digit of a person object's name ("People3" is 2,
    // "People0" is 9, no digit is 0).
    static int GetPeopleTypeByName(const std::string& name);

    void Start() override;
    void OnTriggerEnter(engine::Collider* other) override;
    // The contact handler, by the other object.
    void HandleContact(engine::GameObject* other);

    // The race the car runs in, handed down by the race controller that builds the car's model.
    engine::Ref<RaceSession> session;

private:
    engine::Ref<MusicController> _musicCtrl;
};
