/*
 * Reports a Ref followed without a live target and never returns to its caller.
 */
#include "engine/core/Ref.h"

#include <cassert>

#include "engine/core/Log.h"

namespace engine {

void FollowedStaleRef(bool everSet) {
    const char* what = everSet ? "a reference to a destroyed object was followed"
                               : "an empty reference was followed";
    LogError(std::string("Ref: ") + what);
#ifndef NDEBUG
    assert(!"a Ref was followed after its target was destroyed (or was never set)");
    // Ends a debug run here even if the assertion is continued.
    std::abort();
#endif
    throw StaleReference(std::string("Ref: ") + what);
}

}  // namespace engine
