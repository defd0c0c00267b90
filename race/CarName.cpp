/*
 * Hands out random names from one shared list without repeats; DrawName does not refill, so
 * callers go through CreateInstance first.
 */
#include "race/CarName.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "race/content/RivalNameTable.h"

CarName* CarName::_CarName = nullptr;

CarName& CarName::CreateInstance() {
    if (!_CarName) _CarName = new CarName();
    // Also covers the first use, when the list is empty. Leftover names are replaced, not added
    // to, which avoids doubling them.
    if (_CarName->carName.size() <= REFILL_AT) {
        _CarName->carName = RivalNameTable::Load();
        if (_CarName->carName.empty()) engine::LogError("rival names: the name table is empty");
    }
    return *_CarName;
}

std::string CarName::DrawName() {
    if (carName.empty()) return {};
    const int i = engine::Random::Range(0, static_cast<int>(carName.size()));
    std::string name = std::move(carName[static_cast<size_t>(i)]);
    carName.erase(carName.begin() + i);
    return name;
}
