#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class IMenuHub;

// The rating popup "RatingRoot": first asks whether the player likes the game ("Confirm"), then
// offers the store page ("Rating"). Only going to rate stops it from being offered again.
class Rating : public engine::Component {
    SKID_COMPONENT(Rating)
public:
    // Settings-store key: 1 once the player went to rate.
    static constexpr const char* KEY_RATING = "Rating";

    void Start() override;
    void OnEnable() override;
    void RegisterMethods(engine::Methods& methods) override;
    void Close();
    void ConfirmNo();
    void ConfirmYes();
    void RatingRefuse();
    void RatingRate();

private:
    void _Bind(const char* path, void (Rating::*handler)());
    void _ShowStep(bool confirm);
    engine::Ref<IMenuHub> _updateMainMenu;
};
