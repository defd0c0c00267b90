/*
 * Keeps the player's progress in two places: the PLAYER row, and the settings store for the live
 * coin balance. The PLAYER getters go through GetPlayerInfo, which builds the whole record from
 * the row. Changes to an amount read the stored value, work out the new one and write it back.
 * Coins are seeded from the PLAYER row when a read finds the settings key empty; adding and
 * subtracting them then writes to the settings store alone.
 */
#include "data/DBPlayer.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "data/BigNumber.h"
#include "data/TableAccess.h"
#include "engine/storage/SettingsStore.h"

namespace {
std::string number(int64_t value) { return std::to_string(value); }

// Balances are exact: the amounts' one arithmetic; a text that is not a whole number throws
// std::invalid_argument and nothing is written.
std::string add(const std::string& a, const std::string& b) {
    return (BigNumber::Parse(a) + BigNumber::Parse(b)).ToString();
}
// The result is signed and not held at zero: "5" less "8" gives "-3".
std::string subtract(const std::string& a, const std::string& b) {
    return (BigNumber::Parse(a) - BigNumber::Parse(b)).ToString();
}

// A double that holds a whole number, as plain digits ("140", not "140.000000").
std::string wholeText(double value) {
    // Infinity and NaN would print as words, which are no numbers in SQL, so they are refused
    // before a statement is built.
    if (!std::isfinite(value)) throw std::invalid_argument("not a finite number");
    char buffer[64];
    // Below 1e18 the cast to long long cannot overflow. 150.0 gives "150"; 2.5 takes the other
    // branch and gives "2.5", as 17 significant digits are enough to read the same double back.
    if (value == std::floor(value) && std::fabs(value) < 1e18) {
        std::snprintf(buffer, sizeof buffer, "%lld", static_cast<long long>(value));
    } else {
        std::snprintf(buffer, sizeof buffer, "%.17g", value);
    }
    return buffer;
}

// The value is spliced into the statement unquoted, so it must be numeric text; the callers pass
// what number() or wholeText() made. Free text is bound to a "?" instead, as in UpdateMapSort and
// _SetDiamond.
void setPlayer(const std::string& column, const std::string& value) {
    TableAccess::Run("update PLAYER set " + column + " = " + value + " where ID = 0");
}
}  // namespace

DBPlayer& DBPlayer::GetInstance() {
    static DBPlayer instance;
    return instance;
}

// Columns are looked up by name, so their order in the table does not matter, but the order of the
// arguments must match the EntityPlayer constructor.
EntityPlayer DBPlayer::GetPlayerInfo() {
    ResultRow row = TableAccess::First("select * from PLAYER");
    return EntityPlayer(row.Int("ID"), row.Text("NAME"), row.Text("COIN"), row.Text("DIAMOND"),
                        row.Int("CAR_ID"), row.Int("LEVEL"), row.Text("MAP_SORT"),
                        row.Int("REWARD_CAR_NUM"), row.Int("SAFE_PEOPLE_NUM"),
                        row.Int("IS_FIRST_TIME"), row.Int("BASIC_INCOME"),
                        row.Int("TEMPORARY_INCOME"), row.Int("INCOME_FINISH_TIME"),
                        row.Int("OUT_GAME_TIME"), row.Int("PLAY_SOUND"), row.Int("DB_VERSION"));
}

bool DBPlayer::GetIsFirstPlay() { return GetPlayerInfo().IsFirstTime() == 1; }
void DBPlayer::SetFirstPlayFalse() {
    TableAccess::Run("update PLAYER set IS_FIRST_TIME = 0 where ID = 0");
}

int32_t DBPlayer::GetLevel() { return GetPlayerInfo().Level(); }
void DBPlayer::UpdateLevel(int32_t level) {
    TableAccess::Run("UPDATE PLAYER SET LEVEL = " + number(level) + " WHERE ID = 0");
}

std::string DBPlayer::GetCacheGameData() { return GetPlayerInfo().MapSort(); }
// The JSON is bound, not spliced in, because a single quote inside it would end an SQL literal.
void DBPlayer::UpdateMapSort(const std::string& mapSortJson) {
    TableAccess::Run("UPDATE PLAYER SET MAP_SORT = ? WHERE ID = 0", {mapSortJson});
}
void DBPlayer::UpdateMapSort() { TableAccess::Run("update PLAYER set MAP_SORT = '' where ID = 0"); }

int32_t DBPlayer::GetUsingCar() { return GetPlayerInfo().CarId(); }
void DBPlayer::UpdateUsingCar(int32_t carId) { setPlayer("CAR_ID", number(carId)); }

int32_t DBPlayer::GetMaxUnlockCar() {
    return TableAccess::First("select * from GARAGE where IS_LOCKED = 0 order by SORT DESC")
        .Int("ID");
}
int32_t DBPlayer::GetMaxUnlockCarLevel() {
    return TableAccess::First("select * from GARAGE where IS_LOCKED = 0 order by SORT DESC")
        .Int("LEVEL");
}

std::string DBPlayer::GetPlayerDiamondNum() { return GetPlayerInfo().Diamond(); }

