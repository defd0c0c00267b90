/*
 * Checks how the two tuning assets load: defaults, a background load that is not yet finished,
 * missing or malformed text, and caching. FakeAssets replaces the reader behind TuningResources
 * for as long as it lives, so each test creates it before asking for an asset. VarManager is
 * started with Init and waited for, while ArenaManager is loaded by its first GetMgr call.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <map>
#include <thread>

#include "core/tuning/ArenaManager.h"
#include "core/tuning/TuningResources.h"
#include "core/tuning/VarManager.h"

namespace {

// Serves tuning files from memory and counts the reads; a path can be held back until released.
class FakeAssets {
public:
    FakeAssets() {
        TuningResources::SetReader([this](const std::string& path) -> std::optional<std::string> {
            {
                std::lock_guard<std::mutex> lock(mutex_);
                // Counted before any waiting, so a read that is being held back already shows in
                // Reads.
                ++reads_[path];
            }
            // The wait happens without the mutex; holding it here would block Put and Reads until
            // the release.
            if (path == held_) gate_.wait();
            std::lock_guard<std::mutex> lock(mutex_);
            auto it = files_.find(path);
            if (it == files_.end()) return std::nullopt;
            return it->second;
        });
    }
    // Opens the gate first, so that a reader still waiting can finish, and then takes away the
    // reader that points to this object.
    ~FakeAssets() {
        Release();
        TuningResources::SetReader(nullptr);
    }
    void Put(const std::string& path, std::string text) {
        std::lock_guard<std::mutex> lock(mutex_);
        files_[path] = std::move(text);
    }
    // Must be called before the load starts, since held_ is written without the lock the reader
    // uses.
    void Hold(const std::string& path) { held_ = path; }
    void Release() {
        // A promise can be fulfilled only once and a second set_value throws. The flag lets a test
        // release the gate and the destructor do so again.
        if (!released_) gateSource_.set_value();
        released_ = true;
    }
    int Reads(const std::string& path) {
        std::lock_guard<std::mutex> lock(mutex_);
        return reads_[path];
    }

private:
    std::mutex mutex_;
    std::map<std::string, std::string> files_;
    std::map<std::string, int> reads_;
    std::string held_;
    std::promise<void> gateSource_;
    // Built from gateSource_, so it must stay declared after it. Once released it remains ready,
    // and later reads of the held path pass straight through.
    std::shared_future<void> gate_ = gateSource_.get_future().share();
    bool released_ = false;
};

// Gives up after 500 waits of 2 ms, about a second, without reporting a failure, so the caller has
// to check the outcome.
void WaitFor(const AssetRequest& r) {
    for (int i = 0; i < 500 && !r.isDone(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

}  // namespace

TEST(VarManagerTest, AFreshAssetHoldsTheDefaults) {
    VarManager v;
    EXPECT_EQ(v.endForestStartIdx, 1000);
    EXPECT_EQ(v.forestLength, 80);
    EXPECT_EQ(v.rewardForestCount, 2);
    EXPECT_EQ(v.rewardForestStartIdx, 2000);
    for (const auto* list :
         {&v.forestsLvXPrefab, &v.trackHorSpecial, &v.trackHorLevel1, &v.trackHorLevel2,
          &v.trackHorLevel3, &v.trackVerSpecial, &v.trackVerLevel1, &v.trackVerLevel2,
          &v.trackVerLevel3, &v.lastLongTracks, &v.trackBgs, &v.forestsEndPrefab})
        EXPECT_TRUE(list->empty());
}

TEST(VarManagerTest, GetMgrIsNullUntilTheLoadHasFinished) {
    FakeAssets assets;
    assets.Put("Run/VarManager",
               R"({"trackHorLevel1": ["Run/Track/A", "Run/Track/B"], "forestLength": 90})");
    assets.Hold("Run/VarManager");
    auto request = VarManager::Init();
    // Gives the background load time to reach the gate, so the checks below see a load under way.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(request->isDone());
    EXPECT_EQ(VarManager::GetMgr(), nullptr);
    assets.Release();
    WaitFor(*request);
    ASSERT_TRUE(request->isDone());
    VarManager* v = VarManager::GetMgr();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->forestLength, 90);
    EXPECT_EQ(v->endForestStartIdx, 1000);  // not in the file: the default stays
    ASSERT_EQ(v->trackHorLevel1.size(), 2u);
    EXPECT_EQ(v->trackHorLevel1[1].path, "Run/Track/B");
}

TEST(VarManagerTest, MissingOrMalformedAssetsLeaveGetMgrNull) {
    for (const char* text : {"", "not json", "[1, 2]"}) {
        // A new instance each round, so no text from the previous round can be read.
        FakeAssets assets;
        if (*text) assets.Put("Run/VarManager", text);
        auto request = VarManager::Init();
        WaitFor(*request);
        EXPECT_TRUE(request->isDone()) << text;
        EXPECT_EQ(VarManager::GetMgr(), nullptr) << text;
    }
}

TEST(VarManagerTest, AFieldOfTheWrongTypeKeepsItsDefaultAndTheRestLoads) {
    FakeAssets assets;
    assets.Put("Run/VarManager", R"({"forestLength": "long", "trackVerLevel1": ["Run/Track/V", 3],
                                     "trackHorLevel3": ["Run/Track/H"]})");
    auto request = VarManager::Init();
    WaitFor(*request);
    VarManager* v = VarManager::GetMgr();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->forestLength, 80);
    // One wrong element rejects the whole list: the valid "Run/Track/V" is not kept beside the 3.
    EXPECT_TRUE(v->trackVerLevel1.empty());
    ASSERT_EQ(v->trackHorLevel3.size(), 1u);
}

TEST(ArenaManagerTest, SecondGetMgrReturnsTheCachedAssetWithoutLoadingAgain) {
    FakeAssets assets;
    assets.Put("Run/ArenaManager", R"({"trackHorLevel": ["Run/Track/AH_0"]})");
    ArenaManager* first = ArenaManager::GetMgr();
    ASSERT_NE(first, nullptr);
    // The changed text would give an empty list if it were read. The size of 1 and the single read
    // below show that it was not.
    assets.Put("Run/ArenaManager", R"({"trackHorLevel": []})");
    ArenaManager* second = ArenaManager::GetMgr();
    EXPECT_EQ(first, second);
    EXPECT_EQ(second->trackHorLevel.size(), 1u);
    EXPECT_EQ(assets.Reads("Run/ArenaManager"), 1);
}
