/*
 * Keeps an ordered callback list for each event kind and calls it on broadcast. Adding a listener
 * creates the kind's entry; the other methods look it up without creating one, and only Clear
 * removes entries.
 */
#include "core/EventCenter.h"

#include <algorithm>

std::map<EventTypeGame, std::vector<EventCallback>>& EventCenter::m_EventDict() {
    // Never deleted, so code that runs during static destruction can still reach the map.
    static auto* dict = new std::map<EventTypeGame, std::vector<EventCallback>>();
    return *dict;
}

void EventCenter::AddListener(EventTypeGame eventType, const EventCallback& callback) {
    m_EventDict()[eventType].push_back(callback);
}

void EventCenter::RemoveListener(EventTypeGame eventType, const EventCallback& callback) {
    auto entry = m_EventDict().find(eventType);
    if (entry == m_EventDict().end()) return;
    auto& list = entry->second;
    auto last = std::find(list.rbegin(), list.rend(), callback);
    // The base of a reverse iterator lies one past its element, hence the std::next. Removing A
    // from [A, B, A] leaves [A, B].
    if (last != list.rend()) list.erase(std::next(last).base());
}

void EventCenter::Broadcast(EventTypeGame eventType, const EventData& data) {
    auto entry = m_EventDict().find(eventType);
    if (entry == m_EventDict().end() || entry->second.empty()) return;
    // A callback may add or remove listeners; this broadcast keeps walking the list it started
    // with.
    const std::vector<EventCallback> snapshot = entry->second;
    // A callback removed during the broadcast is still called from the snapshot, so its target
    // must stay alive until the loop ends.
    for (const EventCallback& callback : snapshot) callback(data);
}

std::optional<size_t> EventCenter::ListenerCount(EventTypeGame eventType) {
    auto entry = m_EventDict().find(eventType);
    if (entry == m_EventDict().end()) return std::nullopt;
    return entry->second.size();
}

size_t EventCenter::TotalListenerCount() {
    size_t n = 0;
    for (const auto& [kind, list] : m_EventDict()) n += list.size();
    return n;
}

void EventCenter::Clear() { m_EventDict().clear(); }
