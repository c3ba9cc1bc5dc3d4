// The profile: settings, bindings, touch positions, language, unlocks and
// records that outlive a run, held as section -> key -> [current, default]
// and mirrored in "vethrimconfig.cfg". Readers use the current values; writers
// go through Save_Value and then Save_Config.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/input/Input.h"
#include "engine/io/ConfigFile.h"
#include "engine/render/Window.h"

namespace vethrim {

class GameSettings {
public:
    using Value = eng::ConfigValue;
    static constexpr const char* FileName = "vethrimconfig.cfg";

    // What a key accepts beyond its type; anything else falls back to the default.
    enum class Check : uint8_t {
        Any, Volume, Language, TouchPosition, Resolution, FpsCap, ImageScale, StretchMode, KeyCode, PadButton, Count
    };
    struct Entry {
        std::string key;
        Value current, def;
        Check check = Check::Any;
    };
    struct Section {
        std::string name;
        std::vector<Entry> entries;
    };
    enum class StartKind { NotStarted, ExistingFile, NewFile };

    // The full table at its defaults; nothing is read or written until start().
    explicit GameSettings(std::filesystem::path folder);

    // Program start: read the file, "EXISTING FILE" or "NEW FILE", Init_Load,
    // Init_Save. A damaged file keeps what it can and leaves a copy beside it.
    void start();
    StartKind start_kind() const { return start_kind_; }

    // --- the table's operations ----------------------------------------------
    void Save_Value(std::string_view section, std::string_view key, Value value);
    Value Load_Value(std::string_view section, std::string_view key) const;
    std::optional<Value> Init_Load_Test(std::string_view section, std::string_view key) const;
    bool Save_Config();
    void Init_Load();
    void Init_Save();
    void Restore_Default();
    void Restore_Controls();
    void Restore_HUD_Android();
    void Restore_Default_Profile();
    void Unlock_All_Items();

    // --- current values: settings[section][key] -------------------------------
    // None for a key outside the table.
    const Value& current(std::string_view section, std::string_view key) const;
    const Value& default_value(std::string_view section, std::string_view key) const;
    bool get_bool(std::string_view section, std::string_view key) const;
    int64_t get_int(std::string_view section, std::string_view key) const;
    double get_real(std::string_view section, std::string_view key) const;
    std::string get_string(std::string_view section, std::string_view key) const;
    eng::ConfigPair get_pair(std::string_view section, std::string_view key) const;

    // Counters (records, totals): Save_Value of current + delta; written with the next Save_Config.
    void add_value(std::string_view section, std::string_view key, int64_t delta);
    // Sets an unlock flag (Items, AzulItems, Characters) and writes the file;
    // `count_unlock` also adds one to LifetimeRecords "unlocks". False, and
    // nothing done, when it was unlocked already or is not in the table.
    bool unlock(std::string_view section, std::string_view key, bool count_unlock = false);

    bool item_unlocked(std::string_view item) const { return get_bool("Items", item); }
    bool azul_item_unlocked(std::string_view item) const { return get_bool("AzulItems", item); }
    bool character_unlocked(std::string_view hero) const { return get_bool("Characters", hero); }
    int fps_cap() const { return static_cast<int>(get_int("Graphics", "fpscap")); }
    bool screen_shake() const { return get_bool("Graphics", "screenshake"); }

    // --- wiring -------------------------------------------------------------------
    eng::WindowSettings window_settings() const;
    // Keybinds -> each action's key, Controllerbuttons -> its gamepad button.
    void apply_bindings(eng::Input& input) const;
    // Inverts Graphics "fullscreen", stores it, tells the window, writes the file.
    void toggle_fullscreen();
    // The "Fullscreen" action on unhandled input: toggles when `ev` is the
    // press that just pressed it. True when it did.
    bool on_unhandled_input(const eng::InputEvent& ev, const eng::Input& input);

    // State dump: section -> key -> current value (pairs as [x, y]).
    nlohmann::json to_json() const;

    const std::vector<Section>& table() const { return sections_; }
    // The roster's hero keys and the catalogues' keys, in their tables' order.
    static const std::vector<std::string>& hero_keys();
    static const std::vector<std::string>& item_keys();
    static const std::vector<std::string>& azul_item_keys();

    // --- the file ----------------------------------------------------------------
    const std::filesystem::path& folder() const { return folder_; }
    std::filesystem::path file() const { return folder_ / FileName; }
    const eng::ConfigFile& image() const { return image_; }
    // False once a write failed, or for the whole session when the file could
    // not be read or a damaged one could not be copied aside (so it is never overwritten).
    bool progress_saved() const { return !writes_blocked_ && last_write_ok_; }
    // Where the copy of a damaged file went, if one was kept at start-up.
    const std::optional<std::filesystem::path>& backup_file() const { return backup_; }

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using Index = std::unordered_map<std::string, size_t, Hash, std::equal_to<>>;

    Entry* entry(std::string_view section, std::string_view key);
    const Entry* entry(std::string_view section, std::string_view key) const;
    Section* section(std::string_view name);
    // `v` as the entry's type if it passes the entry's check.
    static std::optional<Value> accept(const Entry& e, const Value& v);
    void restore(std::string_view section);
    void keep_damaged_copy(const std::string& original, const std::vector<std::string>& problems);

    std::filesystem::path folder_;
    std::vector<Section> sections_;
    Index section_index_;
    std::vector<Index> key_index_;  // per section
    eng::ConfigFile image_;
    StartKind start_kind_ = StartKind::NotStarted;
    std::optional<std::filesystem::path> backup_;
    bool writes_blocked_ = false;
    bool last_write_ok_ = true;
    bool write_failure_said_ = false;
};

// The program's one profile. Opened in the per-user data folder on first use
// unless open_game_settings chose a folder first.
GameSettings& game_settings();
// Replaces the program's profile with one in `folder` (empty: the per-user
// data folder) and runs its start-up; `--profile-dir` lands here.
GameSettings& open_game_settings(const std::filesystem::path& folder = {});
// Drops the program's profile; the next game_settings() opens a fresh one.
void close_game_settings();

}  // namespace vethrim
