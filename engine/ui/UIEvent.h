#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// A list of listeners that a widget calls (a button's onClick, a toggle's onValueChanged).
// Listeners run in the order added; one may add or remove listeners while it runs (the call
// goes to the list as it was when Invoke began).
template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;
    int AddListener(Listener listener) {
        listeners_.push_back({nextId_, std::move(listener)});
        return nextId_++;
    }
    void RemoveListener(int id) {
        for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
            if (it->first == id) {
                listeners_.erase(it);
                return;
            }
    }
    void RemoveAllListeners() { listeners_.clear(); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }
    void Invoke(Args... args) const {
        const auto snapshot = listeners_;
        for (const auto& l : snapshot) l.second(args...);
    }

private:
    std::vector<std::pair<int, Listener>> listeners_;
    int nextId_ = 1;
};

}  // namespace engine
