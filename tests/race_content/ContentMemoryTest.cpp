#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/AppPaths.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/render/Renderer.h"
#include "engine/world/MeshRenderer.h"
#include "race/content/CarModels.h"
#include "race/content/ContentBehaviours.h"
#include "race/content/RaceContent.h"
#include "race/content/SharedPieceMeshes.h"

using engine::GameObject;

namespace {

// The real content, read lazily, in a fresh null renderer so the mesh counts start at zero.
class ContentMemoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::AppPaths::SetAssetsDir(SKIDLOT_TEST_ASSETS_DIR);
        engine::Renderer::Install(engine::CreateNullRenderer());
        RaceContent::RegisterAllLazily();
    }
    void TearDown() override {
        engine::SceneManager::UnloadAll();
        engine::SceneManager::ClearRegistry();
    }
    // Builds a piece and lets it go at once, as a race scene's end would.
    static void Drive(const std::string& piece) {
        GameObject* o = engine::Templates::Instantiate(piece);
        ASSERT_NE(o, nullptr) << piece;
        GameObject::Destroy(o);
    }
    static size_t Meshes() { return engine::Renderer::Get().LiveMeshCount(); }
};

}  // namespace

TEST_F(ContentMemoryTest, PastTheBudgetPiecesOfEarlierRacesAreLetGoAndReadAgainWhenNeeded) {
    const std::string a = "Run/Track/H_Simple_00", b = "Run/Track/V_Simple_00";
    RaceContent::SetKeptPieceBytes(0);  // nothing is kept beyond what the rules spare
    RaceContent::BeginRace();
    Drive(a);
    const size_t withA = Meshes();
    Drive(b);
    const size_t withBoth = Meshes();
    ASSERT_GT(withA, 0u);
    ASSERT_GT(withBoth, withA);
    EXPECT_EQ(RaceContent::LoadedRecipeCount(), 2);
    EXPECT_EQ(RaceContent::HeldMeshCount(), static_cast<int>(withBoth));

    RaceContent::BeginRace();  // the next race drives only `a`: `b` is kept, it was in the last one
    Drive(a);
    EXPECT_EQ(RaceContent::LoadedRecipeCount(), 2);
    EXPECT_EQ(Meshes(), withBoth) << "building again reuses the uploaded meshes";

    RaceContent::BeginRace();  // `b` was in neither of the last two races
    EXPECT_EQ(RaceContent::LoadedRecipeCount(), 1);
    EXPECT_EQ(Meshes(), withA) << "its meshes are destroyed with it";

    Drive(b);  // and it comes back when a course needs it
    EXPECT_EQ(RaceContent::LoadedRecipeCount(), 2);
    EXPECT_EQ(Meshes(), withBoth);

    RaceContent::SetKeptPieceBytes(RaceContent::KEPT_PIECE_BYTES);
}

TEST_F(ContentMemoryTest, BackOnTheMenuEveryPieceIsLetGoAndTheNextRaceReadsItAgain) {
    // Within the budget, and the piece of the race just driven too: the menu shows none.
    const std::string a = "Run/Track/H_Simple_04", b = "Run/Track/V_Simple_01";
    RaceContent::BeginRace();
    Drive(a);
    RaceContent::BeginRace();
    Drive(b);
    const size_t withBoth = Meshes();
    ASSERT_EQ(RaceContent::LoadedRecipeCount(), 2);
    ASSERT_GT(withBoth, 0u);

    RaceContent::RacesLeft();
    EXPECT_EQ(RaceContent::LoadedRecipeCount(), 0);
    EXPECT_EQ(RaceContent::HeldPieceBytes(), 0u);
    EXPECT_EQ(Meshes(), 0u) << "every piece mesh is destroyed";
    EXPECT_EQ(RaceContent::HeldMeshCount(), static_cast<int>(Meshes()));

    RaceContent::BeginRace();
    Drive(b);
    EXPECT_EQ(RaceContent::LoadedRecipeCount(), 1);
    EXPECT_GT(Meshes(), 0u) << "the next race builds its piece again";
}

