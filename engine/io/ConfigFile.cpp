/*
 * Turns settings text into ordered sections of typed values and back, and moves whole files
 * between memory and disk. ConfigFile::parse cuts the text into lines, hands each value to
 * ConfigValue::parse and stores the result through set, while to_text walks the same lists in
 * order to write them out. The quoting and number helpers at the top serve both directions, so a
 * change to what one side writes needs the matching change in what the other reads. Sections and
 * entries sit in vectors that keep file order, with hash indexes from name to position that must
 * be updated together with them. The file functions at the end know nothing of the syntax and deal
 * in plain bytes.
 */
#include "engine/io/ConfigFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>

namespace eng {

namespace {

// Newline is left out because the reader has already split on it; '\r' is in, so files with CRLF
// line ends read the same as those with LF.
bool is_space(char c) { return c == ' ' || c == '\t' || c == '\r'; }
bool is_control(char c) {
    // Plain char may be signed, and a UTF-8 byte such as 0xC3 would then be negative and pass the
    // test for being below 0x20.
    auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7f;
}

// The result is a view into the caller's buffer, so it lives only as long as that text does.
std::string_view trim(std::string_view s) {
    while (!s.empty() && is_space(s.front())) s.remove_prefix(1);
    while (!s.empty() && is_space(s.back())) s.remove_suffix(1);
    return s;
}

// Bytes from 0x80 up are copied unchanged, which keeps UTF-8 text readable in the file. Each
// escape written here needs its case in unquote.
std::string quote(std::string_view s) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(s.size() + 2);
    out += '"';
    for (char c : s) {
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '"': out += "\\\""; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (is_control(c)) {
                    auto u = static_cast<unsigned char>(c);
                    out += "\\x";
                    // The high half of the byte comes first: 0x1B gives 1 and then 11, written as
                    // \x1B.
                    out += hex[u >> 4];
                    out += hex[u & 15];
                } else {
                    out += c;
                }
        }
    }
    out += '"';
    return out;
}

// Returns -1 for a character that is no hex digit, which unquote takes as a broken escape.
int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A quoted string at the start of `s`: its text and how many bytes it took.
std::optional<std::pair<std::string, size_t>> unquote(std::string_view s) {
    if (s.empty() || s[0] != '"') return std::nullopt;
    std::string out;
    for (size_t i = 1; i < s.size(); ++i) {
        char c = s[i];
        // The count includes both quotes, so for "ab" = 1 it is 4 and the caller goes on reading
        // right after the closing quote.
        if (c == '"') return std::pair{std::move(out), i + 1};
        if (c != '\\') {
            out += c;
            continue;
        }
        // Steps onto the character after the backslash; a backslash that ends the text has nothing
        // to escape and spoils the whole string.
        if (++i >= s.size()) return std::nullopt;
        switch (s[i]) {
            case '\\': out += '\\'; break;
            case '"': out += '"'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'x': {
                // Here i stands on the 'x', so both digits must lie at i + 1 and i + 2 inside the
                // text.
                if (i + 2 >= s.size()) return std::nullopt;
                int hi = hex_digit(s[i + 1]), lo = hex_digit(s[i + 2]);
                if (hi < 0 || lo < 0) return std::nullopt;
                out += static_cast<char>(hi * 16 + lo);
                i += 2;
                break;
            }
            // An unknown escape rejects the string instead of dropping the backslash, so the
            // caller can keep the original text unchanged.
            default: return std::nullopt;
        }
    }
    return std::nullopt;  // no closing quote: a truncated line
}

std::optional<double> parse_real(std::string_view s) {
    if (s.empty()) return std::nullopt;
    double d = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), d);
    // The whole text must be used up, so "1.5abc" is no number. A value out of range, such as
    // 1e999, fails too.
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return d;
}

// Checks the form only: an optional minus and at least one digit. The number may still be too
// large for int64_t, which ConfigValue::parse handles.
bool is_int_token(std::string_view s) {
    if (!s.empty() && s[0] == '-') s.remove_prefix(1);
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// Shortest text that reads back to exactly `d`.
std::string real_digits(double d) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, d);
    return ec == std::errc() ? std::string(buf, end) : std::string("nan");
}

bool same_real(double a, double b) {
    // NaN has many bit patterns, so it is settled before the bits are compared.
    if (std::isnan(a) && std::isnan(b)) return true;
    return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
}

