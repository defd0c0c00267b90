// The authoring rules of the race's templates, checked over every generated one.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <map>
#include <set>

#include "core/tuning/ArenaManager.h"
#include "core/tuning/AssetRequest.h"
#include "core/tuning/VarManager.h"
#include "engine/core/AppPaths.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/world/MeshRenderer.h"
#include "race/content/ContentBehaviours.h"
#include "race/content/RaceContent.h"
#include "race/content/TrackPieceNames.h"

using engine::GameObject;

namespace {

// The recipes and both tuning assets are loaded once for the suite and shared through static
// members, so tests must treat them as read-only. Objects made from the templates belong to one
// test at a time: TearDown clears the scene registry after each.
class TemplateRulesTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        engine::AppPaths::SetAssetsDir(SKIDLOT_TEST_ASSETS_DIR);
        report_ = RaceContent::RegisterRecipes();
        // The casts give null when the load returned nothing or another type. No check is made
        // here; the tests that use the pointers assert on them first, so a failed load shows as a
        // failed test.
        var_ = std::dynamic_pointer_cast<VarManager>(
            AssetRequest::LoadNow(VarManager::PATH, [] { return std::make_unique<VarManager>(); }));
        arena_ = std::dynamic_pointer_cast<ArenaManager>(AssetRequest::LoadNow(
            ArenaManager::PATH, [] { return std::make_unique<ArenaManager>(); }));
    }
    void TearDown() override { engine::SceneManager::ClearRegistry(); }

    // A fresh copy of the template, checked to exist.
    static GameObject* Make(const ObjectTemplate& t) {
        // ASSERT_NE works only in functions returning void, so a template that cannot be built
        // records a failure here and null still goes to the caller.
        GameObject* o = t.Instantiate();
        EXPECT_NE(o, nullptr) << t.path;
        return o;
    }
    // Visits the object itself before its descendants, so a count made with it includes the root.
    static void Walk(GameObject* o, const std::function<void(GameObject*)>& f) {
        f(o);
        for (GameObject* c : o->children()) Walk(c, f);
    }

    // The two orientations of one course list. The pointers refer to vectors inside var_ or
    // arena_, and the minimum applies to each list separately, not to their sum.
    struct Pool {
        const char* name;
        const std::vector<ObjectTemplate>* hor;
        const std::vector<ObjectTemplate>* ver;
        size_t minimum;
    };
    // Both assets must be loaded before this is called, since it takes addresses through the
    // pointers. The names are more than labels: a pool whose name starts with "arena" is held to
    // the stricter arena layout, so a new pool must be named accordingly.
    std::vector<Pool> Pools() const {
        return {{"level1", &var_->trackHorLevel1, &var_->trackVerLevel1, 11},
                {"level2", &var_->trackHorLevel2, &var_->trackVerLevel2, 23},
                {"level3", &var_->trackHorLevel3, &var_->trackVerLevel3, 12},
                {"special", &var_->trackHorSpecial, &var_->trackVerSpecial, 16},
                {"arena", &arena_->trackHorLevel, &arena_->trackVerLevel, 4},
                {"arenaSpecial", &arena_->trackHorSpecial, &arena_->trackVerSpecial, 4}};
    }

    // Checks the layout every piece must have; `vertical` says which way it runs.
    static void CheckPiece(GameObject* piece, bool vertical, bool needsOutPos, bool arena) {
        SCOPED_TRACE(piece->name());
        // Road, exit and recovery marker make three children at the least. A failed ASSERT leaves
        // only this call, so the caller's loop goes on to the next piece.
        ASSERT_GE(piece->childCount(), 3);
        GameObject* road = piece->GetChild(0);
        EXPECT_EQ(road->name(), TrackPieceNames::ROAD_PREFIX + piece->name());
        EXPECT_EQ(road->layer(), engine::Layers::Road);
        auto boxes = road->GetComponents<engine::BoxCollider>();
        // RoadWidth reads the first of these colliders without checking, so a road with none has
        // to be caught here. They must be solid: a trigger would not carry a car.
        ASSERT_FALSE(boxes.empty());
        for (auto* b : boxes) EXPECT_FALSE(b->isTrigger);
        EXPECT_NE(road->GetComponent<engine::MeshRenderer>(), nullptr);

        // Only direct children are searched, so a marker nested deeper counts as missing and fails
        // the assertions below.
        GameObject* exit = nullptr;
        GameObject* recover = nullptr;
        GameObject* out = nullptr;
        for (GameObject* c : piece->children()) {
            if (c->name() == TrackPieceNames::OUTPUT_NODE) exit = c;
            if (c->name() == TrackPieceNames::RECOVER_POS) recover = c;
            if (c->name() == TrackPieceNames::OUT_POS) out = c;
        }
        ASSERT_NE(exit, nullptr);
        ASSERT_NE(recover, nullptr);
        glm::vec3 e = exit->localPosition();
        // Vertical pieces run towards +z and horizontal ones towards -x. An exit at (0, 0, 40)
        // suits a vertical piece and one at (-40, 0, 0) a horizontal piece. The cross axis is
        // compared with exactly zero, because any sideways offset would shift the next piece
        // joined there.
        if (vertical) {
            EXPECT_EQ(e.x, 0.0f);
            EXPECT_GT(e.z, 30.0f);
        } else {
            EXPECT_EQ(e.z, 0.0f);
            EXPECT_LT(e.x, -30.0f);
        }
        // The revived car lands on the piece's centre line, facing along it.
        glm::vec3 r = recover->localPosition();
        EXPECT_EQ(vertical ? r.x : r.z, 0.0f);
        // Where this marker is required it must coincide exactly with the exit, on all three axes.
        if (needsOutPos) {
            ASSERT_NE(out, nullptr);
            EXPECT_EQ(out->localPosition(), e);
        }
        (void)arena;
        // Road colliders exist only on the road child: nothing else may be on layer 9.
        Walk(piece, [&](GameObject* o) {
            if (o != road) {
                EXPECT_NE(o->layer(), engine::Layers::Road) << o->Path();
            }
        });
    }

    static inline RaceContent::Report report_;
    static inline std::shared_ptr<VarManager> var_;
    static inline std::shared_ptr<ArenaManager> arena_;
};

