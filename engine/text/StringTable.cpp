/*
 * Keeps one key-to-text table per locale, filled from PO text and read with English as the
 * fallback. load_locale reads a file and passes its bytes to load_locale_text, which replaces that
 * locale's table with whatever could be parsed. Lookups by key go through find, which does not
 * create a table for a locale it lacks.
 */
#include "engine/text/StringTable.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/text/PoParser.h"

namespace eng {

namespace {
// The game ships these two; others may be loaded for testing or modding.
bool supported(const std::string& locale) { return locale == "en" || locale == "ru"; }
}  // namespace

bool StringTable::load_locale(const std::string& locale, const std::string& po_path) {
    std::ifstream in(po_path, std::ios::binary);
    // Returning here leaves any texts loaded earlier for this locale in place.
    if (!in) {
        log_warn("cannot read string table '" + po_path + "' for locale '" + locale + "'");
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return load_locale_text(locale, text.str(), po_path);
}

bool StringTable::load_locale_text(const std::string& locale, std::string_view po_text,
                                   const std::string& source) {
    PoCatalogue cat = parse_po(po_text);
    auto& table = texts_[locale];
    table.clear();
    table.reserve(cat.entries.size());
    // The catalogue is local, so its texts can be moved out; its keys are const in the map and are
    // copied.
    for (auto& [key, text] : cat.entries) table.emplace(key, std::move(text));
    if (cat.ok()) return true;
    // With 3 problems this reads " (and 2 more)", as the first is spelled out.
    std::string more = cat.problems > 1 ? " (and " + std::to_string(cat.problems - 1) + " more)" : "";
    log_warn("string table " + source + ":" + std::to_string(cat.first_problem_line) + ": " +
             cat.first_problem + more + "; kept " + std::to_string(table.size()) + " entries");
    return false;
}

bool StringTable::set_locale(const std::string& locale) {
    // The shipped locales are accepted even before their texts are loaded; any other needs an
    // earlier load, though that load may have had problems.
    if (!supported(locale) && !texts_.count(locale)) {
        log_warn("unknown locale '" + locale + "', staying with '" + locale_ + "'");
        return false;
    }
    locale_ = locale;
    return true;
}

// The pointer leads into the table, so it must not be kept across a reload of that locale or a
// clear().
const std::string* StringTable::find(const std::string& locale, const std::string& key) const {
    auto t = texts_.find(locale);
    if (t == texts_.end()) return nullptr;
    auto e = t->second.find(key);
    return e == t->second.end() ? nullptr : &e->second;
}

std::string StringTable::tr(const std::string& key) const {
    if (const std::string* s = find(locale_, key)) return *s;
    if (const std::string* s = find("en", key)) return *s;
    return key;
}

bool StringTable::has(const std::string& locale, const std::string& key) const {
    return find(locale, key) != nullptr;
}

std::vector<std::string> StringTable::keys(const std::string& locale) const {
    std::vector<std::string> out;
    if (auto t = texts_.find(locale); t != texts_.end()) {
        out.reserve(t->second.size());
        for (const auto& [key, text] : t->second) out.push_back(key);
    }
    // The table is unordered, so the keys need sorting to come out the same each time.
    std::sort(out.begin(), out.end());
    return out;
}

void StringTable::clear() {
    texts_.clear();
    locale_ = "en";
}

StringTable& strings() {
    static StringTable table;
    return table;
}

}  // namespace eng