// True for a key that the reader would take for something else if it stood bare: a section, a
// comment, a quoted key, or one cut short at an inner '='. Outer blanks would be lost to trim.
bool key_needs_quotes(std::string_view k) {
    if (k.empty() || k[0] == '"' || k[0] == '[' || k[0] == ';' || k[0] == '#') return true;
    if (is_space(k.front()) || is_space(k.back())) return true;
    // As the file's first line, a bare byte-order mark would be read as the file's own.
    if (k.starts_with("\xEF\xBB\xBF")) return true;
    for (char c : k)
        if (c == '=' || is_control(c)) return true;
    return false;
}

// A ']' inside the name needs no quotes, because the reader takes the last one on the line as the
// end: [a]b] reads as a]b.
bool section_needs_quotes(std::string_view s) {
    if (s.empty() || s[0] == '"' || is_space(s.front()) || is_space(s.back())) return true;
    for (char c : s)
        if (is_control(c)) return true;
    return false;
}

// Call this before anything else that may set errno, such as close.
std::string errno_text() { return std::strerror(errno); }

}  // namespace

// --- ConfigValue ---------------------------------------------------------------

ConfigValue ConfigValue::raw(std::string text) {
    // Built by hand because the constructor taking a string would make a String, which to_text
    // would put in quotes.
    ConfigValue v;
    v.v_ = RawText{std::move(text)};
    return v;
}

std::optional<bool> ConfigValue::as_bool() const {
    if (auto* b = std::get_if<bool>(&v_)) return *b;
    return std::nullopt;
}
std::optional<int64_t> ConfigValue::as_int() const {
    if (auto* i = std::get_if<int64_t>(&v_)) return *i;
    return std::nullopt;
}
// A whole number in the file is an Int, so "5" gives nothing here while "5.0" gives 5. A caller
// that accepts both must ask as_int as well.
std::optional<double> ConfigValue::as_real() const {
    if (auto* d = std::get_if<double>(&v_)) return *d;
    return std::nullopt;
}
// Points into this value and must not be used after the value is changed or destroyed.
const std::string* ConfigValue::as_string() const { return std::get_if<std::string>(&v_); }
std::optional<ConfigPair> ConfigValue::as_pair() const {
    if (auto* p = std::get_if<ConfigPair>(&v_)) return *p;
    return std::nullopt;
}
const std::string* ConfigValue::raw_text() const {
    auto* r = std::get_if<RawText>(&v_);
    return r ? &r->text : nullptr;
}

std::string ConfigValue::to_text() const {
    // The type is the variant's index cast to the enum, so the std::get calls below fit only while
    // the enum and the variant list their types in the same order.
    switch (type()) {
        case Type::None: return "";
        case Type::Bool: return std::get<bool>(v_) ? "true" : "false";
        case Type::Int: {
            // The longest int64_t takes 20 characters with its sign, so the conversion cannot run
            // out of room.
            char buf[32];
            auto [end, ec] = std::to_chars(buf, buf + sizeof buf, std::get<int64_t>(v_));
            (void)ec;
            return std::string(buf, end);
        }
        case Type::Real: {
            std::string s = real_digits(std::get<double>(v_));
            // Without a mark it would read back as a whole number.
            if (s.find_first_of(".ein") == std::string::npos) s += ".0";
            return s;
        }
        case Type::String: return quote(std::get<std::string>(v_));
        case Type::Pair: {
            auto p = std::get<ConfigPair>(v_);
            std::string out = "(";
            // Components go out without an added ".0", since parse reads them as reals in any
            // case: (1, 2) comes back as two doubles.
            out.append(real_digits(p.x)).append(", ").append(real_digits(p.y)).push_back(')');
            return out;
        }
        case Type::Raw: return std::get<RawText>(v_).text;
    }
    return "";
}

