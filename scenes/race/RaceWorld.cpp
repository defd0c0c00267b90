#include <glm/gtc/quaternion.hpp>

#include "core/AdManager.h"
#include "core/tuning/VarManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/physics/CharacterController.h"
#include "engine/resources/Resources.h"
#include "engine/world/Camera.h"
#include "engine/world/CameraBrain.h"
#include "engine/world/Light.h"
#include "engine/world/ParticleSystem3D.h"
#include "engine/world/VirtualCamera.h"
#include "engine/world/WorldSceneData.h"
#include "race/CameraKaiChangDongHua.h"
#include "race/DriftJudge.h"
#include "race/EvnSpawnerLeveled.h"
#include "race/EvnSpawnerUnlimited.h"
#include "race/FallCue.h"
#include "race/FollowPlayer.h"
#include "race/GameController.h"
#include "race/MusicController.h"
#include "race/Player.h"
#include "race/PlayerSoul.h"
#include "race/RaceAutopilot.h"
#include "race/SpeedFieldOfView.h"
#include "race/Tags.h"
#include "race/TyreMarks.h"
#include "race/content/CarModels.h"
#include "race/content/RaceContent.h"
#include "scenes/race/RaceSceneParts.h"

namespace {

constexpr glm::vec3 kHorizon{0.80f, 0.88f, 0.96f};
// The start road runs along +z and ends at the origin, where the first piece is attached.
constexpr glm::vec3 kStartRoadAt{0.0f, 0.0f, -40.0f};
constexpr glm::vec3 kCarStart{0.0f, 0.02f, -28.0f};
// The follow shot looks along the course's diagonal (towards -x and +z), from behind and above,
// at a point ahead of the car, so the car sits low in the picture and the next corner shows
// in good time.
constexpr glm::vec3 kFollowOffset{12.5f, 21.0f, -12.5f};
constexpr glm::vec3 kFollowLookAhead{-5.0f, 0.0f, 5.0f};
constexpr float kFollowFieldOfView = 52.0f;

glm::quat lookRotation(const glm::vec3& from, const glm::vec3& to) {
    return glm::quatLookAtLH(glm::normalize(to - from), glm::vec3(0, 1, 0));
}

// An effect that only bursts when told (Emit), from wherever it is moved to.
engine::ParticleSystem3D* oneShotEffect(const char* name, engine::ParticleSystem3D::Preset preset,
                                        glm::vec4 tint) {
    engine::GameObject* o = engine::GameObject::Create(name);
    auto* ps = o->AddComponent<engine::ParticleSystem3D>(preset);
    ps->settings.looping = false;
    ps->settings.playOnAwake = false;
    ps->settings.rateOverTime = 0.0f;
    ps->settings.startColorA *= tint;
    ps->settings.startColorB *= tint;
    return ps;
}

}  // namespace

