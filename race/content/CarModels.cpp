#include "race/content/CarModels.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <list>
#include <memory>
#include <unordered_map>

#include "engine/core/AppPaths.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/GltfModel.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/Renderer.h"
#include "engine/world/MeshRenderer.h"
#include "engine/world/ParticleSystem3D.h"
#include "race/content/ContentBehaviours.h"
#include "race/content/TrackPieceNames.h"

namespace {

// Meshes uploaded by the models (and the shared shapes) in the renderer of `generation`.
struct HeldMeshes {
    int count = 0;
    uint64_t generation = 0;
};

HeldMeshes& Held() {
    static HeldMeshes held;
    // The count starts again from zero with a new renderer, since the ids counted before belonged
    // to the old one.
    if (held.generation != engine::Renderer::Generation())
        held = {0, engine::Renderer::Generation()};
    return held;
}

// Set once the process exits: models the template registry still holds then are destroyed
// after the renderer may be, so they leave their meshes to the process's end.
bool g_exiting = false;

// One model file, read once, with its meshes uploaded per renderer; the meshes go with it.
struct LoadedModel {
    engine::GltfModel gltf;
    std::vector<engine::MeshData> merged;  // per node: its parts in one mesh, tinted
    std::vector<engine::MeshId> ids;
    uint64_t generation = 0;  // the renderer generation the uploaded ids belong to
    glm::vec3 boundsMin{0.0f}, boundsMax{0.0f};
    size_t bytes = 0;  // of its vertices and indices, once here and once in the renderer