TEST_F(ContentMemoryTest, EqualPartsShareOneMeshWithinAndAcrossPieces) {
    // A piece is hundreds of parts of a few kinds (tiles, kerbs, posts): each kind is one mesh.
    RaceContent::BeginRace();
    GameObject* a = engine::Templates::Instantiate("Run/Track/H_Simple_00");
    ASSERT_NE(a, nullptr);
    const auto parts = a->GetComponentsInChildren<engine::MeshRenderer>(true);
    std::set<engine::MeshId> distinct;
    for (auto* part : parts) distinct.insert(part->mesh());
    EXPECT_LT(distinct.size() * 2, parts.size()) << "parts were not shared";
    EXPECT_EQ(Meshes(), distinct.size());
    const size_t withA = Meshes();
    GameObject* b = engine::Templates::Instantiate("Run/Track/V_Simple_00");
    ASSERT_NE(b, nullptr);
    size_t bParts = 0;
    for (auto* part : b->GetComponentsInChildren<engine::MeshRenderer>(true))
        bParts += distinct.insert(part->mesh()).second;
    EXPECT_EQ(Meshes(), withA + bParts) << "a piece uploads only the parts no other piece has";
    GameObject::Destroy(a);
    GameObject::Destroy(b);
}

// Meshes are told apart by their bytes alone: one value differing, even in the last float of a
// colour, is another mesh; equal ones share one upload until the last hold goes.
TEST_F(ContentMemoryTest, OnlyMeshesEqualInEveryByteShareAnUpload) {
    engine::MeshData tile;
    for (int i = 0; i < 4; ++i)
        tile.vertices.push_back(
            {{float(i % 2), 0.0f, float(i / 2)}, {0, 1, 0}, {0, 0}, {1, 1, 1, 1}});
    tile.indices = {0, 1, 2, 2, 1, 3};
    engine::MeshData tinted = tile;
    tinted.vertices[3].color.a = 0.99f;
    engine::MeshData reordered = tile;
    reordered.indices = {0, 2, 1, 2, 3, 1};

    const engine::MeshId a = SharedPieceMeshes::Acquire(tile);
    const engine::MeshId again = SharedPieceMeshes::Acquire(tile);
    const engine::MeshId b = SharedPieceMeshes::Acquire(tinted);
    const engine::MeshId c = SharedPieceMeshes::Acquire(reordered);
    EXPECT_EQ(a, again);
    EXPECT_NE(a, b);
    EXPECT_NE(a, c);
    EXPECT_NE(b, c);
    EXPECT_EQ(Meshes(), 3u);
    SharedPieceMeshes::Release(a);
    EXPECT_EQ(Meshes(), 3u) << "a mesh went while a hold on it remained";
    SharedPieceMeshes::Release(again);
    SharedPieceMeshes::Release(b);
    SharedPieceMeshes::Release(c);
    EXPECT_EQ(Meshes(), 0u);
    EXPECT_NE(SharedPieceMeshes::Acquire(tile), 0u) << "a mesh let go is uploaded again";
    EXPECT_EQ(Meshes(), 1u);
}

TEST_F(ContentMemoryTest, TheBudgetKeepsTheMostRecentlyBuiltPieces) {
    const std::string older = "Run/Track/H_Simple_01", newer = "Run/Track/H_Simple_02";
    RaceContent::BeginRace();
    Drive(older);
    const size_t olderBytes = RaceContent::HeldPieceBytes();
    Drive(newer);
    const size_t bothBytes = RaceContent::HeldPieceBytes();
    ASSERT_GT(olderBytes, 0u);
    for (int race = 0; race < 3; ++race) RaceContent::BeginRace();
    EXPECT_EQ(RaceContent::LoadedRecipeCount(), 2) << "within the default budget both stay";

    RaceContent::SetKeptPieceBytes(bothBytes - olderBytes);
    RaceContent::BeginRace();
    EXPECT_EQ(RaceContent::HeldPieceBytes(), bothBytes - olderBytes) << "the older one went first";
    RaceContent::SetKeptPieceBytes(RaceContent::KEPT_PIECE_BYTES);
}