// The first character picks the string and pair forms, and a failure there is final. Only what is
// left is tried as a whole number and then as a real.
std::optional<ConfigValue> ConfigValue::parse(std::string_view text) {
    text = trim(text);
    if (text == "true") return ConfigValue(true);
    if (text == "false") return ConfigValue(false);
    // Must come before the looks at text[0] below, which need at least one character.
    if (text.empty()) return std::nullopt;
    if (text[0] == '"') {
        auto q = unquote(text);
        // Text after the closing quote, as in "a" b, makes the value unreadable as a whole.
        if (!q || q->second != text.size()) return std::nullopt;
        return ConfigValue(std::move(q->first));
    }
    if (text[0] == '(') {
        if (text.back() != ')') return std::nullopt;
        auto inner = text.substr(1, text.size() - 2);
        auto comma = inner.find(',');
        // Only the first comma splits the pair. In (1, 2, 3) the second part is "2, 3", which is
        // no number, so the pair is refused.
        if (comma == std::string_view::npos) return std::nullopt;
        // Components read as reals directly, so a "-0" keeps its sign.
        auto x = parse_real(trim(inner.substr(0, comma)));
        auto y = parse_real(trim(inner.substr(comma + 1)));
        if (!x || !y) return std::nullopt;
        return ConfigValue(ConfigPair{*x, *y});
    }
    // Tried before the reals, which would accept the same digits and lose the Int type.
    // 9223372036854775808 is one above the int64_t maximum, so it falls through and becomes a
    // real.
    if (is_int_token(text)) {
        int64_t i = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), i);
        if (ec == std::errc() && end == text.data() + text.size()) return ConfigValue(i);
        // Too large for a whole number: it is still a number.
    }
    if (auto d = parse_real(text)) return ConfigValue(*d);
    return std::nullopt;
}

bool ConfigValue::operator==(const ConfigValue& o) const {
    if (type() != o.type()) return false;
    switch (type()) {
        case Type::Real: return same_real(std::get<double>(v_), std::get<double>(o.v_));
        case Type::Pair: {
            auto a = std::get<ConfigPair>(v_), b = std::get<ConfigPair>(o.v_);
            return same_real(a.x, b.x) && same_real(a.y, b.y);
        }
        case Type::Raw: return std::get<RawText>(v_).text == std::get<RawText>(o.v_).text;
        // None, Bool, Int and String compare correctly with the variant's own equality.
        default: return v_ == o.v_;
    }
}

// --- ConfigFile ------------------------------------------------------------------

ConfigFile ConfigFile::parse(std::string_view text, std::vector<ConfigIssue>* issues) {
    ConfigFile f;
    std::string section;
    // Takes the section by reference, so each issue carries the section that is current when it is
    // reported.
    auto report = [&](int line, ConfigIssue::Kind kind, std::string key, std::string msg) {
        if (issues) issues->push_back({line, kind, section, std::move(key), std::move(msg)});
    };

    // Editors on some systems open a UTF-8 file with a byte-order mark.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    int line_no = 0;
    size_t pos = 0;
    // The bound is inclusive so that a last line without a newline is still read: nl becomes the
    // text's size and pos ends one past it, which stops the loop.
    while (pos <= text.size()) {
        size_t nl = text.find('\n', pos);
        if (nl == std::string_view::npos) nl = text.size();
        std::string_view line = trim(text.substr(pos, nl - pos));
        pos = nl + 1;
        ++line_no;
        // Comments count only at the start of a line. In "a = 1 ; x" the value is "1 ; x", which
        // no type accepts, so it is kept as Raw.
        if (line.empty() || line[0] == ';' || line[0] == '#') continue;

        if (line[0] == '[') {
            std::optional<std::string> name;
            if (line.size() > 1 && line[1] == '"') {
                // Nothing but ']' may follow the quoted name; otherwise the header is read again
                // below as a plain one, quotes included.
                if (auto q = unquote(line.substr(1)); q && trim(line.substr(1 + q->second)) == "]")
                    name = std::move(q->first);
            }
            bool cut_off = false;
            if (!name && line.size() >= 2 && line.back() == ']') name = std::string(trim(line.substr(1, line.size() - 2)));
            if (!name) {
                // Keep the section, so that its keys do not land in the previous one.
                name = std::string(trim(line.substr(1)));
                cut_off = true;
            }
            section = *name;
            // Adding it at once keeps a section that has no entries. A header seen before selects
            // the existing section, so its entries are merged.
            f.add_section(section);
            if (cut_off) report(line_no, ConfigIssue::Kind::Repaired, "", "section header without a closing ']'");
            continue;
        }

        std::string key;
        std::string_view value;
        bool have = false;
        if (line[0] == '"') {
            if (auto q = unquote(line)) {
                auto rest = trim(line.substr(q->second));
                if (!rest.empty() && rest[0] == '=') {
                    key = std::move(q->first);
                    value = trim(rest.substr(1));
                    have = true;
                }
            }
        }
        // Also reached by a line that starts with a quote but has no well-formed quoted key. Its
        // key is then the plain text before the first '=', quote included.
        if (!have) {
            size_t eq = line.find('=');
            if (eq == std::string_view::npos) {
                report(line_no, ConfigIssue::Kind::Dropped, "", "line is neither a section nor a 'key = value' entry");
                continue;
            }
            key = std::string(trim(line.substr(0, eq)));
            if (key.empty()) {
                report(line_no, ConfigIssue::Kind::Dropped, "", "entry without a key");
                continue;
            }
            value = trim(line.substr(eq + 1));
        }
        if (auto v = ConfigValue::parse(value)) {
            // A repeated key takes the later value but keeps the place of the first.
            f.set(section, key, std::move(*v));
        } else {
            report(line_no, ConfigIssue::Kind::RawValue, key, "unreadable value '" + std::string(value) + "'");
            // An empty value, as in "key =", ends up here too. Raw text is not None, so set stores
            // it and does not erase the key.
            f.set(section, key, ConfigValue::raw(std::string(value)));
        }
    }
    return f;
}

