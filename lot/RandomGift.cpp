/*
 * Remembers where the gift button rests, lets a repeating timer start its flight animation, and on
 * a tap or a Stop puts the button back in that place.
 */
#include "lot/RandomGift.h"

#include "core/AnalyticsHelper.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

void RandomGift::Start() {
    _ogVector3 =
        giftClick ? giftClick->gameObject()->localPosition() : gameObject()->localPosition();
    if (giftClick) giftClick->onClick.AddListener([this] { GiftClick(); });
}

void RandomGift::RegisterMethods(engine::Methods& methods) {
    methods.Add("Begin", [this] { Begin(); });
    methods.Add("Show", [this] { Show(); });
    methods.Add("GiftClick", [this] { GiftClick(); });
    methods.Add("Stop", [this] { Stop(); });
}

// The timer finds Show by the name added in RegisterMethods, so the two strings must match.
// Flights start 10, 610 and 1210 seconds after this call, and so on.
void RandomGift::Begin() { InvokeRepeating("Show", FIRST_FLIGHT, FLIGHT_PERIOD); }

void RandomGift::Show() {
    if (!animator) return;
    animator->SetEnabled(true);
    animator->Play("Play");
}

void RandomGift::GiftClick() {
    AnalyticsHelper::AddAnalyticsTrackEvent("首页_无人机打开点击");
    Stop();
    if (popRandomGift) popRandomGift->SetActive(true);
}

void RandomGift::Stop() {
    if (animator) {
        animator->SetEnabled(false);
        animator->Rebind();
    }
    // Moved last, so that the resting place stored in Start replaces wherever the animation left
    // the button.
    if (giftClick) giftClick->gameObject()->SetLocalPosition(_ogVector3);
}