TEST_F(ContentMemoryTest, APieceIsReadAgainAfterTheRendererIsReplaced) {
    // The recipes drop their vertices once uploaded; a new renderer has none of the old meshes.
    const std::string piece = "Run/Track/H_Simple_03";
    RaceContent::BeginRace();
    Drive(piece);
    const size_t meshes = Meshes();
    ASSERT_GT(meshes, 0u);
    engine::Renderer::Install(engine::CreateNullRenderer());
    ASSERT_EQ(Meshes(), 0u);
    Drive(piece);
    EXPECT_EQ(Meshes(), meshes);
    EXPECT_EQ(RaceContent::HeldMeshCount(), static_cast<int>(meshes) + CarModels::HeldMeshCount());
}

TEST_F(ContentMemoryTest, CarShadowsAndCrownsShareOneMeshEach) {
    // Every race gives the cars their shadow (and the rivals their crown) anew; the meshes are
    // made once, not per car.
    GameObject* first = GameObject::Create("Car");
    CarModels::BuildCarAnima(first, true);
    const size_t afterFirst = Meshes();
    EXPECT_GE(afterFirst, 2u);
    for (int car = 0; car < 5; ++car)
        CarModels::BuildCarAnima(GameObject::Create("Car"), car % 2 == 0);
    EXPECT_EQ(Meshes(), afterFirst);
}

// A player who tries car after car: the models kept for the next build stay within their byte
// limit, so the meshes held stop growing (with no limit every model read stays), a second round
// over the catalogue holds no more than the first, and a car still on the road keeps its model's
// meshes until it goes.
TEST_F(ContentMemoryTest, CarModelsTriedOneAfterAnotherStayWithinTheirByteLimit) {
    // The race models' behaviours do nothing here (another test may have left its own).
    for (const char* behaviour : {"PlayerCollision", "PlayerCollisionWall"})
        ContentBehaviours::Register(behaviour, [](GameObject&, const nlohmann::json&) {});
    // Each built and let go at the end of its frame, as a garage or a race would.
    auto letGo = [] {
        if (engine::Scene* scene = engine::SceneManager::Active()) scene->FlushDestroyed();
    };
    auto tryEveryCar = [&] {
        for (int id = 0; id < CarModels::COUNT; ++id)
            for (const std::string& path : {CarModels::RacePath(id), CarModels::DisplayPath(id)}) {
                Drive(path);
                letGo();
            }
    };
    CarModels::SetKeptModelBytes(size_t{1} << 40);
    tryEveryCar();
    const int unbounded = CarModels::HeldMeshCount();
    CarModels::SetKeptModelBytes(0);
    ASSERT_EQ(CarModels::HeldMeshCount(), 0) << "let go of, nothing holds them";

    CarModels::SetKeptModelBytes(CarModels::kKeptModelBytes);
    GameObject* onTheRoad = engine::Templates::Instantiate(CarModels::RacePath(5));
    ASSERT_NE(onTheRoad, nullptr);
    const int itsMeshes = CarModels::HeldMeshCount();
    ASSERT_GT(itsMeshes, 0);
    tryEveryCar();
    const int firstRound = CarModels::HeldMeshCount();
    EXPECT_LE(CarModels::KeptModelBytes(), CarModels::kKeptModelBytes);
    EXPECT_LT(firstRound, unbounded / 3) << "of " << unbounded << " meshes with no limit";
    tryEveryCar();
    EXPECT_EQ(CarModels::HeldMeshCount(), firstRound) << "a second round holds no more";

    CarModels::SetKeptModelBytes(0);
    EXPECT_EQ(CarModels::HeldMeshCount(), itsMeshes) << "the car on the road keeps its own";
    GameObject::Destroy(onTheRoad);
    letGo();
    EXPECT_EQ(CarModels::HeldMeshCount(), 0);
    CarModels::SetKeptModelBytes(CarModels::kKeptModelBytes);
}
