/*
 * Keeps the player's profile in two parallel forms: a typed table, whose entries hold a current
 * and a default value, and an image of the config file's text. Start-up parses the file into the
 * image, fills the table from it through type and range checks, then writes the completed result
 * back. After that, getters read the table, while Save_Value changes table and image together and
 * Save_Config puts the image on disk. One flag blocks disk writes for the whole session when an
 * existing file could be lost by overwriting it. A single holder at the end owns the program's
 * instance and opens it on first use.
 */
#include "game/GameSettings.h"

#include <cmath>
#include <limits>
#include <memory>
#include <system_error>

#include "engine/core/Log.h"
#include "game/ProfilePaths.h"

namespace vethrim {

using Check = GameSettings::Check;
using Value = GameSettings::Value;

namespace {

// --- the profile's own table, in file order ---------------------------------------

// The roster's hero keys: each has an unlock flag and a totals section.
const std::vector<std::string>& heroes() {
    // These strings serve twice, as keys in "Characters" and as the names of the totals sections,
    // so both follow this order. Renaming one leaves the old section in players' files as unknown
    // data and starts the new name at its defaults.
    static const std::vector<std::string> h = {"wayfarer", "azulmancer", "marauder", "bounty hunter", "pathfinder", "nomad"};
    return h;
}

// One row of an unlock catalogue. The key is what the file stores, so changing it makes an earlier
// unlock unreachable under the new name, which begins again at `unlocked`.
struct ItemDefault {
    const char* key;
    bool unlocked;
};

// Catalogue order; the flag is the profile's default unlock.
const ItemDefault kItems[] = {
    {"whetstone", true},          {"iron_amulet", true},         {"practice_sword", true},
    {"rusty_flintlock", true},    {"coconuts_halves", true},     {"bottomless_quiver", false},
    {"star_in_a_bottle", true},   {"pickaxe", true},             {"shuriken", true},
    {"push_dagger", true},        {"powder_charged_boot", true}, {"powderhorn", false},
    {"gnarled_root", true},       {"lucky_rabbits_foot", false}, {"apothecary_belt", true},
    {"armor_polish", false},      {"field_rations", true},       {"haunted_lantern", false},
    {"bleeding_chalice", false},  {"dragonstone", true},         {"monks_sash", true},
    {"distilled_ectoplasm", true}, {"amulet_of_the_hunt", false}, {"crackling_lodestone", false},
    {"scorpion_tail", false},     {"lamp_root", false},          {"axe_of_alerik", false},
    {"shield_of_alerik", false},  {"jade_dagger", true},         {"bloodletter", false},
    {"priestess_mask", false},    {"warhammer", false},          {"hound_vambrace", true},
    {"crow_bracer", true},        {"polished_monocle", false},   {"ram_skull", true},
    {"wurmskull", true},          {"shamans_trinket", true},     {"flame_lash", false},
    {"preserving_oil", false},    {"bone_earring", true},        {"liquid_courage", true},
    {"prikupine", true},          {"cleansing_wand", true},      {"hunters_medallion", false},
    {"permafrost", false},        {"flagellants_flail", false},  {"wind_blade", false},
    {"canopic_jar", false},
};

const ItemDefault kAzulItems[] = {
    {"Knife_of_Prometheus", true}, {"Weeping_Heartstone", true}, {"Tricksters_Band", false},
    {"Soul_Catcher", false},       {"Righteous_Fury", true},     {"Deathmask_of_Kings", true},
    {"Brass_Crown", true},         {"Totem_of_the_Crow", false}, {"Soulstone_of_Alerik", false},
};

const char* const kRecords[] = {
    "totaldamage", "highestdamage", "totaldamagereceived", "totaldebuffdamage", "highestdamagereceived",
    "debuffdamagereceived", "totalkills", "timesurvived", "stages", "totalcommonmutations",
    "totaluncommonmutations", "totalraremutations", "totalmutations", "totalcommonitems",
    "totaluncommonitems", "totalrareitems", "totalitems",
};

// unlock() adds to "unlocks" by name. A key dropped from this list would no longer be checked or
// loaded into the table, and writes to it would reach the file image alone.
const char* const kLifetime[] = {
    "damage", "kills", "dot", "damagereceived", "dotreceived", "time", "stage", "games", "wins", "losses",
    "items", "unlocks", "commonitems", "uncommonitems", "rareitems", "azulitems", "mutations",
    "commonmutations", "uncommonmutations", "raremutations",
};

// Repeated for each hero: 6 heroes with 11 counters give 66 separate entries.
const char* const kHeroTotals[] = {"damage", "kills", "dot", "damagereceived", "dotreceived", "time",
                                   "stage", "games", "wins", "losses", "items"};

// Builds the table from literals and the lists above. The type of each default fixes the type its
// key accepts later, so 0.5 makes a real setting and 60 an integer one, and the check given must
// suit that type because in_range reads the value as that type without testing.
std::vector<GameSettings::Section> build_table() {
    using S = GameSettings::Section;
    // Current starts equal to the default, so getters give usable answers even before start() has
    // run.
    auto e = [](const char* key, Value def, Check check = Check::Any) {
        return GameSettings::Entry{key, def, def, check};
    };
    auto pair = [](double x, double y) { return Value(eng::ConfigPair{x, y}); };
    // Makes a section of integer counters starting at 0. Check::Count refuses negative values, so
    // a damaged or wrongly computed record cannot go below zero.
    auto counts = [&](const char* name, auto& keys) {
        S s{name, {}};
        for (const char* k : keys) s.entries.push_back(e(k, 0, Check::Count));
        return s;
    };
    // Makes a section of unlock flags, where the default says what a fresh profile already owns.
    // Restore_Default_Profile returns to these flags rather than to all false.
    auto flags = [&](const char* name, auto& items) {
        S s{name, {}};
        for (auto& it : items) s.entries.push_back(e(it.key, it.unlocked));
        return s;
    };

    std::vector<S> t;
    // The default is false, yet start() looks at the raw file image for this key. The restoring
    // methods therefore set it to true explicitly instead of restoring the section.
    t.push_back({"Initial", {e("load", false)}});
    t.push_back({"Langs", {e("lang_use", "en", Check::Language)}});
    t.push_back({"HUD_Android",
                 {e("skill0_pos", pair(-28, -150), Check::TouchPosition),
                  e("skill1_pos", pair(4, -252), Check::TouchPosition),
                  e("skill2_pos", pair(-164, -252), Check::TouchPosition),
                  e("skill3_pos", pair(-32, -252), Check::TouchPosition),
                  e("skill4_pos", pair(72, -98), Check::TouchPosition),
                  e("skill5_pos", pair(172, -98), Check::TouchPosition)}});
    t.push_back({"Audio",
                 {e("audiomute", false), e("audiomaster", 0.5, Check::Volume), e("audiomusic", 0.5, Check::Volume),
                  e("audiosfx", 1.0, Check::Volume)}});
    t.push_back({"Graphics",
                 {e("fullscreen", false), e("vsync", true), e("fpscounter", false), e("screenshake", true),
                  e("borderless", false), e("damagenumber", true),
                  e("resolution", pair(1920, 1080), Check::Resolution), e("hidehud", false),
                  e("fpscap", 60, Check::FpsCap), e("imagescale", 1.0, Check::ImageScale),
                  e("stretchmode", 1, Check::StretchMode)}});
    // Keep the recordings of the last runs (and so replay them from the journal).
    t.push_back({"Gameplay", {e("recordruns", true)}});
    // The UTC day of the last daily run started: one attempt a day.
    t.push_back({"Daily", {e("lastday", "")}});
    // Letters are held as their character codes, so 'E' is 69. The entry names double as action
    // names, which apply_bindings passes on unchanged.
    t.push_back({"Keybinds",
                 {e("Interact", 'E', Check::KeyCode), e("Move_Left", 'A', Check::KeyCode),
                  e("Move_Right", 'D', Check::KeyCode), e("Jump", 'W', Check::KeyCode),
                  e("Basic_Attack", eng::key::Space, Check::KeyCode), e("Skill1", 'Q', Check::KeyCode),
                  e("Skill2", eng::key::Shift, Check::KeyCode), e("Skill3", 'R', Check::KeyCode),
                  e("Screenshot", eng::key::F1 + 11, Check::KeyCode)}});
    t.push_back({"Controllerbuttons",
                 {e("Interact", eng::pad::X, Check::PadButton), e("Jump", eng::pad::A, Check::PadButton),
                  e("Basic_Attack", eng::pad::R1, Check::PadButton), e("Skill1", eng::pad::R2, Check::PadButton),
                  e("Skill2", eng::pad::L1, Check::PadButton), e("Skill3", eng::pad::L2, Check::PadButton)}});
    t.push_back(counts("Records", kRecords));
    t.push_back(counts("LifetimeRecords", kLifetime));
    {
        S chars{"Characters", {}};
        // Only "wayfarer" compares equal, so it is the one hero open in a fresh profile.
        for (auto& h : heroes()) chars.entries.push_back(e(h.c_str(), h == "wayfarer"));
        t.push_back(std::move(chars));
    }
    for (auto& h : heroes()) t.push_back(counts(h.c_str(), kHeroTotals));
    t.push_back(flags("Items", kItems));
    t.push_back(flags("AzulItems", kAzulItems));
    return t;
}

// Built once and then copied by each GameSettings, so changes to one profile never reach these
// defaults.
const std::vector<GameSettings::Section>& default_table() {
    static const std::vector<GameSettings::Section> t = build_table();
    return t;
}

// Expects a value already converted to the entry's type, because the optionals and pointers are
// dereferenced untested. accept() guarantees that by converting first and calling this last.
bool in_range(Check check, const Value& v) {
    // Pairs hold doubles, so whole numbers need a test: 1920 equals its floor and passes, 1920.5
    // has floor 1920 and fails. NaN fails the comparisons too.
    auto whole_in = [](double d, double lo, double hi) { return d >= lo && d <= hi && d == std::floor(d); };
    switch (check) {
        case Check::Any: return true;
        // Both ends count, so 0 and 1 are valid volumes. NaN compares false and is refused.
        case Check::Volume: return *v.as_real() >= 0 && *v.as_real() <= 1;
        case Check::Language: return *v.as_string() == "en" || *v.as_string() == "ru";
        case Check::TouchPosition: {
            auto p = *v.as_pair();
            return std::abs(p.x) <= 100000 && std::abs(p.y) <= 100000;  // also false for NaN
        }
        case Check::Resolution: {
            auto p = *v.as_pair();
            return whole_in(p.x, 1, 16384) && whole_in(p.y, 1, 16384);
        }
        case Check::FpsCap: return *v.as_int() >= 1 && *v.as_int() <= 1000;
        case Check::ImageScale: return *v.as_real() > 0 && *v.as_real() <= 16;
        case Check::StretchMode: return *v.as_int() == 0 || *v.as_int() == 1;
        // Accepts 1 to 33554431, one below 2 to the 25th. Zero is refused here, while PadButton
        // below admits it as a valid button index.
        case Check::KeyCode: return *v.as_int() >= 1 && *v.as_int() < (int64_t{1} << 25);
        case Check::PadButton: return *v.as_int() >= 0 && *v.as_int() < eng::pad::Count;
        case Check::Count: return *v.as_int() >= 0;
    }
    // Reached only by a value outside the enum. It refuses rather than accepts, so a check added
    // without its own case rejects its key's values.
    return false;
}

std::string describe(std::string_view section, std::string_view key) {
    return "[" + std::string(section) + "] " + std::string(key);
}

}  // namespace

// --- construction and lookup ---------------------------------------------------------

GameSettings::GameSettings(std::filesystem::path folder) : folder_(std::move(folder)), sections_(default_table()) {
    // key_index_ runs parallel to sections_: slot s maps the keys of section s to their places.
    // Positions are stored, so sections and entries must keep their order and must not be removed
    // after this.
    key_index_.resize(sections_.size());
    for (size_t s = 0; s < sections_.size(); ++s) {
        section_index_.emplace(sections_[s].name, s);
        for (size_t k = 0; k < sections_[s].entries.size(); ++k) key_index_[s].emplace(sections_[s].entries[k].key, k);
    }
}

GameSettings::Section* GameSettings::section(std::string_view name) {
    // The index's transparent hash and comparison let the string_view be looked up without
    // building a temporary string.
    auto it = section_index_.find(name);
    return it == section_index_.end() ? nullptr : &sections_[it->second];
}

// Finds the section's position first, then the key within that section's own index, since keys
// such as "Interact" occur in more than one section. Null means the table lacks the pair.
const GameSettings::Entry* GameSettings::entry(std::string_view section, std::string_view key) const {
    auto s = section_index_.find(section);
    if (s == section_index_.end()) return nullptr;
    auto k = key_index_[s->second].find(key);
    return k == key_index_[s->second].end() ? nullptr : &sections_[s->second].entries[k->second];
}

GameSettings::Entry* GameSettings::entry(std::string_view section, std::string_view key) {
    // Shares the const lookup. Casting const away is legal because this overload runs only on a
    // non-const object.
    return const_cast<Entry*>(std::as_const(*this).entry(section, key));
}

// The one gate for values from the file and from callers alike. It converts between number types
// where nothing is lost in kind, then applies the range check. An empty result leaves the fallback
// to the caller: Load_Value takes the default, Save_Value keeps the old value.
std::optional<Value> GameSettings::accept(const Entry& e, const Value& v) {
    std::optional<Value> typed;
    switch (e.def.type()) {
        case Value::Type::Int:
            if (v.as_int()) {
                typed = v;
            } else if (auto d = v.as_real(); d && *d == std::floor(*d) && std::abs(*d) < 9e18) {
                // The bound keeps the cast inside int64_t, whose maximum is about 9.22e18, as a
                // cast beyond it is undefined. 60.5 and NaN fail the comparison with their floor
                // and stay refused.
                typed = Value(static_cast<int64_t>(*d));  // "60.0" is still a frame cap of 60
            }
            break;
        case Value::Type::Real:
            // A whole number written for a real setting is widened, so a volume stored as 1 loads
            // as 1.0.
            if (v.as_real()) typed = v;
            else if (auto i = v.as_int()) typed = Value(static_cast<double>(*i));
            break;
        default:
            // Booleans, strings and pairs are not converted: a 1 stored for a flag is refused, not
            // read as true.
            if (v.type() == e.def.type()) typed = v;
    }
    if (typed && in_range(e.check, *typed)) return typed;
    return std::nullopt;
}

// --- the table's operations ---------------------------------------------------------

void GameSettings::Save_Value(std::string_view section, std::string_view key, Value value) {
    Entry* e = entry(section, key);
    if (!e) {
        // Keys outside the table are kept in the file image unchecked. Load_Value can read them
        // back, but the getters cannot, because those look only at table entries.
        image_.set(section, key, std::move(value));
        return;
    }
    auto v = accept(*e, value);
    if (!v) {
        // A caller's bug, not the player's: keep the last good value.
        eng::log_warn_once("profile value " + describe(section, key),
                           "profile: ignoring the value " + value.to_text() + " for " + describe(section, key));
        return;
    }
    // Copied here before the move on the next line. The other order would leave the table with a
    // moved-from value.
    e->current = *v;
    image_.set(section, key, std::move(*v));
}

// Reads the file image, not the current value. A key in the table yields the stored value if
// acceptable, else its default; a key outside it yields whatever is stored, or an empty value.
Value GameSettings::Load_Value(std::string_view section, std::string_view key) const {
    const Value* stored = image_.get(section, key);
    const Entry* e = entry(section, key);
    if (!e) return stored ? *stored : Value();
    if (stored)
        if (auto v = accept(*e, *stored)) return *v;
    return e->def;
}

// Tells an absent key from a stored one, with no check or default applied. start() needs that
// difference to recognise a new file.
std::optional<Value> GameSettings::Init_Load_Test(std::string_view section, std::string_view key) const {
    const Value* stored = image_.get(section, key);
    return stored ? std::optional<Value>(*stored) : std::nullopt;
}

bool GameSettings::Save_Config() {
    // Returns before touching the folder or last_write_ok_. progress_saved() still answers false,
    // since it tests the block as well.
    if (writes_blocked_) return false;
    std::string error;
    std::error_code ec;
    // An existing folder is not an error here, so ec is set only when the folder cannot be made.
    // The write is then skipped and the comma expression below supplies both the message and
    // false.
    std::filesystem::create_directories(folder_, ec);
    bool ok = !ec ? eng::write_file_atomic(file(), image_.to_text(), &error)
                  : (error = "cannot create the folder " + folder_.string() + ": " + ec.message(), false);
    // Follows the latest attempt, so progress_saved() turns true again once a later write
    // succeeds. write_failure_said_ stays set and keeps the log to one warning.
    last_write_ok_ = ok;
    if (!ok && !write_failure_said_) {
        // Said once: the game goes on, and later writes are tried again silently.
        write_failure_said_ = true;
        eng::log_warn("progress cannot be saved (" + error + "); the game goes on");
    }
    return ok;
}

// Replaces every current value from the image. Changes made through Save_Value survive, because
// that method updates the image as well.
void GameSettings::Init_Load() {
    for (auto& s : sections_)
        for (auto& e : s.entries) e.current = Load_Value(s.name, e.key);
}

// Puts every entry into the image, including defaults for keys the file lacked or held badly, then
// writes once. Keys outside the table stay as they were parsed.
void GameSettings::Init_Save() {
    for (auto& s : sections_)
        for (auto& e : s.entries) Save_Value(s.name, e.key, e.current);
    Save_Config();
}

// Resets one section in table and image without writing, so callers can combine several and finish
// with a single Save_Config. An unknown name does nothing.
void GameSettings::restore(std::string_view name) {
    if (Section* s = section(name))
        for (auto& e : s->entries) Save_Value(s->name, e.key, e.def);
}

// Covers sound and graphics only; language, controls, unlocks and records keep their values.
// Marking "load" true makes the next start treat the file as existing.
void GameSettings::Restore_Default() {
    restore("Audio");
    restore("Graphics");
    Save_Value("Initial", "load", true);
    Save_Config();
}

void GameSettings::Restore_Controls() {
    restore("Keybinds");
    restore("Controllerbuttons");
    Save_Value("Initial", "load", true);
    Save_Config();
}

void GameSettings::Restore_HUD_Android() {
    restore("HUD_Android");
    Save_Config();
}

// Resets progress but leaves settings and bindings alone. Items go back to their catalogue flags,
// so those open by default remain open.
void GameSettings::Restore_Default_Profile() {
    for (const char* name : {"Items", "AzulItems", "Records", "LifetimeRecords", "Characters"}) restore(name);
    for (auto& h : heroes()) restore(h);
    Save_Value("Initial", "load", true);
    Save_Config();
}

// Sets the flags directly instead of calling unlock(), so the file is written once and the
// "unlocks" counter does not move.
void GameSettings::Unlock_All_Items() {
    for (const char* name : {"Items", "AzulItems", "Characters"})
        if (Section* s = section(name))
            for (auto& e : s->entries) Save_Value(name, e.key, true);
    Save_Value("Initial", "load", true);
    Save_Config();
}

// --- start-up -------------------------------------------------------------------------

void GameSettings::start() {
    std::string text, error;
    switch (eng::read_file(file(), text, &error)) {
        // An empty image has no "load" key, which leads to the new-file branch below.
        case eng::ReadStatus::Missing: image_ = {}; break;
        case eng::ReadStatus::Failed:
            // It may hold a whole profile we simply cannot see: never overwrite it.
            image_ = {};
            // Must be set before the steps below, as Restore_Default and Init_Save both call
            // Save_Config. With the flag up those calls change memory only.
            writes_blocked_ = true;
            eng::log_warn("the profile " + file().string() + " cannot be read (" + error +
                          "); the game runs on defaults and progress cannot be saved");
            break;
        case eng::ReadStatus::Ok: {
            std::vector<eng::ConfigIssue> issues;
            // RawValue issues are left out of the problem list at this point. If such a value
            // belongs to a table key that cannot use it, the accept() pass over the table reports
            // it instead.
            image_ = eng::ConfigFile::parse(text, &issues);
            std::vector<std::string> problems;
            for (auto& i : issues)
                if (i.kind != eng::ConfigIssue::Kind::RawValue)
                    problems.push_back("line " + std::to_string(i.line) + ": " + i.message);
            for (auto& s : sections_)
                for (auto& e : s.entries)
                    if (const Value* stored = image_.get(s.name, e.key); stored && !accept(e, *stored))
                        problems.push_back(describe(s.name, e.key) + " = " + stored->to_text());
            // Has to happen before anything saves, because Init_Save replaces the file with
            // repaired values. The copy is written from the text as read, not from the parsed
            // image.
            if (!problems.empty()) keep_damaged_copy(text, problems);
            break;
        }
    }
    // Sections the file lacks are added in the table's order rather than in the order they get filled.
    for (auto& s : sections_) image_.add_section(s.name);

    // Three outcomes follow: no key or a stored false means a new file, true means an existing
    // one, and a value that is not a boolean counts as existing through value_or(true).
    auto load = Init_Load_Test("Initial", "load");
    // Only this program writes "load": there but unreadable is a damaged file
    // of ours, not a new one, and its settings stay.
    if (load && load->as_bool().value_or(true)) {
        // Repairs the unreadable mark. Otherwise Init_Load would take the default false, Init_Save
        // would write it, and the next start would reset audio and graphics as for a new file.
        if (!load->as_bool()) Save_Value("Initial", "load", true);
        start_kind_ = StartKind::ExistingFile;
        eng::log_info("EXISTING FILE");
    } else {
        Restore_Default();
        start_kind_ = StartKind::NewFile;
        eng::log_info("NEW FILE");
    }
    // Loading must come before saving: current values still hold defaults here, and saving first
    // would write those over what the file contained.
    Init_Load();
    Init_Save();
}

// Needs at least one problem, since the message quotes the first. Either a copy ends up beside the
// profile, or writing is blocked so the damaged file itself remains the record.
void GameSettings::keep_damaged_copy(const std::string& original, const std::vector<std::string>& problems) {
    std::filesystem::path copy = file();
    copy += ".bad";
    // An earlier copy may be the only record of an earlier loss: keep it too.
    for (int n = 2; n <= 99 && std::filesystem::exists(copy); ++n) {
        // With ".bad" taken the name becomes ".bad.2", then ".bad.3", with the search ending at
        // ".bad.99". The path is rebuilt each round so suffixes do not pile up.
        copy = file();
        copy += ".bad." + std::to_string(n);
    }
    std::string what = std::to_string(problems.size()) + (problems.size() == 1 ? " line" : " lines") +
                       " could not be read (first: " + problems.front() + ")";
    for (auto& p : problems) eng::log_debug(file().string() + ": cannot read " + p);
    std::string error;
    std::error_code ec;
    // The error code is not examined, because a missing folder shows up as a failed write just
    // below.
    std::filesystem::create_directories(folder_, ec);
    if (!eng::write_file_atomic(copy, original, &error)) {
        writes_blocked_ = true;
        eng::log_warn("the profile " + file().string() + " is damaged: " + what + "; no copy of it could be kept (" +
                      error + "), so it is left as it is and progress cannot be saved");
        return;
    }
    backup_ = copy;
    eng::log_warn("the profile " + file().string() + " is damaged: " + what +
                  "; what they held takes its defaults, everything else is kept, and the original is saved as " +
                  copy.string());
}

// --- current values -----------------------------------------------------------------

const Value& GameSettings::current(std::string_view section, std::string_view key) const {
    // A shared empty value gives callers a valid reference for unknown keys. The typed getters
    // turn it into false, 0, an empty string or a default pair.
    static const Value none;
    const Entry* e = entry(section, key);
    return e ? e->current : none;
}

const Value& GameSettings::default_value(std::string_view section, std::string_view key) const {
    static const Value none;
    const Entry* e = entry(section, key);
    return e ? e->def : none;
}

bool GameSettings::get_bool(std::string_view section, std::string_view key) const {
    return current(section, key).as_bool().value_or(false);
}

int64_t GameSettings::get_int(std::string_view section, std::string_view key) const {
    return current(section, key).as_int().value_or(0);
}

double GameSettings::get_real(std::string_view section, std::string_view key) const {
    const Value& v = current(section, key);
    // Integer entries are readable as reals too, through the fallback on the next line.
    if (auto d = v.as_real()) return *d;
    return static_cast<double>(v.as_int().value_or(0));
}

std::string GameSettings::get_string(std::string_view section, std::string_view key) const {
    const std::string* s = current(section, key).as_string();
    return s ? *s : std::string();
}

eng::ConfigPair GameSettings::get_pair(std::string_view section, std::string_view key) const {
    return current(section, key).as_pair().value_or(eng::ConfigPair{});
}

void GameSettings::add_value(std::string_view section, std::string_view key, int64_t delta) {
    // A record at the limit stays there instead of wrapping round.
    int64_t sum = 0;
    // Overflow can only happen in the direction of delta, so its sign picks the limit. Below zero
    // the refusal comes from Save_Value: a count of 3 with delta -5 gives -2, which is rejected,
    // and the 3 stays.
    if (__builtin_add_overflow(get_int(section, key), delta, &sum))
        sum = delta > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    Save_Value(section, key, sum);
}

// Entries that are not flags are refused, so a counter cannot be overwritten with true. A true
// result means the flag changed in memory, not that the file was written.
bool GameSettings::unlock(std::string_view section, std::string_view key, bool count_unlock) {
    const Entry* e = entry(section, key);
    if (!e || e->def.type() != Value::Type::Bool || get_bool(section, key)) return false;
    Save_Value(section, key, true);
    // Counted before the save so that one write carries both the flag and the counter.
    if (count_unlock) add_value("LifetimeRecords", "unlocks", 1);
    Save_Config();
    return true;
}

// --- wiring ------------------------------------------------------------------------------

eng::WindowSettings GameSettings::window_settings() const {
    eng::WindowSettings w;
    w.fullscreen = get_bool("Graphics", "fullscreen");
    w.borderless = get_bool("Graphics", "borderless");
    w.vsync = get_bool("Graphics", "vsync");
    auto res = get_pair("Graphics", "resolution");
    // The resolution check admits only whole numbers from 1 to 16384, so these casts lose nothing.
    w.width = static_cast<int>(res.x);
    w.height = static_cast<int>(res.y);
    w.fps_cap = fps_cap();
    w.image_scale = static_cast<float>(get_real("Graphics", "imagescale"));
    w.stretch_mode = static_cast<int>(get_int("Graphics", "stretchmode"));
    return w;
}

// Passes on current values, so it must be called again after bindings change or are restored.
// "Fullscreen" is not in either section and is left as the input system has it.
void GameSettings::apply_bindings(eng::Input& input) const {
    auto rebind = [&](std::string_view name, eng::InputType type) {
        auto it = section_index_.find(name);
        if (it == section_index_.end()) return;
        for (auto& e : sections_[it->second].entries)
            input.rebind(e.key, eng::Binding{type, static_cast<int>(e.current.as_int().value_or(0)), 0});
    };
    rebind("Keybinds", eng::InputType::Key);
    rebind("Controllerbuttons", eng::InputType::JoyButton);
}

void GameSettings::toggle_fullscreen() {
    bool on = !get_bool("Graphics", "fullscreen");
    Save_Value("Graphics", "fullscreen", on);
    // The stored value is already updated, and the window switches whether or not the following
    // write succeeds.
    eng::window().set_fullscreen(on);
    Save_Config();
}

bool GameSettings::on_unhandled_input(const eng::InputEvent& ev, const eng::Input& input) {
    if (!ev.pressed || ev.echo || !input.is_just_pressed("Fullscreen")) return false;
    // The check above speaks of the action, not of this event. Without matching type and code,
    // another key pressed in the same frame would toggle the window as well.
    for (auto& b : input.bindings("Fullscreen")) {
        if (b.type == ev.type && b.code == ev.code) {
            toggle_fullscreen();
            return true;
        }
    }
    return false;
}

nlohmann::json GameSettings::to_json() const {
    // A plain nlohmann object sorts its keys by name, so the dump does not follow the table's
    // order.
    nlohmann::json out = nlohmann::json::object();
    for (auto& s : sections_) {
        nlohmann::json& sec = out[s.name] = nlohmann::json::object();
        for (auto& e : s.entries) {
            const Value& v = e.current;
            switch (v.type()) {
                case Value::Type::Bool: sec[e.key] = *v.as_bool(); break;
                case Value::Type::Int: sec[e.key] = *v.as_int(); break;
                case Value::Type::Real: sec[e.key] = *v.as_real(); break;
                case Value::Type::String: sec[e.key] = *v.as_string(); break;
                // Two numbers in braces become a JSON array, so the default resolution appears as
                // [1920.0, 1080.0].
                case Value::Type::Pair: sec[e.key] = {v.as_pair()->x, v.as_pair()->y}; break;
                default: sec[e.key] = nullptr;
            }
        }
    }
    return out;
}

const std::vector<std::string>& GameSettings::hero_keys() { return heroes(); }

const std::vector<std::string>& GameSettings::item_keys() {
    // Built on the first call and kept until the program ends, so callers may hold the reference
    // even across a change of profile.
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> k;
        for (auto& it : kItems) k.push_back(it.key);
        return k;
    }();
    return keys;
}

const std::vector<std::string>& GameSettings::azul_item_keys() {
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> k;
        for (auto& it : kAzulItems) k.push_back(it.key);
        return k;
    }();
    return keys;
}

// --- the program's profile -------------------------------------------------------------

namespace {
// Created on first use, so the profile does not depend on the order in which globals are
// initialised.
std::unique_ptr<GameSettings>& settings_holder() {
    static std::unique_ptr<GameSettings> g;
    return g;
}
}  // namespace

GameSettings& game_settings() {
    if (!settings_holder()) open_game_settings();
    return *settings_holder();
}

GameSettings& open_game_settings(const std::filesystem::path& folder) {
    // The old profile is destroyed here without being saved, and references obtained from it
    // become invalid. The new one is in the holder before start() runs.
    settings_holder() = std::make_unique<GameSettings>(folder.empty() ? default_profile_dir() : folder);
    settings_holder()->start();
    return *settings_holder();
}

// Writes nothing, so changes since the last Save_Config are lost and references still held dangle.
void close_game_settings() { settings_holder().reset(); }

}  // namespace vethrim
