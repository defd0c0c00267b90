#pragma once
#include <cstddef>
#include <map>
#include <optional>
#include <vector>

#include "core/EventCallback.h"
#include "core/EventTypeGame.h"

// The process-wide publish/subscribe bus. It outlives scene changes, so every listener removes
// what it added when it goes away. Main thread only.
class EventCenter {
public:
    EventCenter() = delete;

    // Appends the callback to the kind's list; adding it twice lists it twice.
    static void AddListener(EventTypeGame eventType, const EventCallback& callback);
    // Removes the last occurrence of the callback; a kind whose list empties keeps its entry.
    static void RemoveListener(EventTypeGame eventType, const EventCallback& callback);
    // Calls the kind's callbacks in the order they were added, with the list as it stood when
    // the broadcast began. A failure of a callback propagates and skips the rest.
    static void Broadcast(EventTypeGame eventType, const EventData& data = std::nullopt);

    // The number of callbacks listed for a kind, or nothing when the kind has no entry.
    static std::optional<size_t> ListenerCount(EventTypeGame eventType);
    // The callbacks listed over every kind (a listener that forgets to remove itself grows this).
    static size_t TotalListenerCount();
    // Forgets every entry, as at process start (for tests that need a fresh bus).
    static void Clear();

private:
    static std::map<EventTypeGame, std::vector<EventCallback>>& m_EventDict();
};
