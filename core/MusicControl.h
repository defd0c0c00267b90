#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
}

// The main menu's effect sounds, one source each. Every one plays only while the menu's sound
// switch (UpdateMainMenu::PlaySound, kept here so the sound layer can read it) is on.
class MusicControl : public engine::Component {
    SKID_COMPONENT(MusicControl)
public:
    // The stored sound switch as the menu last read it.
    static inline bool MenuSoundOn = true;

    engine::Ref<engine::AudioSource> buttonClick, buy, syntheticVehicle, deleteCar, turntable,
        unlockCar, celebrate, gainGold, gainDiamond;

    void PlayButtonClick();
    void PlayBuy();
    void SyntheticVehicle();
    void DeleteCar();
    void GetReward();
    void GetUnlockCar();
    void StopUnlockCar();
    void GainGold();
    void GainDiamond();

    void RegisterMethods(engine::Methods& methods) override;

private:
    static void _Play(const engine::Ref<engine::AudioSource>& source);
};