TEST_F(TemplateRulesTest, EveryRecipeRegistersAndTheAssetsLoad) {
    // The message is evaluated only when the check fails, that is when problems has an entry, so
    // front() is never called on an empty list.
    EXPECT_TRUE(report_.problems.empty()) << report_.problems.front();
    EXPECT_GT(report_.templates, 0);
    ASSERT_NE(var_, nullptr);
    ASSERT_NE(arena_, nullptr);
}

TEST_F(TemplateRulesTest, ListsHaveTheLengthsTheCoursesDrawFrom) {
    ASSERT_NE(var_, nullptr);
    ASSERT_NE(arena_, nullptr);
    for (const Pool& p : Pools()) {
        EXPECT_GE(p.hor->size(), p.minimum) << p.name;
        EXPECT_GE(p.ver->size(), p.minimum) << p.name;
    }
    EXPECT_GE(var_->lastLongTracks.size(), 12u);
    // Exactly two, because the position carries meaning: index 0 is the normal closing piece and
    // index 1 the low-end one, as the finish line test below relies on.
    EXPECT_EQ(var_->forestsEndPrefab.size(), 2u);
    EXPECT_GE(arena_->lastLongTracks.size(), 1u);
    EXPECT_EQ(arena_->forestsEndPrefab.size(), 2u);
}

TEST_F(TemplateRulesTest, EveryPieceHasRoadFirstAndItsMarkersAsDirectChildren) {
    ASSERT_NE(var_, nullptr);
    for (const Pool& p : Pools()) {
        // rfind with position 0 matches only at the start, so "arena" and "arenaSpecial" give true
        // and "level1" gives false. The result is passed twice, since arena pieces are the ones in
        // these pools that need the out marker.
        bool arena = std::string(p.name).rfind("arena", 0) == 0;
        for (const auto& t : *p.hor) CheckPiece(Make(t), false, arena, arena);
        for (const auto& t : *p.ver) CheckPiece(Make(t), true, arena, arena);
    }
    for (const auto& t : var_->lastLongTracks) CheckPiece(Make(t), true, true, false);
    for (const auto& t : arena_->lastLongTracks) CheckPiece(Make(t), true, true, true);
    // Closing pieces are checked as horizontal in both modes, and only the arena's need the out
    // marker.
    for (const auto* ends : {&var_->forestsEndPrefab, &arena_->forestsEndPrefab})
        for (const auto& t : *ends)
            CheckPiece(Make(t), false, ends == &arena_->forestsEndPrefab, false);
}

