#include "data/DBMerge.h"

#include <string>

#include "data/DBGarage.h"
#include "data/DBMap.h"
#include "data/DBPlayer.h"
#include "data/DBUtils.h"
#include "data/DataConstants.h"
#include "data/TableAccess.h"
#include "engine/storage/SettingsStore.h"

void DBMerge::MergeDB() {
    // All steps and the version write are one transaction: a kill, a full disk or a failing step
    // part-way leaves the file at its old version with none of the steps' rows, so the next start
    // runs them again from the beginning. The settings write of step 4->5 is safe to repeat: it
    // sets the balance from PLAYER.COIN, which only that step reads.
    DBUtils::GetInstance().getSqlite().Transaction([this] {
        int32_t version = DBPlayer::GetInstance().GetDBVersion();
        void (DBMerge::*const steps[])() = {&DBMerge::Update1To2, &DBMerge::Update2To3,
                                            &DBMerge::Update3To4, &DBMerge::Update4To5,
                                            &DBMerge::Update5To6};
        // steps[i] brings version i + 1 to i + 2.
        for (int32_t target = 2; target <= DataConstants::DB_VERSION_CURRENT; ++target) {
            if (version < target) {
                (this->*steps[target - 2])();
                ++version;
            }
        }
        DBPlayer::GetInstance().UpdateDBVersion(version);
    });
}

void DBMerge::Update1To2() {
    DBMap::GetInstance().InsertNewMap("2000,2001,2000,2,3,0,0,0,0,0,2000");
    DBMap::GetInstance().InsertNewMap("2001,2002,2000,2,3,0,0,0,0,0,2001");
}

void DBMerge::Update2To3() { DBPlayer::GetInstance().UpdateMapSort(); }

void DBMerge::Update3To4() {
    const char* const cars[] = {
        "30,'155%',31,1,'275020000000000000','900','41120000000','31','','164480000000',31",
        "31,'160%',32,1,'852590000000000000','950','82240000000','32','','411200000000',32",
        "32,'165%',33,1,'2640000000000000000','1000','164480000000','33','','822400000000',33",
        "33,'170%',34,1,'8190000000000000000','1050','328960000000','34','','1640000000000',34",
        "34,'175%',35,1,'25400000000000000000','1100','657920000000','35','','3290000000000',35",
        "35,'180%',36,1,'78740000000000000000','1150','1320000000000','36','','6600000000000',36",
        "36,'185%',37,1,'244090000000000000000','1200','2640000000000','37','','13200000000000',37",
        "37,'190%',38,1,'756690000000000000000','1250','5280000000000','38','','26400000000000',38",
        "38,'195%',39,1,'2350000000000000000000','1300','10560000000000','39','','52800000000000',"
        "39",
    };
    for (const char* car : cars) DBGarage::GetInstance().InsertNewCar(car);
}

void DBMerge::Update4To5() {
    std::string coin = DBPlayer::GetInstance().GetPlayerCoinNumOld();
    if (coin.find('e') != std::string::npos) coin = DBPlayer::EXPONENT_COIN_REPLACEMENT;
    engine::SettingsStore::Instance().SetString(DBPlayer::KEY_COIN, coin);
}

void DBMerge::Update5To6() {
    QueryResult bought =
        TableAccess::Rows("select * from EARNING_CARD where STATUS = 1 order by ID desc limit 1");
    int32_t firstNotOnSale = 1;
    if (!bought.rows.empty()) {
        int32_t id = bought.rows.front().Int("ID");
        int32_t effect = bought.rows.front().Int("EFFECT");
        DBPlayer::GetInstance().UpdateBasicIncome(static_cast<double>(effect) + 100);
        TableAccess::Run("update EARNING_CARD set STATUS = 1 where ID <= " + std::to_string(id));
        firstNotOnSale = id + 2;
    }
    QueryResult last = TableAccess::Rows("select * from EARNING_CARD order by ID desc limit 1");
    if (!last.rows.empty() && last.rows.front().Int("ID") >= firstNotOnSale)
        TableAccess::Run("update EARNING_CARD set STATUS = 2 where ID >= " +
                         std::to_string(firstNotOnSale));
}
