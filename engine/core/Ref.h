#pragma once
#include <memory>

namespace engine {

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
    T* get() const { return token_.expired() ? nullptr : ptr_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    void reset() { *this = Ref(); }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<char> token_;
};

}  // namespace engine
