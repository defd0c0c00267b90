/*
 * Play starts a scale pulse and schedules OnClaim, which ends it, restores the scale and reports;
 * Update just draws the pulse.
 */
#include "race/ClaimAwardAnima.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

void ClaimAwardAnima::RegisterMethods(engine::Methods& methods) {
    methods.Add("OnClaim", [this] { OnClaim(); });
}

void ClaimAwardAnima::Play(int value) {
    doubleValue = value;
    _playing = true;
    _elapsed = 0.0f;
    gameObject()->SetActive(true);
    // Playing again restarts the full time and drops the earlier pending report.
    CancelInvoke("OnClaim");
    Invoke("OnClaim", CLAIM_SECONDS);
}

void ClaimAwardAnima::Update() {
    if (!_playing) return;
    _elapsed += engine::Time::deltaTime();
    const float t = std::fmin(_elapsed / CLAIM_SECONDS, 1.0f);
    // The sine rises from 0 to 1 and back, so the scale peaks halfway at 1.35 for value 1 and 1.7
    // for value 2.
    const float s = 1.0f + 0.35f * std::sin(t * 3.14159265f) * static_cast<float>(doubleValue);
    gameObject()->SetLocalScale(glm::vec3(s, s, 1.0f));
}

void ClaimAwardAnima::OnClaim() {
    _playing = false;
    gameObject()->SetLocalScale(glm::vec3(1.0f));
    if (onClaimed) onClaimed();
}
