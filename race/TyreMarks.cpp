/*
 * Lays skid strips on the road while the player's car drifts. Start builds the ring of inactive
 * strips; LateUpdate then takes a drift to be on while the player is enabled and grounded and the
 * smoke object is active. The first frame of a drift just records where the car and its rear
 * wheels are, and later frames lay a pair of strips once the car is STEP away from the last
 * recorded spot. The strips hang under a root of their own, so they stay put as the car drives on.
 */
#include "race/TyreMarks.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/Renderer.h"
#include "engine/world/MeshRenderer.h"
#include "race/Player.h"
#include "race/content/TrackPieceNames.h"

namespace {

// One flat strip for every mark of every race, uploaded once per renderer.
engine::MeshId stripMesh() {
    static engine::MeshId id = 0;
    static uint64_t generation = 0;
    if (id == 0 || generation != engine::Renderer::Generation()) {
        id = engine::Renderer::Get().CreateMesh(
            engine::MeshBuilder::Box({0.32f, 0.01f, TyreMarks::STRIP_LENGTH}));
        generation = engine::Renderer::Generation();
    }
    return id;
}

const std::shared_ptr<engine::Material>& markMaterial() {
    static const auto material = [] {
        auto m = std::make_shared<engine::Material>();
        m->color = {0.08f, 0.08f, 0.1f, 0.5f};
        m->unlit = true;
        m->transparent = true;
        return m;
    }();
    return material;
}

}  // namespace

void TyreMarks::Start() {
    if (!player) player = GetComponent<Player>();
    _root = engine::GameObject::Create("TyreMarks");
    const engine::MeshId mesh = stripMesh();
    _marks.reserve(MARKS);
    for (int i = 0; i < MARKS; ++i) {
        engine::GameObject* mark = engine::GameObject::Create("Mark", _root.get());
        mark->AddComponent<engine::MeshRenderer>(mesh, markMaterial());
        mark->SetActive(false);
        _marks.emplace_back(mark);
    }
}

void TyreMarks::LateUpdate() {
    engine::GameObject* anima = gameObject()->Find(TrackPieceNames::CAR_ANIMA);
    if (!_gas && anima) _gas = anima->Find("gas");
    const bool drifting =
        player && player->enabled() && player->IsGrounded() && _gas && _gas->activeSelf();
    const glm::vec3 at = gameObject()->position();
    if (!drifting) {
        // The next drift then starts from fresh positions; otherwise its first strip would stretch
        // across the gap between the two.
        _drawing = false;
        return;
    }
    if (!_drawing) {
        _drawing = true;
        _last = at;
        _lastWheels = _Wheels(anima);
    } else if (glm::distance(at, _last) >= STEP) {
        _Lay(anima);
        _last = at;
    }
}

std::array<glm::vec3, 2> TyreMarks::_Wheels(engine::GameObject* anima) const {
    // The wheels sit where the body is turned.
    const glm::quat facing = anima ? anima->rotation() : gameObject()->rotation();
    std::array<glm::vec3, 2> wheels{};
    for (size_t i = 0; i < wheels.size(); ++i) {
        wheels[i] = gameObject()->position() +
                    facing * glm::vec3(i == 0 ? -HALF_TRACK : HALF_TRACK, 0.0f, REAR);
        // Both ends of a strip share this height, so it lies flat and its direction cannot be
        // parallel to the up vector its rotation is built with.
        wheels[i].y = 0.02f;
    }
    return wheels;
}

void TyreMarks::_Lay(engine::GameObject* anima) {
    if (_marks.empty() || !anima) return;
    const std::array<glm::vec3, 2> wheels = _Wheels(anima);
    for (size_t i = 0; i < wheels.size(); ++i) {
        // Two strips go down per call and MARKS is even, so the left wheel takes the even slots
        // and the right wheel the odd ones. Strip number 240 takes slot 0 again.
        engine::GameObject* mark = _marks[static_cast<size_t>(_laid % MARKS)].get();
        ++_laid;
        const glm::vec3 from = _lastWheels[i], to = wheels[i];
        // Stored before the null check, so a lost strip leaves a gap of one step and the next
        // strip keeps its normal length.
        _lastWheels[i] = to;
        if (!mark) continue;
        // Each strip lies from where the wheel was to where it is.
        const float length = glm::distance(from, to);
        const glm::vec3 along = length > 1e-4f ? (to - from) / length : glm::vec3(0, 0, 1);
        mark->SetPosition((from + to) * 0.5f);
        mark->SetRotation(glm::quatLookAtLH(along, glm::vec3(0, 1, 0)));
        // A step of 0.5 gives a scale of about 0.81; the floor keeps the scale above zero when the
        // wheel has hardly moved.
        mark->SetLocalScale({1.0f, 1.0f, std::max(length, 1e-3f) / STRIP_LENGTH});
        mark->SetActive(true);
    }
}
