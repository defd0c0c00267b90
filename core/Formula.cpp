/*
 * Computes prices and rewards on decimal texts, so amounts are not bound by the width of a machine
 * integer. Sums go through BigNumber and products through the long multiplication in Multiply,
 * which the race and offline rewards both end in. The reward methods fetch prices, the best
 * unlocked car and the parked cars from the DB singletons on each call and pass them to arithmetic
 * steps that take plain arguments.
 */
#include "core/Formula.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <mutex>
#include <stdexcept>
#include <vector>

#include "core/ShortAmount.h"
#include "data/BigNumber.h"
#include "data/DBGarage.h"
#include "data/DBParking.h"
#include "data/DBPlayer.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace {
// The products of counts are 32-bit, as the stored counts are.
int32_t product32(int32_t a, int32_t b) {
    // Widening first keeps the signed multiplication from overflowing; the cast then keeps the low
    // 32 bits, so 65536 times 65536 gives 0.
    return static_cast<int32_t>(static_cast<int64_t>(a) * b);
}
}  // namespace

Formula& Formula::GetInstance() {
    static std::atomic<Formula*> instance{nullptr};
    static std::mutex lock;
    Formula* formula = instance.load(std::memory_order_acquire);
    if (!formula) {
        std::lock_guard<std::mutex> guard(lock);
        // Another thread may have built the object while this one waited for the lock, so the
        // pointer is read again.
        formula = instance.load(std::memory_order_relaxed);
        if (!formula) {
            formula = new Formula();
            instance.store(formula, std::memory_order_release);
        }
    }
    return *formula;
}

std::string Formula::Conversion(std::string_view mNumStr) const { return ShortAmount::Of(mNumStr); }

std::string Formula::NumberAddOrSubCalculation(std::string_view beforeNumStr,
                                               std::string_view rearNumStr, bool isAddOrSub) const {
    auto before = BigNumber::TryParse(beforeNumStr);
    auto rear = BigNumber::TryParse(rearNumStr);
    if (!before || !rear) {
        throw std::invalid_argument("NumberAddOrSubCalculation BigInteger.Parse异常:参数1->" +
                                    std::string(beforeNumStr) + "参数2->" +
                                    std::string(rearNumStr));
    }
    return (isAddOrSub ? *before + *rear : *before - *rear).ToString();
}

std::string Formula::Multiply(std::string_view num1, std::string_view num2) const {
    for (std::string_view operand : {num1, num2}) {
        if (!BigNumber::IsDigitText(operand)) {
            throw std::invalid_argument("Multiply needs digit texts, got \"" +
                                        std::string(operand) + "\"");
        }
    }
    const size_t n = num1.size();
    const size_t m = num2.size();
    // An n-digit by m-digit product has at most n + m digits. Cell i + j + 1 takes the digit and
    // cell i + j the carry: for "25" times "4" the cells go from 0,2,0 to 1,0,0, read as "100".
    std::vector<int> cells(n + m, 0);
    for (size_t i = n; i-- > 0;) {
        for (size_t j = m; j-- > 0;) {
            const int d = (num1[i] - '0') * (num2[j] - '0') + cells[i + j + 1];
            cells[i + j] += d / 10;
            cells[i + j + 1] = d % 10;
        }
    }
    std::string product;
    for (int cell : cells) {
        if (product.empty() && cell == 0) continue;
        product.push_back(static_cast<char>('0' + cell));
    }
    return product.empty() ? "0" : product;
}

std::pair<int, int> Formula::RewardCarIdRange(int m) {
    // For a positive m the ids lie below m: 12 gives 3 to 5, and 20 gives 7 and 8, as the upper
    // bound is excluded. For 0 or less the range is empty.
    if (m <= 0) return {0, 0};
    if (m <= 4) return {0, 1};
    if (m <= 9) return {m - 5, m - 4};
    if (m <= 14) return {m - 9, m - 6};
    if (m <= 19) return {m - 10, m - 7};
    return {m - 13, m - 11};
}

std::string Formula::RaceRewardCoin(std::string_view carPrice, int32_t count) const {
    // The price loses its last two digits; a price under 100 leaves nothing, which pays 0.
    const std::string_view p = carPrice.size() > 2 ? carPrice.substr(0, carPrice.size() - 2) : "0";
    // The cut comes before the multiplication: "12345" times 3 pays 369, not 370. A negative count
    // would bring a minus sign, which Multiply rejects.
    return Multiply(p, std::to_string(count));
}