    LoadedModel() = default;
    LoadedModel(const LoadedModel&) = delete;
    LoadedModel& operator=(const LoadedModel&) = delete;
    ~LoadedModel() { Unload(); }
    void Unload() {
        if (!g_exiting && generation == engine::Renderer::Generation()) {
            for (engine::MeshId id : ids)
                if (id != 0) {
                    engine::Renderer::Get().DestroyMesh(id);
                    --Held().count;
                }
        }
        ids.clear();
        generation = 0;
    }
};

// A car object built from a model holds it, so that its meshes outlive the cache's hold.
class ModelHold : public engine::Component {
    SKID_COMPONENT(ModelHold)
public:
    std::shared_ptr<LoadedModel> model;
};

// The models read on first use and kept for the next build, most recently used first, within a
// byte limit: a player who tries every car of the catalogue would otherwise keep all 78 models
// (some 10 MB) for good. A model dropped here stays while a car built from it lives, and is read
// again from its file when next built.
struct KeptModels {
    std::list<std::shared_ptr<LoadedModel>> order;
    size_t bytes = 0;
    size_t limit = CarModels::kKeptModelBytes;
};

KeptModels& Kept() {
    // Never destroyed: at exit the renderer its meshes belong to may be gone.
    static KeptModels* kept = new KeptModels;
    return *kept;
}

void Keep(const std::shared_ptr<LoadedModel>& model) {
    KeptModels& kept = Kept();
    auto it = std::find(kept.order.begin(), kept.order.end(), model);
    if (it != kept.order.end()) {
        kept.order.splice(kept.order.begin(), kept.order, it);
        return;
    }
    kept.order.push_front(model);
    kept.bytes += model->bytes;
    while (kept.bytes > kept.limit && kept.order.size() > 1) {
        kept.bytes -= kept.order.back()->bytes;
        kept.order.pop_back();
    }
}

std::shared_ptr<LoadedModel> Read(const std::filesystem::path& file) {
    auto m = std::make_shared<LoadedModel>();
    m->gltf = engine::LoadGltfMeshes(file.string());
    if (m->gltf.Empty()) return nullptr;
    bool first = true;
    for (const auto& node : m->gltf.nodes) {
        engine::MeshData merged;
        for (const auto& part : node.parts)
            engine::MeshBuilder::Append(merged, part.mesh, glm::mat4(1.0f), part.baseColor);
        m->bytes += 2 * (merged.vertices.size() * sizeof(engine::MeshVertex) +
                         merged.indices.size() * sizeof(uint32_t));
        m->merged.push_back(std::move(merged));
    }
    // Bounds from the top-level nodes' positions (the generated cars keep parts one level deep).
    std::function<void(int, glm::mat4)> walk = [&](int i, glm::mat4 parent) {
        const auto& n = m->gltf.nodes[static_cast<size_t>(i)];
        glm::mat4 t = parent * glm::translate(glm::mat4(1.0f), n.position) *
                      glm::mat4_cast(n.rotation) * glm::scale(glm::mat4(1.0f), n.scale);
        for (const auto& v : m->merged[static_cast<size_t>(i)].vertices) {
            glm::vec3 p = glm::vec3(t * glm::vec4(v.position, 1.0f));
            if (first) m->boundsMin = m->boundsMax = p;
            m->boundsMin = glm::min(m->boundsMin, p);
            m->boundsMax = glm::max(m->boundsMax, p);
            first = false;
        }
        for (int c : n.children) walk(c, t);
    };
    for (int r : m->gltf.roots) walk(r, glm::mat4(1.0f));
    return m;
}

void Upload(LoadedModel& m) {
    engine::Renderer& renderer = engine::Renderer::Get();
    // Registered after the renderer exists, so it runs before the renderer is destroyed.
    static const bool watchesExit = [] { return std::atexit([] { g_exiting = true; }) == 0; }();
    (void)watchesExit;
    if (m.generation == engine::Renderer::Generation()) return;
    m.ids.clear();
    for (const auto& mesh : m.merged) {
        m.ids.push_back(mesh.vertices.empty() ? 0 : renderer.CreateMesh(mesh));
        if (m.ids.back() != 0) ++Held().count;
    }
    m.generation = engine::Renderer::Generation();
}

// Recreates a node and its children as objects under the parent. Upload must have run first,
// because the mesh ids are read by node index. One plain material serves all nodes, as the part
// colours were already merged into the meshes.
void BuildNode(LoadedModel& m, int index, engine::GameObject* parent) {
    static const auto white = std::make_shared<engine::Material>();
    const auto& n = m.gltf.nodes[static_cast<size_t>(index)];
    engine::GameObject* o = engine::GameObject::Create(n.name.empty() ? "Node" : n.name, parent);
    o->SetLocalPosition(n.position);
    o->SetLocalRotation(n.rotation);
    o->SetLocalScale(n.scale);
    if (m.ids[static_cast<size_t>(index)] != 0)
        o->AddComponent<engine::MeshRenderer>(m.ids[static_cast<size_t>(index)], white);
    for (int c : n.children) BuildNode(m, c, o);
}

engine::GameObject* BuildModel(const std::shared_ptr<LoadedModel>& model, const std::string& name,
                               engine::GameObject* parent, bool race) {
    LoadedModel& m = *model;
    Upload(m);
    engine::GameObject* root = engine::GameObject::Create(name, parent);
    root->SetActive(false);
    root->AddComponent<ModelHold>()->model = model;
    engine::GameObject* body = engine::GameObject::Create("Body", root);
    for (int r : m.gltf.roots) BuildNode(m, r, body);
    if (race) {
        glm::vec3 size = m.boundsMax - m.boundsMin, center = (m.boundsMax + m.boundsMin) * 0.5f;
        auto* box = root->AddComponent<engine::BoxCollider>();
        box->size = size;
        box->center = center;
        box->isTrigger = true;
        ContentBehaviours::Attach("PlayerCollision", *root);
        engine::GameObject* crash = engine::GameObject::Create(TrackPieceNames::OBS_COLLIDER, root);
        auto* crashBox = crash->AddComponent<engine::BoxCollider>();
        // A little inside the body, so grazing a wall's corner with a mirror does not end the run.
        crashBox->size = size * glm::vec3(0.85f, 0.8f, 0.9f);
        crashBox->center = center;
        crashBox->isTrigger = true;
        ContentBehaviours::Attach("PlayerCollisionWall", *crash);
    }
    root->SetActive(true);
    return root;
}

enum class SharedShape { Shadow, Crown };

engine::MeshData ShapeMesh(SharedShape shape) {
    engine::MeshData mesh;
    if (shape == SharedShape::Shadow) {
        engine::MeshBuilder::Append(mesh, engine::MeshBuilder::Cylinder(1.0f, 0.01f, 20),
                                    glm::mat4(1.0f), {0.0f, 0.0f, 0.0f, 0.45f});
        // The narrower disc is slightly thicker, so its top lies above the first one and the blob
        // looks darker in the middle than at its rim.
        engine::MeshBuilder::Append(mesh, engine::MeshBuilder::Cylinder(0.8f, 0.012f, 20),
                                    glm::mat4(1.0f), {0.0f, 0.0f, 0.0f, 0.25f});
        return mesh;
    }
    engine::MeshBuilder::Append(mesh, engine::MeshBuilder::Cylinder(0.6f, 0.35f, 12),
                                glm::mat4(1.0f), {1.0f, 0.78f, 0.2f, 1.0f});
    // Five spikes stand 72 degrees apart on a circle of radius 0.5; the one at i = 1 lands at x
    // 0.15, z 0.48.
    for (int i = 0; i < 5; ++i) {
        float a = glm::radians(72.0f * i);
        engine::MeshBuilder::Append(
            mesh, engine::MeshBuilder::Octahedron(0.16f, 0.7f),
            glm::translate(glm::mat4(1.0f), {0.5f * std::cos(a), 0.45f, 0.5f * std::sin(a)}),
            {1.0f, 0.85f, 0.3f, 1.0f});
    }
    return mesh;
}

// Every car's blob shadow and every rival's crown share one mesh each, uploaded once per renderer
// (a mesh per car would pile up race after race: nothing destroys them with the car).
engine::MeshId SharedMesh(SharedShape shape) {
    struct Uploaded {
        engine::MeshId id = 0;
        uint64_t generation = 0;
    };
    static Uploaded uploaded[2];
    Uploaded& u = uploaded[shape == SharedShape::Shadow ? 0 : 1];
    // A new renderer generation forces a fresh upload, because the stored id belongs to the
    // renderer before it.
    if (u.id == 0 || u.generation != engine::Renderer::Generation()) {
        u.id = engine::Renderer::Get().CreateMesh(ShapeMesh(shape));
        u.generation = engine::Renderer::Generation();
        ++Held().count;
    }
    return u.id;
}

// The object stays inactive until its colours are set, so no particle starts in the untinted
// preset colours. The tint multiplies the preset's two start colours, and a tint of all ones
// leaves them as they are.
engine::GameObject* Effect(engine::GameObject* parent, const char* name,
                           engine::ParticleSystem3D::Preset preset, glm::vec3 at, glm::vec4 tint,
                           bool active) {
    engine::GameObject* o = engine::GameObject::Create(name, parent);
    o->SetActive(false);
    o->SetLocalPosition(at);
    auto* ps = o->AddComponent<engine::ParticleSystem3D>(preset);
    ps->settings.startColorA = ps->settings.startColorA * tint;
    ps->settings.startColorB = ps->settings.startColorB * tint;
    o->SetActive(active);
    return o;
}

}  // namespace

