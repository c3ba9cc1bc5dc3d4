// Weak references between objects that do not own each other: a handle answers
// null once its target has been freed, so no dangling pointer can exist.
#pragma once
#include <memory>

namespace eng {

// Every object that can be the target of a handle or an event connection owns
// one of these; its destruction is what expires the weak references.
class Lifetime {
public:
    Lifetime() : token_(std::make_shared<char>(0)) {}
    Lifetime(const Lifetime&) : token_(std::make_shared<char>(0)) {}
    Lifetime& operator=(const Lifetime&) { return *this; }
    std::weak_ptr<void> watch() const { return token_; }

private:
    std::shared_ptr<char> token_;
};

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) : ptr_(target) {
        if (target) alive_ = target->lifetime().watch();
    }
    template <class U>
    Handle(const Handle<U>& other) : ptr_(other.get()) {
        if (ptr_) alive_ = ptr_->lifetime().watch();
    }

    T* get() const { return alive_.expired() ? nullptr : ptr_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { ptr_ = nullptr; alive_.reset(); }
    bool operator==(const Handle& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<void> alive_;
};

}  // namespace eng
