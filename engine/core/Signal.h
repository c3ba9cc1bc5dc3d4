// Typed events. A connection made with an owner is cut when the owner is freed;
// every connection is cut when the signal itself (its holder) is freed.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"

namespace eng {

class Connection {
public:
    Connection() = default;
    explicit Connection(std::weak_ptr<bool> live) : live_(std::move(live)) {}
    void disconnect() {
        if (auto l = live_.lock()) *l = false;
    }
    bool connected() const {
        auto l = live_.lock();
        return l && *l;
    }

private:
    std::weak_ptr<bool> live_;
};

template <class... Args>
class Signal {
public:
    Signal() = default;
    Signal(const Signal&) : Signal() {}  // copies of a holder start unconnected
    Signal& operator=(const Signal&) { return *this; }

    // The slot runs only while `owner` is alive.
    template <class Owner>
    Connection connect(const Owner* owner, std::function<void(Args...)> fn) {
        return add(owner ? owner->lifetime().watch() : std::weak_ptr<void>(), owner != nullptr,
                   std::move(fn));
    }
    // A connection without an owner lives as long as the signal.
    Connection connect(std::function<void(Args...)> fn) { return add({}, false, std::move(fn)); }

    void emit(Args... args) {
        purge();
        if (slots_.size() == 1) {  // the common case, without copying the list
            auto only = slots_.front();
            if (only->alive()) only->fn(args...);
            return;
        }
        auto snapshot = slots_;  // slots may connect or disconnect while we call
        for (auto& s : snapshot)
            if (s->alive()) s->fn(args...);
    }

    size_t connection_count() {
        purge();
        return slots_.size();
    }
    void disconnect_all() {
        for (auto& s : slots_) *s->live = false;
        slots_.clear();
    }
    ~Signal() { disconnect_all(); }

private:
    struct Slot {
        std::function<void(Args...)> fn;
        std::weak_ptr<void> owner;
        bool owned = false;
        std::shared_ptr<bool> live = std::make_shared<bool>(true);
        bool alive() const { return *live && (!owned || !owner.expired()); }
    };
    Connection add(std::weak_ptr<void> owner, bool owned, std::function<void(Args...)> fn) {
        auto slot = std::make_shared<Slot>();
        slot->fn = std::move(fn);
        slot->owner = std::move(owner);
        slot->owned = owned;
        slots_.push_back(slot);
        return Connection(std::weak_ptr<bool>(slot->live));
    }
    void purge() {
        std::erase_if(slots_, [](const std::shared_ptr<Slot>& s) { return !s->alive(); });
    }
    std::vector<std::shared_ptr<Slot>> slots_;
};

}  // namespace eng
