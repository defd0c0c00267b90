/*
 * Reads and updates the car catalogue, mapping each GARAGE row to an EntityGarage. Which car is in
 * use, and which best car the coin offer starts from, comes from DBPlayer rather than from this
 * table.
 */
#include "data/DBGarage.h"

#include "data/DBPlayer.h"
#include "data/TableAccess.h"

namespace {
EntityGarage toGarage(const ResultRow& row) {
    return EntityGarage(row.Int("ID"), row.Text("PROPERTY"), row.Int("LEVEL"), row.Int("IS_LOCKED"),
                        row.Text("COIN_NUM"), row.Text("DIAMOND_NUM"), row.Text("INCOME"),
                        row.Text("UNLOCK_REWARD_DIAMOND"), row.Text("AD_TIME"), row.Int("SORT"));
}

std::string byId(int32_t id) { return "select * from GARAGE where ID = " + std::to_string(id); }
}  // namespace

DBGarage& DBGarage::GetInstance() {
    static DBGarage instance;
    return instance;
}

std::vector<EntityGarage> DBGarage::GetGarage() {
    std::vector<EntityGarage> cars;
    for (const ResultRow& row : TableAccess::Rows("select * from GARAGE").rows)
        cars.push_back(toGarage(row));
    return cars;
}

EntityGarage DBGarage::GetUsingCar() {
    return toGarage(TableAccess::First(byId(DBPlayer::GetInstance().GetUsingCar())));
}

// The descending sort puts the wanted car first, and First takes that row.
EntityGarage DBGarage::GetMaxUnlockCar() {
    return toGarage(
        TableAccess::First("select * from GARAGE where IS_LOCKED = 0 order by SORT DESC"));
}

// Unlike GetUsingCar, this reports a missing row as nullopt.
std::optional<EntityGarage> DBGarage::GetCarById(int32_t id) {
    QueryResult result = TableAccess::Rows(byId(id));
    if (result.rows.empty()) return std::nullopt;
    return toGarage(result.rows.front());
}

// The offer never drops as `m` rises. The case of 10 joins two formulas: 9 gives 5 and 11 gives 5,
// while m - 4 would give 6 at 10 and m - 6 would give 4.
int32_t DBGarage::GoldBuyCarId(int32_t m) {
    if (m <= 0) return 0;
    if (m <= 2) return m - 1;
    if (m <= 5) return 1;
    if (m <= 9) return m - 4;
    if (m == 10) return 5;
    return m - 6;
}

std::optional<EntityGarage> DBGarage::GetGoldBuyCar() {
    return GetCarById(GoldBuyCarId(DBPlayer::GetInstance().GetMaxUnlockCar()));
}

void DBGarage::UnlockNewCar(int32_t id) {
    TableAccess::Run("update GARAGE set IS_LOCKED = 0 where ID = " + std::to_string(id));
}

void DBGarage::UpDateGoldStoreCarPrice(const std::string& priceStr, int32_t carIdInt) {
    TableAccess::Run("update GARAGE set COIN_NUM = ? where ID = " + std::to_string(carIdInt),
                     {priceStr});
}

void DBGarage::UpDateGoldStoreCarSeeAdTime(const std::string& timeStr, int32_t carIdInt) {
    TableAccess::Run("update GARAGE set AD_TIME = ? where ID = " + std::to_string(carIdInt),
                     {timeStr});
}

// The text becomes part of the statement as it stands, so text values must already be quoted.
void DBGarage::InsertNewCar(const std::string& values) {
    TableAccess::Run("insert into GARAGE values (" + values + ")");
}
