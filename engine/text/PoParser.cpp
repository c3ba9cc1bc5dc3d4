/*
 * Builds a catalogue from PO text one line at a time. parse_po cuts the text at newlines and feeds
 * each numbered line to a Parser, which gathers one entry and stores it once something shows it is
 * over: a blank line, a comment after the msgstr, the next msgid or msgctxt, or the end of the
 * input. The last entry may have nothing after it, so end() must follow the last line. A bad line
 * starts a skipping state that lasts until a line that can open an entry.
 */
#include "engine/text/PoParser.h"

#include <optional>

namespace eng {

namespace {

std::string_view trim(std::string_view s) {
    // '\r' is trimmed too, because parse_po cuts at '\n' alone and a CRLF file leaves one at the
    // end of each line.
    std::size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t' || s[b] == '\r')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r')) --e;
    return s.substr(b, e - b);
}

bool starts_with(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

// A quoted PO string with C escapes; nothing when malformed, the reason in `why`.
std::optional<std::string> unquote(std::string_view s, std::string& why) {
    if (s.size() < 2 || s.front() != '"') {
        why = "expected a quoted string";
        return std::nullopt;
    }
    std::string out;
    std::size_t i = 1;
    for (; i < s.size() && s[i] != '"'; ++i) {
        if (s[i] != '\\') {
            out += s[i];
            continue;
        }
        // A backslash as the last character leaves i at s.size(), which the check after the loop
        // reports as an unterminated string.
        if (++i == s.size()) break;
        switch (s[i]) {
            case 'n': out += '\n'; break;
            case 't': out += '\t'; break;
            case 'r': out += '\r'; break;
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            default:
                why = std::string("unknown escape \\") + s[i];
                return std::nullopt;
        }
    }
    if (i >= s.size()) {
        why = "unterminated string";
        return std::nullopt;
    }
    if (!trim(s.substr(i + 1)).empty()) {
        why = "text after the closing quote";
        return std::nullopt;
    }
    return out;
}

// Which string a continuation line extends.
enum class Field { None, Dropped, Id, Str };

// Holds the state of the entry being read. It writes through a reference, so the catalogue must
// outlive it.
class Parser {
public:
    explicit Parser(PoCatalogue& out) : out_(out) {}

    void line(std::string_view l, int number) {
        l = trim(l);
        // The space after msgid keeps msgid_plural from counting as the start of an entry.
        bool starts_entry = l.empty() || l[0] == '#' || starts_with(l, "msgid ") || starts_with(l, "msgctxt ");
        if (skipping_) {
            // After a problem, drop the rest of that entry.
            if (!starts_entry) return;
            // The line that ends the skipping is not lost: it goes on to be read as usual.
            skipping_ = false;
        }
        if (l.empty()) return finish();
        if (l[0] == '#') {
            // A comment between msgid and msgstr leaves the entry open.
            if (has_str_) finish();  // comments open the next entry
            return;
        }
        std::string why;
        if (l[0] == '"') {
            auto s = unquote(l, why);
            if (!s) {
                // Clearing has_str_ first also stops problem() from storing the half-read pair.
                reset();  // the entry's text would be cut short
                return problem(number, why);
            }
            if (last_ == Field::None) return problem(number, "continuation line outside an entry");
            // With Field::Dropped neither branch applies: the string was checked for faults, but
            // its text goes nowhere.
            if (last_ == Field::Id) id_ += *s;
            if (last_ == Field::Str) str_ += *s;
            return;
        }
        std::size_t sp = l.find_first_of(" \t");
        std::string_view word = l.substr(0, sp);
        // A keyword with nothing after it passes an empty view, which unquote refuses with
        // "expected a quoted string".
        auto s = unquote(sp == std::string_view::npos ? std::string_view{} : trim(l.substr(sp)), why);
        if (!s) return problem(number, why);

        if (word == "msgctxt") {
            if (has_id_ || has_str_) finish();
            begin(number);
            last_ = Field::Dropped;  // the context is not part of the key
        } else if (word == "msgid") {
            // Nothing is finished when only a msgctxt came before, so the msgid joins the entry
            // that the msgctxt opened.
            if (has_id_ || has_str_) finish();
            begin(number);
            has_id_ = true;
            id_ = *s;
            last_ = Field::Id;
        } else if (word == "msgid_plural") {
            if (!has_id_ || has_str_) return problem(number, "msgid_plural out of place");
            last_ = Field::Dropped;
        } else if (word == "msgstr" || word == "msgstr[0]") {
            if (!has_id_) return problem(number, "msgstr without a msgid");
            if (has_str_) return problem(number, "second msgstr in one entry");
            has_str_ = true;
            str_ = *s;
            last_ = Field::Str;
        } else if (starts_with(word, "msgstr[")) {
            if (!has_str_) return problem(number, "plural form before msgstr[0]");
            last_ = Field::Dropped;  // only the first form is used
        } else {
            problem(number, "unknown keyword '" + std::string(word) + "'");
        }
    }

    void end() { finish(); }

private:
    void begin(int number) {
        if (entry_line_ == 0) entry_line_ = number;
    }

    void finish() {
        if (has_id_ && !has_str_) note(entry_line_, "entry without a msgstr");
        // The order of the tests matters: emplace runs only for a translated pair, so a header or
        // an untranslated entry is dropped without being noted as a problem.
        if (has_str_ && !id_.empty() && !str_.empty() && !out_.entries.emplace(id_, str_).second) {
            note(entry_line_, "duplicate entry '" + id_ + "', the first one is kept");
        }
        reset();
    }

    void reset() {
        id_.clear();
        str_.clear();
        has_id_ = has_str_ = false;
        last_ = Field::None;
        entry_line_ = 0;
    }

    // finish() comes before note(), so if the finished entry is a duplicate, that earlier line is
    // the one recorded first. An entry still lacking its msgstr is reset instead, which keeps one
    // fault from being counted twice.
    void problem(int number, const std::string& why) {
        // An entry that already has its msgstr is whole; only the bad line is lost.
        if (has_str_) finish();
        else reset();
        skipping_ = true;
        note(number, why);
    }

    void note(int number, const std::string& why) {
        if (out_.problems++ == 0) {
            out_.first_problem_line = number;
            out_.first_problem = why;
        }
    }

    PoCatalogue& out_;
    std::string id_, str_;
    bool has_id_ = false, has_str_ = false, skipping_ = false;
    Field last_ = Field::None;
    int entry_line_ = 0;
};

}  // namespace

PoCatalogue parse_po(std::string_view text) {
    PoCatalogue out;
    Parser parser(out);
    if (starts_with(text, "\xEF\xBB\xBF")) text.remove_prefix(3);  // UTF-8 byte order mark
    int number = 0;
    std::size_t pos = 0;
    // A final newline adds no empty line. For "a\nb" the lines are "a" (1) and "b" (2); the second
    // search finds no newline, nl becomes 3 and pos 4, which ends the loop.
    while (pos < text.size()) {
        std::size_t nl = text.find('\n', pos);
        if (nl == std::string_view::npos) nl = text.size();
        parser.line(text.substr(pos, nl - pos), ++number);
        pos = nl + 1;
    }
    parser.end();
    return out;
}

}  // namespace eng
