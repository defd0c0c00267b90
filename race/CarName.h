#pragma once
#include <string>
#include <vector>

// The rivals' display names still undrawn, shared by every race of the process: a name plate
// draws one and removes it, so no two rivals share a name until the list is refilled.
class CarName {
public:
    // Refilled with the full table whenever this many names or fewer are left.
    static constexpr size_t REFILL_AT = 9;

    std::vector<std::string> carName;

    // The shared instance, created on first use; refills the list first when it runs low.
    static CarName& CreateInstance();
    // Draws a name uniformly at random and removes it from the list; empty when there is none.
    std::string DrawName();

private:
    static CarName* _CarName;
};
