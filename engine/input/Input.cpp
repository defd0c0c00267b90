/*
 * Turns queued platform events into pointer and key state that holds for one tick. Push only
 * appends; BeginTick clears the one-tick flags and hands events to Apply, oldest first, until the
 * queue is empty or Apply refuses one. A refused event stays at the front and holds back those
 * behind it, so events keep their order. The getters only read the flags.
 */
#include "engine/input/Input.h"

#include <deque>

#include "engine/input/Screen.h"

namespace engine {
namespace {
std::deque<PlatformEvent>& queue() {
    // Built at the first call, so Push works even from another file's static initialiser.
    static std::deque<PlatformEvent> q;
    return q;
}
int index(Key key) { return static_cast<int>(key); }
}  // namespace

void Input::Push(const PlatformEvent& event) { queue().push_back(event); }

void Input::Reset() {
    queue().clear();
    pointer_ = glm::vec2(0.0f);
    pointerHeld_ = pointerDown_ = pointerUp_ = false;
    for (int i = 0; i < kKeys; ++i) keyHeld_[i] = keyDown_[i] = keyUp_[i] = false;
    anyKeyDown_ = false;
}

// Applies one event; false (nothing changed) when it would undo a change made earlier in this
// tick, so that it waits for the next tick.
bool Input::Apply(const PlatformEvent& e) {
    using T = PlatformEvent::Type;
    switch (e.type) {
        case T::PointerDown:
            // With down, up, down queued at once, the first tick takes the down, the second the up
            // and the third the last down.
            if (pointerUp_) return false;
            pointer_ = e.position;
            // A second down while held moves the pointer but starts no new press.
            if (!pointerHeld_) {
                pointerHeld_ = true;
                pointerDown_ = true;
                anyKeyDown_ = true;
            }
            return true;
        case T::PointerUp:
            if (pointerDown_) return false;
            pointer_ = e.position;
            if (pointerHeld_) {
                pointerHeld_ = false;
                pointerUp_ = true;
            }
            return true;
        case T::PointerMove:
            pointer_ = e.position;
            return true;
        case T::KeyDown: {
            const int k = index(e.key);
            // True means consumed: a key outside the arrays is dropped, where false would block
            // the queue for good. Index 0 counts as no key.
            if (k <= 0 || k >= kKeys) return true;
            if (keyUp_[k]) return false;
            // A repeat never starts a press, so a key still held down across Reset stays up until
            // it is pressed afresh.
            if (!keyHeld_[k] && !e.repeat) {
                keyHeld_[k] = true;
                keyDown_[k] = true;
                anyKeyDown_ = true;
            }
            return true;
        }
        case T::KeyUp: {
            const int k = index(e.key);
            if (k <= 0 || k >= kKeys) return true;
            if (keyDown_[k]) return false;
            if (keyHeld_[k]) {
                keyHeld_[k] = false;
                keyUp_[k] = true;
            }
            return true;
        }
        case T::Resized:
            Screen::SetSize(e.width, e.height);
            return true;
        default:
            return true;
    }
}

void Input::BeginTick() {
    // The held flags carry over between ticks. The down and up flags must be cleared before the
    // loop, because Apply refuses events by them.
    pointerDown_ = pointerUp_ = false;
    for (int i = 0; i < kKeys; ++i) keyDown_[i] = keyUp_[i] = false;
    anyKeyDown_ = false;
    auto& q = queue();
    while (!q.empty() && Apply(q.front())) q.pop_front();
}

bool Input::GetMouseButtonDown(int button) { return button == 0 && pointerDown_; }
bool Input::GetMouseButton(int button) { return button == 0 && pointerHeld_; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && pointerUp_; }

bool Input::GetKeyDown(Key key) {
    const int k = index(key);
    return k > 0 && k < kKeys && keyDown_[k];
}
bool Input::GetKey(Key key) {
    const int k = index(key);
    return k > 0 && k < kKeys && keyHeld_[k];
}
bool Input::GetKeyUp(Key key) {
    const int k = index(key);
    return k > 0 && k < kKeys && keyUp_[k];
}
bool Input::anyKeyDown() { return anyKeyDown_; }

bool Input::TapDown() { return pointerDown_ || GetKeyDown(Key::Space) || GetKeyDown(Key::Enter); }
bool Input::Tap() { return pointerHeld_ || GetKey(Key::Space) || GetKey(Key::Enter); }

}  // namespace engine
