// A data table kept in its stored order and also found by key: draws walk the
// rows in order (the order is part of the data), readers look a row up by key.
#pragma once
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

namespace vethrim {

// One cell of a catalogue record read by column number; empty past the last column.
using Cell = std::variant<std::monostate, int, bool, std::string>;

template <class Record>
class Catalogue {
public:
    using Row = std::pair<const std::string, Record>;

    Catalogue() = default;
    Catalogue(std::initializer_list<std::pair<std::string, Record>> rows) {
        for (auto& [key, record] : rows) add(key, record);
    }

    // A key already present keeps its first row.
    void add(std::string key, Record record) {
        if (index_.count(key)) return;
        index_.emplace(key, rows_.size());
        rows_.emplace_back(std::move(key), std::move(record));
    }

    Record* find(std::string_view key) {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &rows_[it->second].second;
    }
    const Record* find(std::string_view key) const { return const_cast<Catalogue*>(this)->find(key); }
    bool contains(std::string_view key) const { return index_.find(key) != index_.end(); }

    size_t size() const { return rows_.size(); }
    bool empty() const { return rows_.empty(); }
    const Row& at(size_t i) const { return rows_.at(i); }

    std::vector<std::string> keys() const {
        std::vector<std::string> out;
        out.reserve(rows_.size());
        for (auto& row : rows_) out.push_back(row.first);
        return out;
    }

    auto begin() { return rows_.begin(); }
    auto end() { return rows_.end(); }
    auto begin() const { return rows_.begin(); }
    auto end() const { return rows_.end(); }

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::vector<Row> rows_;
    std::unordered_map<std::string, size_t, Hash, std::equal_to<>> index_;
};

// How catalogue rows say whether a locked entry shows how to unlock it.
enum class UnlockHint : bool { none = false, hint = true };

}  // namespace vethrim