TEST_F(TemplateRulesTest, NamesDifferBetweenOrientationsAndAcrossLists) {
    ASSERT_NE(var_, nullptr);
    std::set<std::string> horNames, verNames;
    for (const Pool& p : Pools()) {
        // Pairs entries with the same index and stops at the shorter list, so a surplus in the
        // longer one is not looked at. The names go into sets spanning all pools, which lets a
        // horizontal name from one pool clash with a vertical name from another.
        for (size_t i = 0; i < p.hor->size() && i < p.ver->size(); ++i) {
            GameObject* h = Make((*p.hor)[i]);
            GameObject* v = Make((*p.ver)[i]);
            EXPECT_NE(h->name(), v->name());
            EXPECT_NE(h->GetChild(0)->name(), v->GetChild(0)->name());
            horNames.insert(h->name());
            verNames.insert(v->name());
        }
    }
    // Consecutive pieces always alternate orientation, so no horizontal name may be vertical too.
    for (const auto& n : horNames) EXPECT_EQ(verNames.count(n), 0u) << n;
}

TEST_F(TemplateRulesTest, ArenaPiecesCarryTheirMarkerBehaviour) {
    // The race registers ArenaRoad itself; here a stand-in records what the recipe asked for.
    std::map<std::string, int> directions;
    ContentBehaviours::Register("ArenaRoad", [&](GameObject& o, const nlohmann::json& params) {
        // A recipe that asks for the behaviour without a direction is recorded as -1, which
        // matches neither orientation.
        directions[o.name()] = params.value("direction", -1);
    });
    ASSERT_NE(arena_, nullptr);
    // Make runs while the subscript is being worked out, so the handler has already written its
    // entry when the map is read. Horizontal pieces must ask for direction 0, vertical ones for 1.
    for (const auto* list : {&arena_->trackHorLevel, &arena_->trackHorSpecial})
        for (const auto& t : *list) EXPECT_EQ(directions[Make(t)->name()], 0) << t.path;
    for (const auto* list :
         {&arena_->trackVerLevel, &arena_->trackVerSpecial, &arena_->lastLongTracks})
        for (const auto& t : *list) EXPECT_EQ(directions[Make(t)->name()], 1) << t.path;
    // For closing pieces it is enough that the behaviour was asked for, whatever the direction.
    // count is used because it adds no entry of its own.
    for (const auto& t : arena_->forestsEndPrefab)
        EXPECT_EQ(directions.count(Make(t)->name()), 1u) << t.path;
    // Ordinary pieces must not ask for it. The map still holds the arena names from above, so an
    // ordinary piece sharing one of those names would fail too.
    for (const auto& t : var_->trackHorLevel1)
        EXPECT_EQ(directions.count(Make(t)->name()), 0u) << t.path;
    // The recording handler refers to a local map that dies with this test. The empty one replaces
    // it so that later tests can build arena pieces without writing to a destroyed map.
    ContentBehaviours::Register("ArenaRoad", [](GameObject&, const nlohmann::json&) {});
}

// Counts of what a piece holds, by the tags and names the race reacts to.
struct Contents {
    int coins = 0, diamonds = 0, people = 0, boosts = 0, gifts = 0, walls = 0, blocks = 0,
        finish = 0;
    int obstacles() const { return walls + blocks; }
};

// Counts the contents of a whole piece and checks the layout of each item on the way, so a caller
// that only wants a number also runs these checks. The walk is a std::function because it has to
// call itself by name. An ASSERT inside leaves only the current visit, skipping that object's
// children.
Contents Inspect(GameObject* piece) {
    Contents c;
    std::function<void(GameObject*)> walk = [&](GameObject* o) {
        SCOPED_TRACE(o->Path());
        const std::string& tag = o->tag();
        auto triggers = o->GetComponents<engine::BoxCollider>();
        // Only the first collider decides, and an object without any counts as no trigger.
        bool trigger = !triggers.empty() && triggers[0]->isTrigger;
        if (tag == "ObsGold" || tag == "ObsDiamond") {
            EXPECT_TRUE(trigger);
            // The container keeps the burst effects beside the pickup, hidden until picked up.
            GameObject* boom = o->parent()->Find(TrackPieceNames::BOOM);
            GameObject* timer = o->parent()->Find(TrackPieceNames::BOOM_TIMER);
            EXPECT_TRUE(boom && !boom->activeSelf());
            EXPECT_TRUE(timer && !timer->activeSelf());
            (tag == "ObsGold" ? c.coins : c.diamonds)++;
        } else if (tag == "ObsHuman") {
            EXPECT_TRUE(trigger);
            // The tag sits on a child while the type digit ends the parent's name, hence the look
            // at the parent. The cast matters because isdigit is undefined for negative char
            // values.
            const std::string& person = o->parent()->name();
            ASSERT_FALSE(person.empty());
            EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(person.back()))) << person;
            ++c.people;
        } else if (tag == "ObsWall" || tag == "ObsRoadBlock") {
            EXPECT_TRUE(trigger);
            (tag == "ObsWall" ? c.walls : c.blocks)++;
        } else if (tag == "ForestEnd") {
            EXPECT_TRUE(trigger);
            ++c.finish;
        }
        // Boosts and gifts are told by name rather than tag, outside the chain above, so an object
        // with a counted tag can be counted here as well.
        if (o->name() == "SpeedUp") {
            EXPECT_TRUE(trigger);
            ++c.boosts;
        }
        if (o->name() == "SpeedDown") {
            EXPECT_TRUE(trigger);
            // The first child is the look shown at the start and the second stays hidden. The
            // count is tested again before the children are read, since EXPECT_EQ does not stop
            // the walk.
            EXPECT_EQ(o->childCount(), 2);
            if (o->childCount() == 2) {
                EXPECT_TRUE(o->GetChild(0)->activeSelf());
                EXPECT_FALSE(o->GetChild(1)->activeSelf());
            }
            ++c.gifts;
        }
        for (GameObject* child : o->children()) walk(child);
    };
    walk(piece);
    return c;
}