// The position in this table is the car id, so reordering it changes which model an id races with.
// The number in a name is not the id: id 2 races as "car6".
const std::array<const char*, CarModels::COUNT>& CarModels::ModelNames() {
    static const std::array<const char*, COUNT> names{
        "car0",   "car1",  "car6",  "car2",  "car29", "car8",  "car7",  "car19", "car24", "car20",
        "car23",  "car9",  "car3",  "car17", "car16", "car27", "car15", "car14", "car30", "car21",
        "car11",  "car12", "car18", "car13", "car4",  "car5",  "car10", "car28", "car31", "car22",
        "car311", "car32", "car33", "car34", "car35", "car37", "car38", "car39", "car40"};
    return names;
}

// Goes through the name table, while DisplayPath uses the id itself: id 2 gives "CarFbx/car6" here
// and "Car/Car3D/car2" there. An id outside the table gives an empty path.
std::string CarModels::RacePath(int id) {
    if (id < 0 || id >= COUNT) return {};
    return std::string("CarFbx/") + ModelNames()[static_cast<size_t>(id)];
}

std::string CarModels::DisplayPath(int id) { return "Car/Car3D/car" + std::to_string(id); }

int CarModels::RegisterAll() {
    int registered = 0;
    for (int id = 0; id < COUNT; ++id) {
        std::string race = RacePath(id), display = DisplayPath(id);
        auto raceModel = Read(engine::AppPaths::AssetsDir() / (race + ".gltf"));
        auto displayModel = Read(engine::AppPaths::AssetsDir() / (display + ".gltf"));
        if (!raceModel || !displayModel) {
            engine::LogError("car model of id " + std::to_string(id) + " is missing");
            continue;
        }
        std::string name = ModelNames()[static_cast<size_t>(id)];
        engine::Templates::Register(race, [raceModel, name](engine::GameObject* parent) {
            return BuildModel(raceModel, name, parent, true);
        });
        engine::Templates::Register(display, [displayModel, id](engine::GameObject* parent) {
            return BuildModel(displayModel, "car" + std::to_string(id), parent, false);
        });
        ++registered;
    }
    return registered;
}

