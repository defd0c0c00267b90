/*
 * Subscribes to the event before hiding its own object, so that the event can show it again later.
 */
#include "race/CaiDai.h"

#include "core/EventCenter.h"
#include "engine/core/GameObject.h"

void CaiDai::Start() {
    EventCenter::AddListener(EventTypeGame::CaiDan, EventCallback(this, &CaiDai::ShowCaiDan));
    _listening = true;
    gameObject()->SetActive(false);
}

void CaiDai::ShowCaiDan(const EventData&) { gameObject()->SetActive(true); }

// If Start never ran, there is no listener to remove.
void CaiDai::OnDestroy() {
    if (_listening)
        EventCenter::RemoveListener(EventTypeGame::CaiDan,
                                    EventCallback(this, &CaiDai::ShowCaiDan));
}