// Measures across the driving direction: x for a vertical piece, z for a horizontal one. It relies
// on the road being child 0 with a collider, and takes the collider's own size without any scale.
float RoadWidth(GameObject* piece, bool vertical) {
    auto* body = piece->GetChild(0)->GetComponents<engine::BoxCollider>()[0];
    return vertical ? body->size.x : body->size.z;
}

// Horizontal exits lie at negative x, so the sign is turned to give a positive length: an exit at
// x = -60 gives 60.
float Length(GameObject* piece, bool vertical) {
    glm::vec3 e = piece->Find(TrackPieceNames::OUTPUT_NODE)->localPosition();
    return vertical ? e.z : -e.x;
}

TEST_F(TemplateRulesTest, HarderPoolsAreNarrowerLongerAndDenser) {
    ASSERT_NE(var_, nullptr);
    struct Stats {
        float width = 0, length = 0, obstaclesPer100 = 0;
    };
    // Averages over the list by adding each piece's share. Density is the mean of the pieces' own
    // densities, not total obstacles over total length: 2 obstacles on 50 and 3 on 100 give 4 and
    // 3, so 3.5. An empty list leaves all values at zero.
    auto stats = [&](const std::vector<ObjectTemplate>& list, bool vertical) {
        Stats s;
        for (const auto& t : list) {
            GameObject* p = Make(t);
            float len = Length(p, vertical);
            s.width += RoadWidth(p, vertical) / list.size();
            s.length += len / list.size();
            s.obstaclesPer100 += Inspect(p).obstacles() * 100.0f / len / list.size();
        }
        return s;
    };
    // Each orientation must keep the order by itself, so one cannot make up for the other.
    for (bool vertical : {false, true}) {
        Stats simple = stats(vertical ? var_->trackVerLevel1 : var_->trackHorLevel1, vertical);
        Stats middle = stats(vertical ? var_->trackVerLevel2 : var_->trackHorLevel2, vertical);
        Stats hard = stats(vertical ? var_->trackVerLevel3 : var_->trackHorLevel3, vertical);
        EXPECT_GT(simple.width, middle.width);
        EXPECT_GT(middle.width, hard.width);
        EXPECT_LT(simple.length, middle.length);
        EXPECT_LT(middle.length, hard.length);
        EXPECT_LT(simple.obstaclesPer100, middle.obstaclesPer100);
        EXPECT_LT(middle.obstaclesPer100, hard.obstaclesPer100);
    }
}

TEST_F(TemplateRulesTest, PiecesHoldPickupsAndTheClosingPiecesTheFinishLine) {
    ASSERT_NE(var_, nullptr);
    for (const Pool& p : Pools())
        for (const auto* list : {p.hor, p.ver})
            for (const auto& t : *list) {
                Contents c = Inspect(Make(t));
                // A piece needs at least one coin, diamond or gift; people and boosts do not count
                // towards this. A finish trigger belongs to closing pieces alone.
                EXPECT_GT(c.coins + c.diamonds + c.gifts, 0) << t.path;
                EXPECT_EQ(c.finish, 0) << t.path;
            }
    for (const auto& t : var_->lastLongTracks) {
        Contents c = Inspect(Make(t));
        EXPECT_GT(c.coins, 0);
        EXPECT_GT(c.people, 0);
        EXPECT_GT(c.obstacles(), 0);
    }
    for (const auto* ends : {&var_->forestsEndPrefab, &arena_->forestsEndPrefab}) {
        int normalParts = 0, lowParts = 0;
        for (size_t i = 0; i < ends->size(); ++i) {
            GameObject* end = Make((*ends)[i]);
            EXPECT_EQ(Inspect(end).finish, 1) << (*ends)[i].path;
            int parts = 0;
            // Counts every object of the piece, itself included, as a measure of its cost.
            Walk(end, [&](GameObject*) { ++parts; });
            (i == 0 ? normalParts : lowParts) = parts;
        }
        // The low-end variant is the cheaper one.
        EXPECT_LT(lowParts, normalParts);
    }
}

