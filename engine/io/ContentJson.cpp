/*
 * Turns content text into a JSON document in three stages. parse_content_json scans the raw text
 * for nesting depth, lets the library parse it, then has check_bounds walk the result for numbers
 * out of range. The first stage that objects fills `error` and ends the call with nothing
 * returned.
 */
#include "engine/io/ContentJson.h"

#include <cmath>
#include <vector>

namespace eng {

namespace {

// JSON pointers reserve two characters, so key "a/b" under "/x" becomes "/x/a~1b". Going one
// character at a time keeps an escape from being escaped again.
std::string pointer_step(const std::string& at, const std::string& key) {
    std::string escaped;
    for (char c : key) escaped += c == '~' ? "~0" : c == '/' ? "~1" : std::string(1, c);
    return at + "/" + escaped;
}

// The first number out of range, or nothing.
std::optional<std::string> check_bounds(const nlohmann::json& root) {
    struct Visit {
        const nlohmann::json* value;
        std::string at;
    };
    // A stack popped from the back, so a later sibling is judged first: [2e9, 3e9] reports /1.
    std::vector<Visit> todo{{&root, ""}};
    while (!todo.empty()) {
        Visit v = std::move(todo.back());
        todo.pop_back();
        const auto& j = *v.value;
        if (j.is_object()) {
            for (auto it = j.begin(); it != j.end(); ++it) todo.push_back({&it.value(), pointer_step(v.at, it.key())});
        } else if (j.is_array()) {
            for (size_t i = 0; i < j.size(); ++i) todo.push_back({&j[i], v.at + "/" + std::to_string(i)});
        } else if (j.is_number()) {
            double x = j.get<double>();
            // How the number was written decides the bound: 3000000000 passes as a whole number,
            // 3e9 is a real and fails.
            double bound = j.is_number_float() ? kMaxContentReal : kMaxContentWhole;
            // Negated so that NaN would fail too.
            if (!(std::fabs(x) <= bound))
                return "field " + (v.at.empty() ? std::string("/") : v.at) + ": the number " + j.dump() + " is out of range";
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<nlohmann::json> parse_content_json(std::string_view text, std::string& error) {
    // Counted before parsing: the parser itself must not build a document too deep to take apart.
    int depth = 0;
    // Brackets inside strings don't nest, and an escaped quote doesn't end a string.
    bool in_string = false, escaped = false;
    for (char c : text) {
        if (in_string) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') in_string = false;
        } else if (c == '"') {
            in_string = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxContentDepth) {
                error = "nested deeper than " + std::to_string(kMaxContentDepth) + " levels";
                return std::nullopt;
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        error = "not valid JSON (" + describe_content_error(e) + ")";
        return std::nullopt;
    }
    if (auto fault = check_bounds(j)) {
        error = *fault;
        return std::nullopt;
    }
    return j;
}

std::string describe_content_error(const std::exception& e) {
    // "[json.exception.type_error.302] (/layers/0/name) type must be string, but is number"
    std::string what = e.what();
    if (what.rfind("[json.exception.", 0) == 0)
        if (auto end = what.find("] "); end != std::string::npos) what.erase(0, end + 2);
    // The path moves to the front: "field /layers/0/name: type must be string, but is number".
    if (what.size() > 1 && what.front() == '(')
        if (auto end = what.find(") "); end != std::string::npos)
            what = "field " + what.substr(1, end - 1) + ": " + what.substr(end + 2);
    return what;
}

}  // namespace eng
