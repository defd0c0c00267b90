#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>

// The payload of an event: a text (an amount) or nothing.
using EventData = std::optional<std::string>;

// A listener on the event bus: a method bound to its target object. Two callbacks are the same
// when both the target and the method are, so one handler of two objects counts twice and each
// object can take back exactly what it added. The method takes the payload or nothing.
class EventCallback {
public:
    template <class T, class Method>
    requires std::is_member_function_pointer_v<Method> EventCallback(T* target, Method method)
        : _bound(std::make_shared<const Bound<T, Method>>(target, method)) {
        if (!target) throw std::invalid_argument("an event callback needs a target object");
    }

    void operator()(const EventData& data) const { _bound->Invoke(data); }
    friend bool operator==(const EventCallback& a, const EventCallback& b) {
        return a._bound->Same(*b._bound);
    }

private:
    struct Binding {
        virtual ~Binding() = default;
        virtual void Invoke(const EventData& data) const = 0;
        virtual bool Same(const Binding& other) const = 0;
    };

    template <class T, class Method>
    struct Bound final : Binding {
        static_assert(std::is_invocable_v<Method, T*, const EventData&> ||
                          std::is_invocable_v<Method, T*>,
                      "an event handler takes the payload (const EventData&) or nothing");
        Bound(T* t, Method m) : target(t), method(m) {}
        void Invoke(const EventData& data) const override {
            if constexpr (std::is_invocable_v<Method, T*, const EventData&>) {
                std::invoke(method, target, data);
            } else {
                std::invoke(method, target);
            }
        }
        bool Same(const Binding& other) const override {
            const auto* same = dynamic_cast<const Bound*>(&other);
            return same && same->target == target && same->method == method;
        }
        T* target;
        Method method;
    };

    std::shared_ptr<const Binding> _bound;
};