std::string ConfigFile::to_text() const {
    std::string out;
    out.reserve(entry_count() * 32);
    for (size_t i = 0; i < sections_.size(); ++i) {
        const Section& s = sections_[i];
        // Keys before any header belong to the unnamed section; anywhere but
        // first it needs an explicit "[]".
        if (!(i == 0 && s.name.empty() && !s.entries.empty())) {
            if (!out.empty()) out += '\n';
            out += '[';
            // An empty name is tested first because section_needs_quotes would ask for quotes
            // around it, while "[]" already reads back as the empty name.
            out += s.name.empty() || !section_needs_quotes(s.name) ? s.name : quote(s.name);
            out += "]\n";
        }
        for (auto& [key, value] : s.entries) {
            out += key_needs_quotes(key) ? quote(key) : key;
            out += " = ";
            out += value.to_text();
            out += '\n';
        }
    }
    return out;
}

ConfigFile::Section* ConfigFile::find(std::string_view section) {
    auto it = index_.find(section);
    return it == index_.end() ? nullptr : &sections_[it->second];
}

const ConfigFile::Section* ConfigFile::find(std::string_view section) const {
    auto it = index_.find(section);
    return it == index_.end() ? nullptr : &sections_[it->second];
}

// Finds the section or appends it. The reference holds only until another section is added, since
// the vector may then move its contents.
ConfigFile::Section& ConfigFile::section_for(std::string_view section) {
    if (Section* s = find(section)) return *s;
    // The size before the push is the position the new section is about to get.
    index_.emplace(std::string(section), sections_.size());
    sections_.push_back(Section{std::string(section), {}, {}});
    return sections_.back();
}

void ConfigFile::add_section(std::string_view section) { section_for(section); }

// The pointer leads into the entry list, so a later set or erase in the file may leave it
// dangling.
const ConfigValue* ConfigFile::get(std::string_view section, std::string_view key) const {
    const Section* s = find(section);
    if (!s) return nullptr;
    auto it = s->index.find(key);
    return it == s->index.end() ? nullptr : &s->entries[it->second].second;
}

void ConfigFile::set(std::string_view section, std::string_view key, ConfigValue value) {
    // Checked before section_for, so setting None in an unknown section does not create that
    // section.
    if (value.is_none()) {
        erase(section, key);
        return;
    }
    Section& s = section_for(section);
    auto it = s.index.find(key);
    if (it != s.index.end()) {
        s.entries[it->second].second = std::move(value);
        return;
    }
    s.index.emplace(std::string(key), s.entries.size());
    s.entries.emplace_back(std::string(key), std::move(value));
}

// The section stays even when its last entry goes, and is still written as a header.
void ConfigFile::erase(std::string_view section, std::string_view key) {
    Section* s = find(section);
    if (!s) return;
    auto it = s->index.find(key);
    if (it == s->index.end()) return;
    s->entries.erase(s->entries.begin() + static_cast<std::ptrdiff_t>(it->second));
    // Every entry behind the removed one has moved down by one: after erasing position 1 of three,
    // the old 2 is now 1. The index is therefore rebuilt from the list.
    s->index.clear();
    for (size_t i = 0; i < s->entries.size(); ++i) s->index.emplace(s->entries[i].first, i);
}

std::vector<std::string> ConfigFile::sections() const {
    std::vector<std::string> out;
    for (auto& s : sections_) out.push_back(s.name);
    return out;
}

std::vector<std::string> ConfigFile::keys(std::string_view section) const {
    std::vector<std::string> out;
    if (const Section* s = find(section))
        for (auto& [k, _] : s->entries) out.push_back(k);
    return out;
}

