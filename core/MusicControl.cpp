/*
 * Plays and stops the menu's effect sounds. Each play goes through _Play, which checks the shared
 * MenuSoundOn switch and skips a source that is not set. RegisterMethods exposes the same methods
 * by name, so a renamed method needs its string kept for callers that use it.
 */
#include "core/MusicControl.h"

#include "engine/audio/AudioSource.h"

void MusicControl::_Play(const engine::Ref<engine::AudioSource>& source) {
    if (MenuSoundOn && source) source->Play();
}

void MusicControl::PlayButtonClick() { _Play(buttonClick); }
void MusicControl::PlayBuy() { _Play(buy); }
void MusicControl::SyntheticVehicle() { _Play(syntheticVehicle); }
void MusicControl::DeleteCar() { _Play(deleteCar); }
void MusicControl::GetReward() { _Play(turntable); }
void MusicControl::GetUnlockCar() {
    _Play(celebrate);
    _Play(unlockCar);
}
// Stops both sources that GetUnlockCar starts, without asking the switch, so sounds begun before
// it was turned off still end.
void MusicControl::StopUnlockCar() {
    if (celebrate) celebrate->Stop();
    if (unlockCar) unlockCar->Stop();
}
void MusicControl::GainGold() { _Play(gainGold); }
void MusicControl::GainDiamond() { _Play(gainDiamond); }

void MusicControl::RegisterMethods(engine::Methods& methods) {
    methods.Add("PlayButtonClick", [this] { PlayButtonClick(); });
    methods.Add("PlayBuy", [this] { PlayBuy(); });
    methods.Add("SyntheticVehicle", [this] { SyntheticVehicle(); });
    methods.Add("DeleteCar", [this] { DeleteCar(); });
    methods.Add("GetReward", [this] { GetReward(); });
    methods.Add("GetUnlockCar", [this] { GetUnlockCar(); });
    methods.Add("StopUnlockCar", [this] { StopUnlockCar(); });
    methods.Add("GainGold", [this] { GainGold(); });
    methods.Add("GainDiamond", [this] { GainDiamond(); });
}
