/*
 * Runs one animation tick: animators, then tweens, then particle emitters, with only the tweens
 * not tied to the given scene.
 */
#include "engine/anim/AnimationSystem.h"

#include "engine/anim/Animator.h"
#include "engine/anim/Tween.h"
#include "engine/core/Time.h"
#include "engine/effects/ParticleEmitter2D.h"

namespace engine {

void AnimationSystem::PostLateUpdate(Scene& scene) {
    Animator::UpdateAll(scene);
    Tween::UpdateAll(Time::deltaTime(), Time::unscaledDeltaTime());
    ParticleEmitter2D::UpdateAll(scene);
}

}  // namespace engine