size_t ConfigFile::entry_count() const {
    size_t n = 0;
    for (auto& s : sections_) n += s.entries.size();
    return n;
}

bool ConfigFile::operator==(const ConfigFile& o) const {
    if (sections_.size() != o.sections_.size()) return false;
    for (size_t i = 0; i < sections_.size(); ++i) {
        // The indexes are left out because they follow entirely from the names and their order.
        if (sections_[i].name != o.sections_[i].name || sections_[i].entries != o.sections_[i].entries) return false;
    }
    return true;
}

// --- files -------------------------------------------------------------------------

ReadStatus read_file(const std::filesystem::path& path, std::string& out, std::string* error) {
    out.clear();
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // A missing file or folder is an ordinary answer, so `error` is left untouched in this
        // case.
        if (errno == ENOENT || errno == ENOTDIR) return ReadStatus::Missing;
        if (error) *error = errno_text();
        return ReadStatus::Failed;
    }
    char buf[16384];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        // A signal broke the call off before any data came; reading simply goes on.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            if (error) *error = errno_text();
            ::close(fd);
            // Drops the part read so far, so a caller never takes half a file for the whole.
            out.clear();
            return ReadStatus::Failed;
        }
        if (n == 0) break;
        out.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return ReadStatus::Ok;
}

// The file a path stands for: a symbolic link is followed to its target (which
// may not exist yet), so that replacing the file keeps the user's link.
static std::optional<std::filesystem::path> link_target(std::filesystem::path path) {
    namespace fs = std::filesystem;
    // The limit ends a circle of links, which would otherwise be followed forever.
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(path, ec))) return path;
        fs::path to = fs::read_symlink(path, ec);
        if (ec) return std::nullopt;
        // A relative target counts from the link's own folder, not from the working folder: conf/a
        // pointing to b/c gives conf/b/c.
        path = to.is_absolute() ? to : path.parent_path() / to;
    }
    return std::nullopt;
}

bool write_file_atomic(const std::filesystem::path& link, std::string_view data, std::string* error,
                       std::optional<size_t> crash_after) {
    auto target = link_target(link);
    if (!target) {
        if (error) *error = "cannot follow the link " + link.string() + ": " + std::strerror(ELOOP);
        return false;
    }
    const std::filesystem::path& path = *target;
    // The temporary file lies in the target's folder because rename can replace a file in one step
    // only within one file system.
    std::filesystem::path tmp = path;
    tmp += ".tmp";
    auto fail = [&](const std::string& what, bool remove_tmp) {
        if (error) *error = what;
        if (remove_tmp) ::unlink(tmp.c_str());
        return false;
    };

    // O_TRUNC empties a temporary file left behind by an earlier interrupted write.
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return fail("cannot create " + tmp.string() + ": " + errno_text(), false);

    // With 10 bytes of data, a `crash_after` of 4 stops after 4 bytes, 10 stops before the flush
    // and 11 stops just before the rename. Higher values have no effect.
    size_t limit = crash_after ? std::min(*crash_after, data.size()) : data.size();
    size_t done = 0;
    while (done < limit) {
        ssize_t n = ::write(fd, data.data() + done, limit - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // The text is taken before close, which may overwrite errno.
            std::string why = errno_text();
            ::close(fd);
            return fail("cannot write " + tmp.string() + ": " + why, true);
        }
        // write may take fewer bytes than asked, so the loop carries on from where it stopped.
        done += static_cast<size_t>(n);
    }
    if (crash_after && *crash_after <= data.size()) {
        ::close(fd);
        return fail("write interrupted", false);
    }
    // The data must be on the disk before the rename; otherwise a power loss could leave the new
    // name on an empty or partial file.
    if (::fsync(fd) != 0) {
        std::string why = errno_text();
        ::close(fd);
        return fail("cannot flush " + tmp.string() + ": " + why, true);
    }
    if (::close(fd) != 0) return fail("cannot close " + tmp.string() + ": " + errno_text(), true);
    if (crash_after && *crash_after == data.size() + 1) return fail("write interrupted before the rename", false);

    if (::rename(tmp.c_str(), path.c_str()) != 0)
        return fail("cannot replace " + path.string() + ": " + errno_text(), true);
    // The rename itself lasts only once the folder is on the disk too.
    std::filesystem::path dir = path.parent_path();
    // A bare file name has no parent path, and its folder is the working folder.
    if (dir.empty()) dir = ".";
    // The new file is already in place by now, so a failure to open or flush the folder does not
    // change the result.
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

}  // namespace eng
