#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
struct Material;
}  // namespace engine
struct ObjectTemplate;
class RaceSession;
class VarManager;

// What the three track builders share: the live pieces, the attach point that moves from one
// piece's exit to the next, the road surface and the scene's background. Each race scene holds
// one builder on the object tagged "EnvContainer"; it lays the course out on "OnTimeToAwake" and
// extends or trims it on "ShowForest" and on "OnForestPassed" from its second live piece.
class TrackSpawner : public engine::Component {
    SKID_COMPONENT(TrackSpawner)
public:
    // The mesh of the fixed starting road, which wears the race's road surface too.
    engine::Ref<engine::GameObject> stateRoad;
    // Holds the per-level scenery variants, all inactive in the scene.
    engine::Ref<engine::GameObject> CMD;
    int _materialID = 0;
    int materialCount = 26;
    int _forestCount = 0;
    engine::Ref<engine::GameObject> _nextForest;
    glm::vec3 _curTrackOutputPos{0.0f};
    std::vector<engine::Ref<engine::GameObject>> _nTrackNodes;
    int level = 0;
    VarManager* _varMgr = nullptr;
    // The race the course is laid out for, handed down by the scene builder.
    engine::Ref<RaceSession> session;
    // The device class; the phone side answers it, tests may replace it.
    std::function<bool()> isLowPhone;

    void AddNTrackNode(engine::GameObject* piece);
    bool CheckNo2TrackName(const std::string& name) const;
    // The revive piece: node 0 if it still exists and runs vertically, else node 1, else null.
    engine::GameObject* GetFirstActiveVerTrackNode() const;
    int GetForestCount() const { return _forestCount; }
    // Where piece number `index` (from 0, in the order built) was attached: the corners of the
    // course. False for a piece not built yet or one forgotten long ago.
    bool AttachPoint(size_t index, glm::vec3& out) const;
    size_t AttachPointCount() const { return _attachBase + _attachPoints.size(); }

    virtual void OnTimeToAwake() = 0;
    virtual void ShowForest() = 0;

    void RegisterMethods(engine::Methods& methods) override;

protected:
    TrackSpawner();
    // Draws the road surface for the race.
    void _DrawMaterial();
    // Gives the piece's road (its first child) a copy of the surface in use, on the road layer.
    void MaterialReplace(engine::GameObject* piece, bool setRoadLayer);
    // Shows background picture "AndroidTextureBG/BG<b>-<v>" on the screen object "CanvasBG".
    static void _ShowBackground(int b, int v);
    // Background set for Endless and Arena: from 0 to (player level / 10, at most 5) - 1.
    static int _DrawBackgroundSet();
    // Activates child `index` of CMD.
    void _ShowVariant(int index);
    // Instantiates `list[index]` under the builder at the origin; null (logged) when out of range.
    engine::GameObject* _Instantiate(const std::vector<ObjectTemplate>& list, int index);
    // Puts a new course piece at the attach point, moves the attach point to its exit and records
    // its orientation.
    void _Place(engine::GameObject* piece, int dir);

    std::shared_ptr<engine::Material> _material;
    std::vector<glm::vec3> _attachPoints;
    size_t _attachBase = 0;  // corners forgotten from the front
};
