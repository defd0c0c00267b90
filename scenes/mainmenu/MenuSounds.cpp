/*
 * Loads the menu's sound effects and shares their player through the context, the hub and the
 * menu, so ctx.root, ctx.hub and ctx.menu must be set before it runs.
 */
#include "core/MusicControl.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "lot/MainMenu.h"
#include "lot/UpdateMainMenu.h"
#include "scenes/mainmenu/MainMenuPages.h"

// The menu's sound player "musicControl": one audio source per effect, each on a child named
// after its field.
void BuildMenuSounds(MenuContext& ctx) {
    auto* object = engine::GameObject::Create("musicControl", ctx.root);
    auto* music = object->AddComponent<MusicControl>();
    // Makes a child of the player, puts an audio source on it and gives it the clip under
    // "Sound/", so "buy" loads "Sound/buy". Child name and clip name are separate arguments, so a
    // clip can change without renaming the object.
    auto source = [object](const char* name, const char* clip) {
        auto* s = engine::GameObject::Create(name, object)->AddComponent<engine::AudioSource>();
        s->clip = engine::Resources::LoadAudioClip(std::string("Sound/") + clip);
        return s;
    };
    music->buttonClick = source("buttonClick", "buttonClick");
    music->buy = source("buy", "buy");
    music->syntheticVehicle = source("syntheticVehicle", "syntheticVehicle");
    music->deleteCar = source("deleteCar", "deleteCar");
    music->turntable = source("turntable", "turntable");
    music->unlockCar = source("unlockCar", "unlockCar");
    music->celebrate = source("celebrate", "celebrate");
    music->gainGold = source("gainGold", "gainGold");
    music->gainDiamond = source("gainDiamond", "gainDiamond");
    ctx.music = music;
    ctx.hub->musicControl = music;
    ctx.menu->musicControl = music;
}
