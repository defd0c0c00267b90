/*
 * Holds the steps the track builders share for laying a course. A derived builder gets a piece
 * from _Instantiate, then _Place sets it at _curTrackOutputPos and moves that point to the piece's
 * exit, so pieces must be placed in driving order. Messages arrive through the handlers bound in
 * RegisterMethods, and the road surface is kept in _material for the pieces to copy.
 */
#include "race/TrackSpawner.h"

#include <variant>

#include "core/PlatformSide.h"
#include "core/PlayerInfo.h"
#include "core/tuning/ObjectTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/world/MeshRenderer.h"
#include "race/Forest.h"
#include "race/content/RoadMaterials.h"

// The lambda asks PlatformSide at each call, not once at construction.
TrackSpawner::TrackSpawner() : isLowPhone([] { return PlatformSide::Get().lowPhone(); }) {}

void TrackSpawner::RegisterMethods(engine::Methods& methods) {
    methods.Add("OnTimeToAwake", [this] { OnTimeToAwake(); });
    methods.Add("ShowForest", [this] { ShowForest(); });
    methods.AddWithArg("OnForestPassed", [this](const engine::MethodArg& a) {
        // get_if gives null for an argument that is not a string, so such a message is ignored.
        if (auto* name = std::get_if<std::string>(&a); name && CheckNo2TrackName(*name))
            ShowForest();
    });
}

void TrackSpawner::AddNTrackNode(engine::GameObject* piece) { _nTrackNodes.emplace_back(piece); }

bool TrackSpawner::CheckNo2TrackName(const std::string& name) const {
    if (_nTrackNodes.size() < 2 || !_nTrackNodes[1]) return false;
    return _nTrackNodes[1]->name() == name;
}

engine::GameObject* TrackSpawner::GetFirstActiveVerTrackNode() const {
    if (!_nTrackNodes.empty() && _nTrackNodes[0]) {
        Forest* forest = _nTrackNodes[0]->GetComponent<Forest>();
        if (forest && forest->GetDir() == 1) return _nTrackNodes[0].get();
    }
    if (_nTrackNodes.size() > 1 && _nTrackNodes[1]) return _nTrackNodes[1].get();
    return nullptr;
}

bool TrackSpawner::AttachPoint(size_t index, glm::vec3& out) const {
    // Indices count from the start of the course, including forgotten points: with _attachBase 10
    // and five stored points, 10 to 14 succeed.
    if (index < _attachBase || index - _attachBase >= _attachPoints.size()) return false;
    out = _attachPoints[index - _attachBase];
    return true;
}

void TrackSpawner::_DrawMaterial() {
    _materialID = engine::Random::Range(0, materialCount);
    _material = RoadMaterials::Load(_materialID);
}

void TrackSpawner::MaterialReplace(engine::GameObject* piece, bool setRoadLayer) {
    if (!piece || piece->childCount() == 0) return;
    engine::GameObject* road = piece->GetChild(0);
    if (setRoadLayer) road->SetLayer(engine::Layers::Road);
    // Covers a piece dressed before _DrawMaterial has run.
    if (!_material) _material = RoadMaterials::Load(_materialID);
    // The road gets its own Material object, so replacing a property on it leaves _material as it
    // was.
    if (auto* mesh = road->GetComponent<engine::MeshRenderer>())
        mesh->SetSharedMaterial(std::make_shared<engine::Material>(*_material));
}

void TrackSpawner::_ShowBackground(int b, int v) {
    engine::GameObject* canvasBG = engine::GameObject::FindObject("CanvasBG");
    if (!canvasBG) return;
    if (canvasBG->childCount() > 0) canvasBG->GetChild(0)->SetActive(true);
    engine::GameObject* bg = canvasBG->Find("BG");
    auto* image = bg ? bg->GetComponent<engine::Image>() : nullptr;
    if (!image) return;
    image->SetSprite(engine::Resources::LoadSprite("AndroidTextureBG/BG" + std::to_string(b) + "-" +
                                                   std::to_string(v)));
}

int TrackSpawner::_DrawBackgroundSet() {
    const int playerLevel = PlayerInfo::GetInstance().GetLevel();
    // Level 37 gives m = 3 and a draw from 0 to 2; levels below 10 give 0 and skip the draw.
    const int m = playerLevel <= 50 ? playerLevel / 10 : 5;
    return m <= 0 ? 0 : engine::Random::Range(0, m);
}

void TrackSpawner::_ShowVariant(int index) {
    if (!CMD || index < 0 || index >= CMD->childCount()) return;
    CMD->GetChild(index)->SetActive(true);
}

engine::GameObject* TrackSpawner::_Instantiate(const std::vector<ObjectTemplate>& list, int index) {
    if (index < 0 || index >= static_cast<int>(list.size())) {
        engine::LogError("track builder: no template " + std::to_string(index) + " in a list of " +
                         std::to_string(list.size()));
        return nullptr;
    }
    engine::GameObject* piece = list[static_cast<size_t>(index)].Instantiate(gameObject());
    if (!piece) return nullptr;
    // Clears any local offset or turn of the new piece before it is placed.
    piece->SetLocalPosition(glm::vec3(0.0f));
    piece->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    return piece;
}

void TrackSpawner::_Place(engine::GameObject* piece, int dir) {
    // Recorded before the point moves on, so the entry is where this piece begins, not its exit.
    _attachPoints.push_back(_curTrackOutputPos);
    piece->SetPosition(_curTrackOutputPos);
    if (Forest* forest = piece->GetComponent<Forest>()) {
        if (engine::GameObject* exit = forest->GetOutputNode())
            _curTrackOutputPos = exit->position();
        forest->SetDir(dir);
    }
}
