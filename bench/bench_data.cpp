// The database work of one merge-lot income tick: the occupied slots joined with their cars, the
// player row (income multipliers), the coin add through the settings store and the leave time
// written to the game database (two commits, each kept through a killed process). The tick runs
// on the main thread once a second; its wall time (disk syncs included) should stay well under
// half a millisecond. The figures are wall time (UseRealTime): a sync costs the frame its wait,
// not processor time.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>

#include "data/DBParking.h"
#include "data/DBPlayer.h"
#include "data/DBUtils.h"
#include "data/DataConstants.h"
#include "engine/core/AppPaths.h"

namespace {

// A fresh data folder with a full lot, like a player some hours in.
class TickFixture {
public:
    TickFixture() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "skidlot-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        _root = pattern;
        engine::AppPaths::SetAssetsDir(SKIDLOT_TEST_ASSETS_DIR);
        engine::AppPaths::SetDataDir(_root);
        DBUtils::ResetForTesting();
        for (int32_t slot = 0; slot < 12; ++slot)
            DBParking::GetInstance().UpdateParking(slot, slot % 6 + 4,
                                                   DataConstants::PARKING_TYPE_CAR);
        DBPlayer::GetInstance().GetPlayerCoinNum();
    }
    ~TickFixture() {
        DBUtils::ResetForTesting();
        std::error_code ec;
        std::filesystem::remove_all(_root, ec);
    }

private:
    std::filesystem::path _root;
};

void BM_IncomeTick(benchmark::State& state) {
    TickFixture fixture;
    int64_t leaveTime = 1700000000;
    for (auto _ : state) {
        std::vector<EntityParking> cars = DBParking::GetInstance().GetAllParkingCars();
        EntityPlayer player = DBPlayer::GetInstance().GetPlayerInfo();
        benchmark::DoNotOptimize(player.BasicIncome() + player.TemporaryIncome());
        benchmark::DoNotOptimize(DBPlayer::GetInstance().GetIncomeFinishTime());
        benchmark::DoNotOptimize(DBPlayer::GetInstance().AddPlayerCoinNum(cars.front().Income()));
        DBPlayer::GetInstance().UpdateOutGameTime(++leaveTime);
    }
}
BENCHMARK(BM_IncomeTick)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_ParkingRead(benchmark::State& state) {
    TickFixture fixture;
    for (auto _ : state) benchmark::DoNotOptimize(DBParking::GetInstance().GetAllParkingCars());
}
BENCHMARK(BM_ParkingRead)->Unit(benchmark::kMicrosecond);

void BM_PlayerRead(benchmark::State& state) {
    TickFixture fixture;
    for (auto _ : state) benchmark::DoNotOptimize(DBPlayer::GetInstance().GetPlayerInfo());
}
BENCHMARK(BM_PlayerRead)->Unit(benchmark::kMicrosecond);

void BM_CoinAdd(benchmark::State& state) {
    TickFixture fixture;
    for (auto _ : state) benchmark::DoNotOptimize(DBPlayer::GetInstance().AddPlayerCoinNum("1230"));
}
BENCHMARK(BM_CoinAdd)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
