#pragma once
#include "engine/core/Component.h"

// A marker component of the scenes; it has no behaviour of its own.
class EventUtil : public engine::Component {
    SKID_COMPONENT(EventUtil)
};
