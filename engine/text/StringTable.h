// The player-facing texts by translation key for each locale ("en", "ru"),
// read from the PO catalogues under assets/strings.
#pragma once
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace eng {

class StringTable {
public:
    // Replaces the texts of `locale` with those of the PO file. A missing or
    // broken file is one warning naming it; whatever could be read is kept.
    // Returns false when the file could not be read or had problems.
    bool load_locale(const std::string& locale, const std::string& po_path);
    // The same from PO text already in memory; `source` names it in warnings.
    bool load_locale_text(const std::string& locale, std::string_view po_text,
                          const std::string& source);

    // Switches the current locale; an unknown one is a warning and changes nothing.
    bool set_locale(const std::string& locale);
    const std::string& locale() const { return locale_; }

    // The text of `key` in the current locale, else in "en", else the key itself,
    // so a missing translation shows up on screen instead of a blank.
    std::string tr(const std::string& key) const;

    bool has(const std::string& locale, const std::string& key) const;
    std::vector<std::string> keys(const std::string& locale) const;  // sorted
    void clear();

private:
    const std::string* find(const std::string& locale, const std::string& key) const;

    std::map<std::string, std::unordered_map<std::string, std::string>> texts_;
    std::string locale_ = "en";
};

// The process's string table.
StringTable& strings();

}  // namespace eng
