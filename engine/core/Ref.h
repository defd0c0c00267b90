#pragma once
#include <memory>
#include <stdexcept>

namespace engine {

// What following an empty or stale Ref throws in an optimised build; the frame loop catches it
// like any exception from a callback, logs the object, component and callback, and goes on.
class StaleReference : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// Called when `->` or `*` follows a Ref whose target is gone (or was never set): logs the line,
// then stops a Debug build at once (an assertion) and throws StaleReference in an optimised one.
[[noreturn]] void FollowedStaleRef(bool everSet);

// Base of everything a reference may outlive (objects, components): destruction flips a shared
// token, so a stored Ref notices instead of following a dangling pointer.
class Lifetime {
public:
    Lifetime() : token_(std::make_shared<char>(0)) {}
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;
    virtual ~Lifetime() = default;
    const std::shared_ptr<char>& lifetimeToken() const { return token_; }

private:
    std::shared_ptr<char> token_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* target) : ptr_(target) {  // NOLINT: implicit on purpose, like a pointer
        if (target) token_ = target->lifetimeToken();
    }
    // The target, or nullptr once it is destroyed: test it, or use `->` where it must be alive.
    T* get() const { return token_.expired() ? nullptr : ptr_; }
    T* operator->() const { return alive(); }
    T& operator*() const { return *alive(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    void reset() { *this = Ref(); }

private:
    T* alive() const {
        T* target = get();
        if (!target) FollowedStaleRef(ptr_ != nullptr);
        return target;
    }

    T* ptr_ = nullptr;
    std::weak_ptr<char> token_;
};

}  // namespace engine
