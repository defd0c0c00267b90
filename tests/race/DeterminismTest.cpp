#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "race/GameController.h"
#include "race/GameOverSuc.h"
#include "race/Player.h"
#include "tests/race/RaceTestFixture.h"

// A seeded autopilot race must play the same in every build: the same car path, the same
// pickups and the same rewards. The fingerprint is FNV-1a over the car's position bits at every
// tick and the counts and rewards at the end; scripts/test.sh writes it from each of its builds
// (to the file named by SKIDLOT_RACE_HASH_FILE) and fails when they differ.
class RaceDeterminismTest : public RaceTest {
protected:
    struct Fingerprint {
        uint64_t hash = 1469598103934665603ull;
        void Add(const void* data, size_t size) {
            const auto* bytes = static_cast<const unsigned char*>(data);
            for (size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
        }
        void Add(float v) { Add(&v, sizeof v); }
        void Add(int v) { Add(&v, sizeof v); }
        void Add(const std::string& s) { Add(s.data(), s.size()); }
    };

    void Play(GameType mode, float maxSeconds, Fingerprint& print) {
        Player::SetAutopilot(true);
        LoadRace(mode);
        StartDriving();
        for (int t = 0; t < static_cast<int>(maxSeconds * 120); ++t) {
            Step(1);
            const glm::vec3 at = car()->position();
            print.Add(at.x);
            print.Add(at.y);
            print.Add(at.z);
            if (ctrl()->GetGameState() != GameState::Playing) break;
        }
        print.Add(static_cast<int>(ctrl()->GetGameState()));
        print.Add(ctrl()->GetCoinNum());
        print.Add(ctrl()->GetDiamond());
        print.Add(ctrl()->GetRescuedPeopleNum());
        if (auto* results = ctrl()->popList.gameOverSuc
                                ? ctrl()->popList.gameOverSuc->GetComponent<GameOverSuc>()
                                : nullptr)
            print.Add(results->CoinReward(1));
    }
};

TEST_F(RaceDeterminismTest, ASeededAutopilotRaceLeavesItsFingerprint) {
    Fingerprint print;
    SetLevel(4);
    engine::Random::Seed(7);
    Play(GameType::Level, 60.0f, print);
    EXPECT_GT(ctrl()->GetCoinNum() + ctrl()->GetDiamond() + ctrl()->GetRescuedPeopleNum(), 0)
        << "the autopilot race picked nothing up, so the fingerprint would say little";
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(print.hash));
    std::printf("race fingerprint %s\n", hex);
    if (const char* path = std::getenv("SKIDLOT_RACE_HASH_FILE")) {
        std::ofstream out(path);
        out << hex << "\n";
        EXPECT_TRUE(out.good()) << path;
    }
}
