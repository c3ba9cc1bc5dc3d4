// The runtime's INI-style settings file: named sections of keys with typed
// values, read forgivingly (a bad line costs that line only) and written
// atomically, so a crash mid-write leaves the old file or the new one.
//
// File syntax, one entry per line:
//   [Section]              a section; ["..."] when the name needs quoting
//   key = value            value: true | false | -12 | 0.5 | "text" | (x, y)
//   ; or # at line start   a comment (not kept)
// Reals always carry a '.', an exponent, or are inf/nan, so they read back as
// reals; strings escape \\ \" \n \r \t and other control bytes as \xHH.
#pragma once
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace eng {

struct ConfigPair {
    double x = 0, y = 0;
    bool operator==(const ConfigPair&) const = default;
};

// One typed value. `Raw` holds the text of a value that could not be read,
// so that an entry nobody understands is still written back as it stood.
class ConfigValue {
public:
    enum class Type { None, Bool, Int, Real, String, Pair, Raw };

    ConfigValue() = default;
    ConfigValue(bool b) : v_(b) {}
    template <std::integral T>
        requires(!std::same_as<T, bool>)
    ConfigValue(T i) : v_(static_cast<int64_t>(i)) {}
    ConfigValue(double d) : v_(d) {}
    ConfigValue(const char* s) : v_(std::string(s)) {}
    ConfigValue(std::string s) : v_(std::move(s)) {}
    ConfigValue(ConfigPair p) : v_(p) {}
    static ConfigValue raw(std::string text);

    Type type() const { return static_cast<Type>(v_.index()); }
    bool is_none() const { return type() == Type::None; }

    // Exact-type views; nothing when the value holds another type.
    std::optional<bool> as_bool() const;
    std::optional<int64_t> as_int() const;
    std::optional<double> as_real() const;
    const std::string* as_string() const;
    std::optional<ConfigPair> as_pair() const;
    const std::string* raw_text() const;

    // The value in file syntax; parse(to_text()) gives the same value back.
    std::string to_text() const;
    // Nothing when the text is not a value of any type.
    static std::optional<ConfigValue> parse(std::string_view text);

    // Reals compare by their bits (so -0.0 differs from 0.0), NaN equals NaN:
    // "same" means "reads back the same".
    bool operator==(const ConfigValue& o) const;

private:
    struct RawText {
        std::string text;
        bool operator==(const RawText&) const = default;
    };
    std::variant<std::monostate, bool, int64_t, double, std::string, ConfigPair, RawText> v_;
};

// Something the reader had to skip or mend, with its line (1-based).
struct ConfigIssue {
    enum class Kind {
        Dropped,   // the line was not an entry or a section and is gone
        Repaired,  // a malformed section header was read as best it could be
        RawValue,  // the entry is kept, but its value is unreadable text
    };
    int line = 0;
    Kind kind = Kind::Dropped;
    std::string section, key;
    std::string message;
};

class ConfigFile {
public:
    // Reads text, never failing: whatever cannot be read is skipped and reported.
    static ConfigFile parse(std::string_view text, std::vector<ConfigIssue>* issues = nullptr);
    std::string to_text() const;

    bool has(std::string_view section, std::string_view key) const { return get(section, key) != nullptr; }
    const ConfigValue* get(std::string_view section, std::string_view key) const;
    // Adds or replaces; a new key goes to the end of its section, a new section
    // to the end of the file. Setting a None value erases the key.
    void set(std::string_view section, std::string_view key, ConfigValue value);
    void erase(std::string_view section, std::string_view key);
    void add_section(std::string_view section);

    std::vector<std::string> sections() const;
    std::vector<std::string> keys(std::string_view section) const;
    size_t entry_count() const;
    bool empty() const { return sections_.empty(); }

    // Same sections in the same order holding the same keys in the same order.
    bool operator==(const ConfigFile& o) const;

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using Index = std::unordered_map<std::string, size_t, Hash, std::equal_to<>>;
    struct Section {
        std::string name;
        std::vector<std::pair<std::string, ConfigValue>> entries;
        Index index;
    };
    Section* find(std::string_view section);
    const Section* find(std::string_view section) const;
    Section& section_for(std::string_view section);

    std::vector<Section> sections_;
    Index index_;
};

// --- whole-file helpers ------------------------------------------------------

enum class ReadStatus { Ok, Missing, Failed };
// Reads a whole file; on failure `error` says why.
ReadStatus read_file(const std::filesystem::path& path, std::string& out, std::string* error = nullptr);

// Writes `data` to a temporary file beside `path`, flushes it to the disk and
// renames it over `path`: readers see the old file or the new one, never a mix.
// A symbolic link is followed: its target is replaced and the link stays.
// `crash_after` simulates the process dying once that many bytes reached the
// temporary file (data.size() + 1: fully written, not yet renamed); the call
// then returns false and leaves the temporary file behind, as a crash would.
bool write_file_atomic(const std::filesystem::path& path, std::string_view data, std::string* error = nullptr,
                       std::optional<size_t> crash_after = std::nullopt);

}  // namespace eng