std::string Formula::IncomeOfOneTick(double incomePercent, std::string_view incomeSum) const {
    // The multiplier is a whole per-cent value stored as a double; anything else counts as its
    // whole part, so that a damaged record can never feed a fraction or an exponent to Multiply.
    const double whole =
        std::isfinite(incomePercent) && incomePercent > 0 ? std::trunc(incomePercent) : 0.0;
    // The largest double has 309 digits before the point, so the buffer holds any whole value.
    std::array<char, 400> buffer{};
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), whole,
                                       std::chars_format::fixed, 0);
    std::string r =
        Multiply(std::string_view(buffer.data(), written.ptr - buffer.data()), incomeSum);
    // Dropping two digits divides by 100, rounding down: 150 times 1234 is 185100, giving 1851.
    // Shorter products stay as they are, since an empty text would make Multiply throw later.
    if (r.size() >= 3) r.resize(r.size() - 2);
    return r;
}

std::string Formula::OfflineRewardForTicks(std::string_view tickIncome,
                                           int64_t offlineSeconds) const {
    return Multiply(tickIncome, std::to_string(offlineSeconds > 0 ? offlineSeconds / 6 : 0));
}

std::string Formula::_GoldBuyCarPrice() {
    auto car = DBGarage::GetInstance().GetGoldBuyCar();
    if (!car) {
        engine::LogError("Formula: the catalogue has no quick-buy car; the reward is 0");
        return "";
    }
    return car->CoinNum();
}

std::string Formula::CalculateCoinForTurntable() const {
    const std::string price = _GoldBuyCarPrice();
    return price.empty() ? "0" : price + "0";
}

std::string Formula::GetGameRewardCoinByPeople(int32_t peopleNum, int32_t times) const {
    return RaceRewardCoin(_GoldBuyCarPrice(), product32(peopleNum, times));
}

std::string Formula::GetGameRewardCoinByCoin(int32_t coinNum, int32_t times) const {
    return RaceRewardCoin(_GoldBuyCarPrice(), product32(coinNum, times));
}

std::vector<EntityGarage> Formula::GetRewardCars(int32_t num) const {
    const auto [lo, hi] = RewardCarIdRange(DBPlayer::GetInstance().GetMaxUnlockCar());
    std::vector<EntityGarage> cars;
    for (int32_t i = 0; i < num; ++i) {
        // Each draw is independent, so a car can repeat, and an id without a car is skipped, so
        // fewer than num may come back.
        const int32_t id = engine::Random::Range(lo, hi);
        if (auto car = DBGarage::GetInstance().GetCarById(id)) {
            cars.push_back(*std::move(car));
        } else {
            engine::LogError("Formula: no reward car with id " + std::to_string(id));
        }
    }
    return cars;
}

std::vector<EntityGarage> Formula::GetRewardCars2(int32_t num) const {
    const int32_t id = DBPlayer::GetInstance().GetMaxUnlockCar();
    auto car = DBGarage::GetInstance().GetCarById(id);
    if (!car) {
        engine::LogError("Formula: no reward car with id " + std::to_string(id));
        return {};
    }
    // A negative num would turn into a huge size_t, so it is raised to 0 first.
    return std::vector<EntityGarage>(static_cast<size_t>(std::max(num, 0)), *car);
}

std::string Formula::GetOfflineRewardCoin(int64_t offlineSeconds) const {
    const EntityPlayer player = DBPlayer::GetInstance().GetPlayerInfo();
    std::string income = "0";
    for (const EntityParking& slot : DBParking::GetInstance().GetAllParkingCars()) {
        // A slot whose car id names no car brings no income (its joined texts are empty).
        if (slot.Income().empty()) continue;
        income = NumberAddOrSubCalculation(income, slot.Income(), true);
    }
    // The multiplier applies once to the summed income, and the tick is rounded down before it is
    // multiplied by the tick count: 1851 a tick for 60 seconds pays 18510.
    const std::string tick =
        IncomeOfOneTick(player.BasicIncome() + player.TemporaryIncome(), income);
    return OfflineRewardForTicks(tick, offlineSeconds);
}