void CarModels::RegisterAllLazily() {
    for (int id = 0; id < COUNT; ++id) {
        const std::string name = ModelNames()[static_cast<size_t>(id)];
        const std::string race = RacePath(id), display = DisplayPath(id);
        auto lazyBuilder = [](std::string path, std::string objectName, bool forRace) {
            // Read on the first build and kept within the byte limit (read again after it was
            // let go); a missing file logs once and builds nothing.
            struct Lazy {
                bool missing = false;
                std::weak_ptr<LoadedModel> model;
            };
            auto lazy = std::make_shared<Lazy>();
            return [lazy, path, objectName,
                    forRace](engine::GameObject* parent) -> engine::GameObject* {
                if (lazy->missing) return nullptr;
                std::shared_ptr<LoadedModel> model = lazy->model.lock();
                if (!model) {
                    model = Read(engine::AppPaths::AssetsDir() / (path + ".gltf"));
                    if (!model) {
                        lazy->missing = true;
                        engine::LogError("car model " + path + " is missing");
                        return nullptr;
                    }
                    lazy->model = model;
                }
                Keep(model);
                return BuildModel(model, objectName, parent, forRace);
            };
        };
        engine::Templates::Register(race, lazyBuilder(race, name, true));
        engine::Templates::Register(display,
                                    lazyBuilder(display, "car" + std::to_string(id), false));
    }
}

// Goes through Held, so after a renderer change it reports 0 until something is uploaded again.
int CarModels::HeldMeshCount() { return Held().count; }

size_t CarModels::KeptModelBytes() { return Kept().bytes; }

void CarModels::SetKeptModelBytes(size_t bytes) {
    KeptModels& kept = Kept();
    kept.limit = bytes;
    while (kept.bytes > kept.limit && !kept.order.empty()) {
        kept.bytes -= kept.order.back()->bytes;
        kept.order.pop_back();
    }
}

// Adds the visual extras to a car and returns the object that carries them. The effects are
// created switched off and are found later by name; TyreMarks, for one, looks up "gas" under this
// object and reads its active state as the sign of a drift. Renaming one here would break such
// lookups.
engine::GameObject* CarModels::BuildCarAnima(engine::GameObject* car, bool rival) {
    using Preset = engine::ParticleSystem3D::Preset;
    engine::GameObject* anima = engine::GameObject::Create(TrackPieceNames::CAR_ANIMA, car);
    // Smoke from the rear wheels, flame from the exhaust, sparkles over the roof.
    Effect(anima, "gas", Preset::Smoke, {0.0f, 0.2f, -1.8f}, glm::vec4(1.0f), false);
    Effect(anima, "gasup", Preset::Flame, {0.0f, 0.5f, -2.2f}, glm::vec4(1.0f), false);
    Effect(anima, "JS", Preset::Flame, {0.0f, 0.5f, -2.2f}, {0.6f, 0.9f, 1.0f, 1.0f}, false);
    Effect(anima, "JB", Preset::Sparkle, {0.0f, 2.2f, 0.0f}, {1.0f, 0.85f, 0.3f, 1.0f}, false);
    Effect(anima, "ZS", Preset::Sparkle, {0.0f, 2.2f, 0.0f}, {0.4f, 0.95f, 1.0f, 1.0f}, false);
    // A soft dark blob under the body grounds the car on the road; one flat disc costs far less
    // than a shadow map on a software renderer.
    engine::GameObject* shadow = engine::GameObject::Create("BlobShadow", anima);
    shadow->SetLocalPosition({0.0f, 0.05f, 0.0f});
    // The disc has radius 1, so this scale makes an oval 2.3 wide and 4.2 long, roughly the
    // outline of a car.
    shadow->SetLocalScale({1.15f, 1.0f, 2.1f});
    static const auto blobMaterial = [] {
        auto m = std::make_shared<engine::Material>();
        m->unlit = true;
        m->transparent = true;
        return m;
    }();
    shadow->AddComponent<engine::MeshRenderer>(SharedMesh(SharedShape::Shadow), blobMaterial);
    if (rival) {
        // The crown hangs on the car itself and not on the anima object, so turning the body does
        // not turn it. It starts hidden.
        engine::GameObject* crown = engine::GameObject::Create(TrackPieceNames::CROWN, car);
        crown->SetActive(false);
        crown->SetLocalPosition({0.0f, 3.2f, 0.0f});
        static const auto material = [] {
            auto m = std::make_shared<engine::Material>();
            m->emissive = {0.35f, 0.25f, 0.0f};
            return m;
        }();
        crown->AddComponent<engine::MeshRenderer>(SharedMesh(SharedShape::Crown), material);
    }
    return anima;
}
