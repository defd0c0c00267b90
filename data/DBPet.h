#pragma once
#include <vector>

#include "data/EntityPet.h"

// Pets (PET): kept in the database; no feature of this version uses them.
class DBPet {
public:
    static DBPet& GetInstance();

    std::vector<EntityPet> GetPetList();
    // Pets with STATUS 1.
    std::vector<EntityPet> GetUnlockedPetList();
    void UpdatePetGet(int32_t id);
    void UpdatePetStatus(int32_t id);
    void UpdatePetStatusAndGet(int32_t id);

private:
    DBPet() = default;
};