void BuildRaceWorld(RaceSceneParts& parts) {
    // Pieces and backgrounds of earlier races that this one does not show are let go (the strips
    // of them the menu's track choice shows stay: they cost a few rows each).
    RaceContent::BeginRace();
    engine::Resources::UnloadUnusedSprites("AndroidTextureBG/", [](const std::string& path) {
        return path.find("#rows") != std::string::npos;
    });
    engine::RenderSettings& fog = engine::RenderSettings::Current();
    fog.fog = true;
    fog.fogColor = kHorizon;
    fog.fogStartDistance = 70.0f;
    fog.fogEndDistance = 230.0f;

    // The ad bridge the race screens use; the phone side calls back on this object.
    parts.ads = engine::GameObject::Create("adManager")->AddComponent<AdManager>();

    engine::GameObject* light = engine::GameObject::Create("Directional Light");
    light->LookAt({-0.4f, -1.0f, 0.55f});
    light->AddComponent<engine::Light>();

    // The car: "carAnima" holds the model and its effects; V3 rides half a unit ahead, so the
    // car's speed in units per second is its speed factor.
    parts.car = engine::GameObject::Create("Player");
    parts.car->SetTag(Tags::PLAYER);
    parts.car->SetPosition(kCarStart);
    CarModels::BuildCarAnima(parts.car, false);
    engine::GameObject* v3 = engine::GameObject::Create("V3", parts.car);
    v3->SetLocalPosition({0.0f, 0.0f, 0.5f});
    auto* motion = parts.car->AddComponent<engine::CharacterController>();
    motion->center = {0.0f, 1.0f, 0.2f};
    motion->detectCollisions = false;
    parts.car->AddComponent<RaceAutopilot>();
    // The throw's judge measures the corner in the tick of the tap, before the car takes it.
    parts.judge = parts.car->AddComponent<DriftJudge>();
    parts.player = parts.car->AddComponent<Player>();
    parts.player->V3 = v3;
    parts.player->SetEnabled(false);
    parts.judge->player = parts.player;
    parts.car->AddComponent<TyreMarks>()->player = parts.player;
    parts.fall = parts.car->AddComponent<FallCue>();
    parts.fall->player = parts.player;

    engine::GameObject* soul = engine::GameObject::Create("PlayerSoul");
    soul->SetPosition(kCarStart);
    auto* soulScript = soul->AddComponent<PlayerSoul>();
    soulScript->player = parts.car;
    soulScript->SetEnabled(false);
    engine::Templates::Instantiate("Run/PlayerCrashCollider");

    // The main camera carries the controller and the sound player.
    parts.camera = engine::GameObject::Create("Main Camera");
    parts.camera->SetTag(engine::Camera::kMainCameraTag);
    parts.camera->SetPosition(kCarStart + kFollowOffset);
    parts.camera->SetRotation(
        lookRotation(kCarStart + kFollowOffset, kCarStart + kFollowLookAhead));
    auto* camera = parts.camera->AddComponent<engine::Camera>();
    camera->fieldOfView = kFollowFieldOfView;
    camera->farClipPlane = 400.0f;
    camera->backgroundColor = glm::vec4(kHorizon, 1.0f);
    auto* brain = parts.camera->AddComponent<engine::CameraBrain>();
    brain->defaultBlendTime = 1.2f;
    auto* music = parts.camera->AddComponent<engine::AudioSource>();
    music->category = engine::AudioBus::Music;
    parts.camera->AddComponent<engine::AudioSource>();
    parts.camera->AddComponent<engine::AudioSource>();  // the feedback sounds
    auto* musicCtrl = parts.camera->AddComponent<MusicController>();
    parts.ctrl = parts.camera->AddComponent<GameController>();
    parts.ctrl->gameType = parts.mode;
    parts.ctrl->adManager = parts.ads;
    parts.ctrl->carPlace = parts.car;
    parts.ctrl->musicCtrl = musicCtrl;
    parts.ctrl->playerSoulScript = soulScript;
    parts.ctrl->savingImgPre = kSavingImgTemplate;
    for (int t = 0; t < 10; ++t)
        parts.ctrl->_savedPeopleFbxList.push_back(RaceContent::PersonTemplate(t));
    parts.player->session = parts.ctrl;

    // The follow shot trails the car; the opening shot starts low behind it and blends up.
    engine::GameObject* follow = engine::GameObject::Create("CameraFollow");
    follow->SetPosition(kCarStart + kFollowOffset);
    follow->SetRotation(lookRotation(kCarStart + kFollowOffset, kCarStart + kFollowLookAhead));
    auto* followScript = follow->AddComponent<FollowPlayer>();
    auto* followShot = follow->AddComponent<engine::VirtualCamera>();
    followShot->fieldOfView = kFollowFieldOfView;
    follow->AddComponent<SpeedFieldOfView>()->car = parts.car;
    parts.judge->follow = followScript;
    parts.judge->musicCtrl = musicCtrl;
    parts.fall->follow = followScript;
    parts.fall->musicCtrl = musicCtrl;
    parts.fall->dust = oneShotEffect("FallDust", engine::ParticleSystem3D::Preset::Smoke,
                                     {0.7f, 0.58f, 0.4f, 1.3f});
    parts.fall->dust->settings.startSpeed = {2.0f, 5.0f};
    parts.fall->dust->settings.startSize = {1.4f, 2.6f};
    parts.fall->dust->settings.spreadDegrees = 70.0f;
    parts.fall->dust->settings.maxParticles = FallCue::DUST_PUFFS;
    parts.ctrl->rescueBurst =
        oneShotEffect("RescueBurst", engine::ParticleSystem3D::Preset::Sparkle, glm::vec4(1.0f));
    parts.ctrl->rescueBurst->settings.startSpeed = {2.0f, 4.5f};
    parts.ctrl->rescueBurst->settings.startSize = {0.35f, 0.6f};
    parts.ctrl->rescueBurst->settings.gravity = {0.0f, -4.0f, 0.0f};
    // The opening shot: low and straight behind the car on the empty middle of the start road,
    // looking down the road, so the blend up to the follow shot swings over the car.
    engine::GameObject* opening = engine::GameObject::Create("CameraKaiChangDongHua");
    const glm::vec3 openAt = kCarStart + glm::vec3(0.0f, 3.2f, -10.0f);
    opening->SetPosition(openAt);
    opening->SetRotation(lookRotation(openAt, kCarStart + glm::vec3(0, 1.2f, 7.0f)));
    auto* openShot = opening->AddComponent<engine::VirtualCamera>();
    openShot->priority = 20;
    openShot->fieldOfView = 55.0f;
    auto* openScript = opening->AddComponent<CameraKaiChangDongHua>();
    openScript->target = parts.car;

    // The track: the start road and the builder on "EnvContainer".
    engine::GameObject* startRoad = engine::Templates::Instantiate("Run/Track/StartRoad");
    if (startRoad) startRoad->SetPosition(kStartRoadAt);
    parts.startPoint = engine::GameObject::Create("StartPoint");
    parts.startPoint->SetPosition(kCarStart);
    engine::GameObject* env = engine::GameObject::Create("EnvContainer");
    env->SetTag(Tags::ENV_CONTAINER);
    TrackSpawner* spawner = nullptr;
    if (parts.mode == GameType::Unlimited) {
        spawner = env->AddComponent<EvnSpawnerUnlimited>();
    } else {
        auto* leveled = env->AddComponent<EvnSpawnerLeveled>();
        leveled->CMD = engine::Templates::Instantiate("Run/CMD");
        spawner = leveled;
    }
    if (startRoad && startRoad->childCount() > 0) spawner->stateRoad = startRoad->GetChild(0);
    spawner->session = parts.ctrl;
    parts.ctrl->evnContainer = env;
}
