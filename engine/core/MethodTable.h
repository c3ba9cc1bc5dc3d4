// Operations of a class callable by name, so animation key frames and assets can
// name them. One static table per class; lookups fall back to the base class.
#pragma once
#include <functional>
#include <string>
#include <unordered_map>

#include <nlohmann/json.hpp>

namespace eng {

template <class T>
class MethodTable {
public:
    using Fn = std::function<void(T&, const nlohmann::json&)>;
    MethodTable& add(const std::string& name, Fn fn) {
        fns_[name] = std::move(fn);
        return *this;
    }
    // An operation that takes no arguments.
    template <class Owner>
    MethodTable& add(const std::string& name, void (Owner::*op)()) {
        return add(name, Fn([op](T& self, const nlohmann::json&) { (self.*op)(); }));
    }
    bool call(T& self, const std::string& name, const nlohmann::json& args) const {
        auto it = fns_.find(name);
        if (it == fns_.end()) return false;
        it->second(self, args);
        return true;
    }
    bool has(const std::string& name) const { return fns_.count(name) != 0; }

private:
    std::unordered_map<std::string, Fn> fns_;
};

// Reads argument i of a key-frame call, or a default when it is missing or of another type.
template <class V>
V arg(const nlohmann::json& args, size_t i, V fallback) {
    if (!args.is_array() || i >= args.size()) return fallback;
    try {
        return args[i].get<V>();
    } catch (...) {
        return fallback;
    }
}

}  // namespace eng