TEST_F(TemplateRulesTest, SpecialPiecesEachHaveARecognisableTwist) {
    ASSERT_NE(var_, nullptr);
    std::set<std::string> signatures;
    // Each piece becomes eight digits of 0 or 1, one per threshold. With 3 boosts, 45 coins and
    // nothing else over its limit, on a road at least 8 wide, it reads "10000010". Indexing up to
    // 7 needs the list to hold eight entries, which the length test guards.
    for (size_t i = 0; i < 8; ++i) {
        GameObject* p = Make(var_->trackVerSpecial[i]);
        Contents c = Inspect(p);
        signatures.insert(std::to_string(c.boosts > 2) + std::to_string(c.gifts > 2) +
                          std::to_string(c.diamonds > 5) + std::to_string(c.people > 4) +
                          std::to_string(RoadWidth(p, true) < 8) + std::to_string(c.walls > 4) +
                          std::to_string(c.coins > 40) + std::to_string(c.blocks > 3));
    }
    // The set drops equal signatures, so eight entries mean no two pieces share one. When changing
    // a recipe, compare it with the other seven: crossing a single threshold can make two alike.
    EXPECT_EQ(signatures.size(), 8u);
}

TEST_F(TemplateRulesTest, StartRoadsAndTheCrashVolume) {
    GameObject* ai = engine::Templates::Instantiate("Run/Track/AIStartRoad");
    ASSERT_NE(ai, nullptr);
    GameObject* marker = ai->GetChild(0);
    EXPECT_EQ(marker->name(), TrackPieceNames::AI_START);
    EXPECT_EQ(marker->layer(), engine::Layers::Road);
    // A rival on the marker reads the exit from the marker's parent.
    ASSERT_NE(marker->parent()->Find(TrackPieceNames::OUT_POS), nullptr);
    EXPECT_GT(marker->parent()->Find(TrackPieceNames::OUT_POS)->localPosition().z, 20.0f);

    ASSERT_NE(engine::Templates::Instantiate("Run/Track/StartRoad"), nullptr);

    GameObject* crash = engine::Templates::Instantiate("Run/PlayerCrashCollider");
    ASSERT_NE(crash, nullptr);
    EXPECT_EQ(crash->tag(), "ObsWall");
    auto* box = crash->GetComponent<engine::BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isTrigger);
    // Moved 50 towards -x and +z and 20 below the road, it must still hold the car and stay
    // clear of the road.
    glm::vec3 half = box->size * 0.5f;
    // With the box centred sideways, a half size over 55 still reaches more than 5 past the car
    // after the shift of 50.
    EXPECT_GT(half.x, 55.0f);
    EXPECT_GT(half.z, 55.0f);
    // This is the top face after the drop: a centre height of 0 and a half height of 5 give -15,
    // which passes.
    EXPECT_LT(-20.0f + box->center.y + half.y, -10.0f);
}

TEST_F(TemplateRulesTest, TenDistinctPeopleAndTenSceneryVariants) {
    std::set<std::string> names;
    // Type 0 must end in 1, type 8 in 9, and type 9 wraps to 0.
    for (int type = 0; type < 10; ++type) {
        GameObject* p = engine::Templates::Instantiate(RaceContent::PersonTemplate(type));
        ASSERT_NE(p, nullptr) << type;
        // The finish reads the type from the last digit of the name: digit 0 stands for type 9.
        EXPECT_EQ(p->name().back() - '0', (type + 1) % 10);
        names.insert(p->name());
    }
    EXPECT_EQ(names.size(), 10u);
    GameObject* cmd = engine::Templates::Instantiate("Run/CMD");
    ASSERT_NE(cmd, nullptr);
    // Each variant starts hidden and must have content, so that switching one on shows something.
    ASSERT_EQ(cmd->childCount(), 10);
    for (GameObject* c : cmd->children()) {
        EXPECT_FALSE(c->activeSelf());
        EXPECT_GT(c->childCount(), 0);
    }
}

}  // namespace
