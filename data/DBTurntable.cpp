/*
 * Returns the prize rows unconverted, queried afresh on each call.
 */
#include "data/DBTurntable.h"

#include "data/TableAccess.h"

DBTurntable& DBTurntable::GetInstance() {
    static DBTurntable instance;
    return instance;
}

std::vector<ResultRow> DBTurntable::GetTurntable() {
    return TableAccess::Rows("select * from TURNTABLE order by SORT").rows;
}
