// Reads the text of a gettext PO catalogue into msgid -> msgstr pairs, so the
// string table can take the files translators edit with their usual tools.
#pragma once
#include <cstddef>
#include <map>
#include <string>
#include <string_view>

namespace eng {

struct PoCatalogue {
    // Translated entries only: the header (empty msgid) and entries whose
    // msgstr is empty (untranslated) are left out, as gettext does.
    std::map<std::string, std::string> entries;
    // The first problem met, if any; parsing goes on at the next entry so
    // everything readable is kept.
    int first_problem_line = 0;  // 1-based; 0 = no problem
    std::string first_problem;
    std::size_t problems = 0;

    bool ok() const { return problems == 0; }
};

// Plural entries keep their first form (msgstr[0]); msgctxt is accepted and
// not part of the key; flags such as "fuzzy" do not change what is read.
PoCatalogue parse_po(std::string_view text);

}  // namespace eng
