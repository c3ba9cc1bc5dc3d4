// The tunable numbers and switches of a mob part, by name, so that a prefab can
// set them and the state dump can show them.
#pragma once
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/io/ContentJson.h"

namespace vethrim {

enum class FieldResult { Set, Unknown, WrongType };

// Holds pointers to members and no object, so one static table serves every instance of T.
template <class T>
class FieldTable {
public:
    using Field = std::variant<double T::*, bool T::*>;
    FieldTable(std::initializer_list<std::pair<const char*, Field>> f) : fields_(f) {}

    FieldResult set(T& obj, const std::string& key, const nlohmann::json& v) const {
        for (auto& [name, field] : fields_) {
            if (key != name) continue;
            bool ok = std::visit(
                [&](auto member) {
                    using V = std::remove_reference_t<decltype(obj.*member)>;
                    // The member's type picks the branch at compile time. A bool takes only true
                    // or false, so 1 gives WrongType, and a refused value leaves the field as it
                    // was.
                    if constexpr (std::is_same_v<V, bool>) {
                        if (!v.is_boolean()) return false;
                        obj.*member = v.get<bool>();
                    } else {
                        auto n = eng::json_number<V>(v, true);
                        if (!n) return false;
                        obj.*member = *n;
                    }
                    return true;
                },
                field);
            return ok ? FieldResult::Set : FieldResult::WrongType;
        }
        // Unknown is kept apart from WrongType so that a caller can try the key in another table,
        // as BossEffects::configure does.
        return FieldResult::Unknown;
    }

    void dump(const T& obj, nlohmann::json& out) const {
        for (auto& entry : fields_) std::visit([&](auto member) { out[entry.first] = obj.*member; }, entry.second);
    }

private:
    // Only the pointers to the names are stored, so the names must outlive the table, as string
    // literals do.
    std::vector<std::pair<const char*, Field>> fields_;
};

}  // namespace vethrim