// The new balance goes in as a bound text: written as bare digits, a balance beyond 64 bits
// would be stored as a rounded floating-point number.
void DBPlayer::_SetDiamond(const std::string& diamond) {
    TableAccess::Run("update PLAYER set DIAMOND = ? where ID = 0", {diamond});
}
std::string DBPlayer::AddPlayerDiamondNum(const std::string& diamondNum) {
    // The sum is worked out before the write, so an amount that does not parse throws while the
    // old balance still stands.
    std::string balance = add(GetPlayerDiamondNum(), diamondNum);
    _SetDiamond(balance);
    return balance;
}
std::string DBPlayer::SubtractPlayerDiamondNum(const std::string& diamondNum) {
    std::string balance = subtract(GetPlayerDiamondNum(), diamondNum);
    _SetDiamond(balance);
    return balance;
}

std::string DBPlayer::GetPlayerCoinNumOld() { return GetPlayerInfo().Coin(); }

// An empty text stands for "no balance yet", so a missing key and an empty one both lead to the
// legacy column. Once a non-empty balance is stored, PLAYER.COIN is no longer consulted here.
std::string DBPlayer::GetPlayerCoinNum() {
    auto& settings = engine::SettingsStore::Instance();
    std::string coin = settings.GetString(KEY_COIN, "");
    if (!coin.empty()) return coin;
    coin = GetPlayerCoinNumOld();
    // BigNumber refuses a text such as "1.5e+20", so seeding it unchanged would make the next add
    // or subtract throw. DBMerge::Update4To5 applies the same replacement, and the two must agree.
    if (!coin.empty() && coin.find('e') != std::string::npos) coin = EXPONENT_COIN_REPLACEMENT;
    settings.SetString(KEY_COIN, coin);
    return coin;
}

// A balance that was seeded empty (no legacy coins) counts as none.
std::string DBPlayer::_CoinBalance() {
    std::string coin = GetPlayerCoinNum();
    // Parse refuses an empty text, so without the "0" the first coins earned would throw instead
    // of being added.
    return coin.empty() ? "0" : coin;
}

std::string DBPlayer::AddPlayerCoinNum(const std::string& coin) {
    std::string balance = add(_CoinBalance(), coin);
    engine::SettingsStore::Instance().SetString(KEY_COIN, balance);
    return balance;
}
std::string DBPlayer::SubtractPlayerCoinNum(const std::string& coin) {
    std::string balance = subtract(_CoinBalance(), coin);
    engine::SettingsStore::Instance().SetString(KEY_COIN, balance);
    return balance;
}

int32_t DBPlayer::GetPlayerRewardCarNum() { return GetPlayerInfo().RewardCarNum(); }
void DBPlayer::AddPlayerRewardCarNum(int32_t carNum) {
    // One operand is widened first, so the sum is taken in 64 bits: 2147483647 + 1 gives
    // 2147483648, where int32_t would overflow.
    setPlayer("REWARD_CAR_NUM", number(int64_t{GetPlayerRewardCarNum()} + carNum));
}
void DBPlayer::SubtractPlayerCarNum(int32_t carNum) {
    setPlayer("REWARD_CAR_NUM", number(int64_t{GetPlayerRewardCarNum()} - carNum));
}

double DBPlayer::GetBasicIncome() { return GetPlayerInfo().BasicIncome(); }
void DBPlayer::UpdateBasicIncome(double basicIncome) {
    setPlayer("BASIC_INCOME", wholeText(basicIncome));
}
double DBPlayer::GetTemporaryIncome() { return GetPlayerInfo().TemporaryIncome(); }
void DBPlayer::UpdateTemporaryIncome(double temporaryIncome) {
    // Unlike UpdateBasicIncome, which replaces the stored value, this adds to it: 50 stored and
    // 100 given writes "150". ClearTemporaryIncome sets it back to 0.
    setPlayer("TEMPORARY_INCOME", wholeText(GetTemporaryIncome() + temporaryIncome));
}
void DBPlayer::ClearTemporaryIncome() {
    TableAccess::Run("update PLAYER set TEMPORARY_INCOME = 0 where ID = 0");
}

int64_t DBPlayer::GetIncomeFinishTime() { return GetPlayerInfo().IncomeFinishTime(); }
void DBPlayer::UpdateIncomeFinishTime(int64_t time) {
    setPlayer("INCOME_FINISH_TIME", number(time));
}
int64_t DBPlayer::GetOutGameTime() { return GetPlayerInfo().OutGameTime(); }
void DBPlayer::UpdateOutGameTime(int64_t time) { setPlayer("OUT_GAME_TIME", number(time)); }

int32_t DBPlayer::GetPlaySound() { return GetPlayerInfo().PlaySound(); }
int32_t DBPlayer::UpdatePlaySound() {
    // Any stored value other than 0 counts as on and becomes 0, so the row holds 0 or 1
    // afterwards.
    int32_t value = GetPlaySound() == 0 ? 1 : 0;
    setPlayer("PLAY_SOUND", number(value));
    return value;
}

int32_t DBPlayer::GetSafePeopleNum() { return GetPlayerInfo().SafePeopleNum(); }
void DBPlayer::UpdateSafePeopleNum(int32_t num) {
    TableAccess::RunAsQuery("update PLAYER set SAFE_PEOPLE_NUM = " + number(num) + " where ID = 0");
}

// DBMerge reads this before its steps run, so GetPlayerInfo also has to cope with the PLAYER row
// of an older database.
int32_t DBPlayer::GetDBVersion() { return GetPlayerInfo().dbVersion(); }
void DBPlayer::UpdateDBVersion(int32_t newVersion) {
    TableAccess::RunAsQuery("update PLAYER set DB_VERSION = " + number(newVersion) +
                            " where ID = 0");
}
