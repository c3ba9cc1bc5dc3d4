/*
 * Turns grant strings into changes to the game variables in two passes. parse_grant checks each
 * string against the known elite types, items, mutations and Azul items and only fills a Grant;
 * apply_grants writes them once all have parsed. The elite type is kept apart in a static string,
 * which make_dev_elite reads for each character it is given.
 */
#include "game/DevGrants.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "game/GameVariables.h"
#include "game/characters/Character.h"
#include "game/characters/Elite.h"

namespace vethrim {

namespace {

// Also the upper limit for an Azul tier, as the count is checked before the kind of key is known.
constexpr int kMostStacks = 9999;

struct Grant {
    std::string key;
    int count = 1;
    bool mutation = false;
    bool elite = false;
    bool azul = false;  // an Azul relic; the count is its tier, 0 empties the slot
};

bool parse_grant(const std::string& text, Grant& out, std::string& error) {
    const auto& gv = game_variables();
    // Tested before the split at the colon, which would otherwise read "elite:armored" as the key
    // "elite" with a bad count.
    if (text.rfind("elite:", 0) == 0) {
        out.key = text.substr(6);
        out.elite = true;
        if (gv.elite_type(out.key)) return true;
        error = "unknown elite type \"" + out.key +
                "\" for --grant elite:TYPE (commander, diseased, erupting, armored, azulborne)";
        return false;
    }
    // "whetstone:5" gives the key "whetstone" and count 5. Without a colon, substr takes the whole
    // text and the count stays 1.
    auto colon = text.rfind(':');
    out.key = text.substr(0, colon);
    if (colon != std::string::npos) {
        std::string number = text.substr(colon + 1);
        auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), out.count);
        // The number must be used up to its end, so "5x" is refused; "-1" parses but fails the
        // range test, and a number too big for an int sets ec.
        if (number.empty() || ec != std::errc() || end != number.data() + number.size() || out.count < 0 ||
            out.count > kMostStacks) {
            error = "bad count \"" + number + "\" in --grant " + text + " (a whole number from 0 to " +
                    std::to_string(kMostStacks) + ")";
            return false;
        }
    }
    // The order decides for a key found in more than one table: item, then mutation, then Azul
    // item.
    if (gv.item(out.key)) return true;
    if (gv.mutation(out.key)) {
        out.mutation = true;
        return true;
    }
    if (gv.azul_item(out.key)) {
        out.azul = true;
        return true;
    }
    error = "unknown item or mutation \"" + out.key +
            "\" for --grant, nor an Azul item (keys such as whetstone, lamp_root, hasten, Brass_Crown)";
    return false;
}

// A key already listed keeps its place when its count changes; only a new one goes to the end.
void keep_in_order(std::vector<std::string>& order, const std::string& key, bool held) {
    auto at = std::find(order.begin(), order.end(), key);
    if (held && at == order.end()) order.push_back(key);
    if (!held && at != order.end()) order.erase(at);
}

std::string& dev_elite_type() {
    static std::string type;
    return type;
}

}  // namespace

bool apply_grants(const std::vector<std::string>& grants, std::string& error) {
    std::vector<Grant> parsed(grants.size());
    for (size_t i = 0; i < grants.size(); ++i)
        if (!parse_grant(grants[i], parsed[i], error)) return false;
    auto& gv = game_variables();
    // Held items and shown mutations keep the order a run would give them, so
    // the stage's panel and mutation row rebuild from the lists as after a pick-up or a draw.
    dev_elite_type().clear();
    // Applied in the order given, so the last grant for a key wins: "whetstone:3" then
    // "whetstone:0" leaves none. The same holds for the single Azul slot and the elite type.
    for (auto& g : parsed) {
        if (g.elite) {
            dev_elite_type() = g.key;
            continue;
        }
        if (g.azul) {
            gv.player1azulitem = g.count > 0 ? std::optional<std::string>(g.key) : std::nullopt;
            gv.player1azultier = g.count;
        } else if (g.mutation) {
            gv.set_mutation_count(g.key, g.count);
            keep_in_order(gv.mutationorder, g.key, g.count > 0);
        } else {
            gv.set_item_count(g.key, g.count);
            keep_in_order(gv.itemorder, g.key, g.count > 0);
        }
    }
    return true;
}

void make_dev_elite(Character& c) {
    // An empty type means no elite was granted, and the character stays as it is.
    if (!dev_elite_type().empty()) apply_elite(c, dev_elite_type());
}

}  // namespace vethrim
