#include "race/TyreMarks.h"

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
        id = engine::Renderer::Get().CreateMesh(engine::MeshBuilder::Box({0.32f, 0.01f, 0.62f}));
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
    const bool drifting = player && player->enabled() && player->IsGrounded() && _gas && _gas->activeSelf();
    const glm::vec3 at = gameObject()->position();
    if (!drifting) {
        _drawing = false;
        return;
    }
    if (!_drawing) {
        _drawing = true;
        _last = at;
    } else if (glm::distance(at, _last) >= STEP) {
        _Lay(anima, glm::normalize(glm::vec3(at.x - _last.x, 0.0f, at.z - _last.z)));
        _last = at;
    }
}

void TyreMarks::_Lay(engine::GameObject* anima, const glm::vec3& travel) {
    if (_marks.empty() || !anima) return;
    // The wheels sit where the body is turned; each strip lies along the way the car went.
    const glm::quat facing = anima->rotation();
    const glm::quat along = glm::quatLookAtLH(travel, glm::vec3(0, 1, 0));
    for (float side : {-HALF_TRACK, HALF_TRACK}) {
        engine::GameObject* mark = _marks[static_cast<size_t>(_laid % MARKS)].get();
        ++_laid;
        if (!mark) continue;
        glm::vec3 p = gameObject()->position() + facing * glm::vec3(side, 0.0f, REAR);
        p.y = 0.02f;
        mark->SetPosition(p);
        mark->SetRotation(along);
        mark->SetActive(true);
    }
}
