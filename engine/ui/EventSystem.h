#pragma once
#include <glm/glm.hpp>

#include "engine/ui/PointerEventData.h"

namespace engine {

class Scene;

// Turns the primary pointer into UI events, once per tick after Input::BeginTick (the UI system
// runs it in the early-update phase).
//
// Raycast: the topmost graphic under the pointer, canvases in reverse drawing order and objects
// in reverse hierarchy order; only enabled graphics with raycastTarget on active objects, inside
// the masks above them, and not below a CanvasGroup with blocksRaycasts off. Zero alpha still
// hits (transparent tap areas).
//
// Each event goes to the nearest object, from the hit object upwards, that has an enabled
// component implementing the handler; every such component on that object gets it.
//
// The press / drag / click state machine, one row per tick:
//
//   state        | this tick                                 | does
//   -------------+-------------------------------------------+-------------------------------------
//   idle         | pointer goes down                         | raycast; press = nearest
//   down-handler
//                |                                           | (else click-handler); drag = nearest
//                |                                           | drag-handler;
//                InitializePotentialDrag |                                           | on drag;
//                PointerDown on press; |                                           |
//                eligibleForClick; -> pressed
//   pressed      | held, moved < threshold from the press    | nothing (a tap in progress)
//   pressed      | held, moved >= threshold, drag exists     | BeginDrag then Drag on drag; if
//   press
//                |                                           | is another object: PointerUp on it,
//                |                                           | press = none (the tap is cancelled:
//                |                                           | a button in a scroll view); ->
//                dragging
//   dragging     | held, moved                               | Drag on drag
//   pressed or   | goes up                                   | PointerUp on press; Click on press
//   if dragging     |                                           | still eligible and the nearest
//   click-
//                |                                           | handler above the object now under
//                the |                                           | pointer is press (release over
//                the same |                                           | button); if dragging: Drop
//                on the |                                           | drop-handler under the
//                pointer, then |                                           | EndDrag on drag; ->
//                idle
//   any          | press or drag object destroyed            | forgotten; nothing more goes to it
//
// A press that lands below a PressGuard still waiting for the finger goes to no handler at all,
// and a held press clicks only where the guards let its start time through (PressGuard.h).
//
// The threshold is in canvas units (20 by default: 10 pixels at the default window size), so a
// drag feels the same whatever the window size.
class EventSystem {
public:
    static void Process(Scene& scene);
    static RaycastResult Raycast(Scene& scene, const glm::vec2& windowPoint);
    // The object being dragged now, or null.
    static GameObject* currentDrag(Scene& scene);

private:
    static inline float dragThreshold_ = 20.0f;
};

}  // namespace engine
