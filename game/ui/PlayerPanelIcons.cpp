/*
 * Draws the small icons for items, buffs and mutations, along with the hover box that explains
 * them. Each icon takes its picture from its key, while stack counts and hint texts are set by
 * separate calls and kept as strings for drawing. The item and mutation icons look up their record
 * again when drawn to pick the edge colour by tier. Hint texts put the title before a line break,
 * the form the hover box splits again.
 */
#include "game/ui/PlayerPanelIcons.h"

#include <algorithm>
#include <cmath>

#include "engine/render/TextMetrics.h"
#include "game/GameVariables.h"
#include "game/catalogues/ItemPictures.h"
#include "game/characters/StatusIcons.h"
#include "game/ui/PlayerPanelMutations.h"
#include "game/ui/widgets/Theme.h"

namespace vethrim {

using eng::Color;
using eng::PlaceholderShape;
using eng::Rect2;
using eng::Vec2;

namespace {

// Tiers outside 0 to 2 take the nearest colour instead of reading past the array.
Color tier_edge(int tier) {
    static const Color edges[] = {Color::from_hex("#e8e8e8"), Color::from_hex("#5fd35f"), Color::from_hex("#ff5a4a")};
    return edges[std::clamp(tier, 0, 2)];
}

const Color kAzulEdge = Color::from_hex("#3aa0ff");

// Anchored to the lower right corner: the text ends 3 pixels from the right edge, and size 20
// starts 23 pixels above the bottom.
void draw_stack_text(eng::DrawList& out, const Rect2& r, const std::string& text, float size, int z) {
    if (text.empty()) return;
    eng::TextCmd t;
    t.text = text;
    t.pos = {r.right() - 3, r.bottom() - size * 1.15f};
    t.size = size;
    t.align = eng::Align::Right;
    t.color = ui::kText;
    t.shadow = {0, 0, 0, 0.95f};
    out.add(t, z, eng::Space::Screen);
}

}  // namespace

// Works on UTF-8 bytes and raises ASCII and two-byte Cyrillic letters; other characters pass
// through unchanged. Replacements keep the byte count, so the reserved size is exact.
std::string upper_text(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c >= 'a' && c <= 'z') {
            out += char(c - 32);
        } else if ((c == 0xD0 || c == 0xD1) && i + 1 < text.size()) {
            auto d = static_cast<unsigned char>(text[i + 1]);
            // Both bytes of the pair are consumed here, so the second is not looked at again as a
            // character of its own.
            ++i;
            if (c == 0xD0 && d >= 0xB0 && d <= 0xBF) {  // а..п
                out += char(0xD0);
                // For example D0 B0 becomes D0 90.
                out += char(d - 0x20);
            } else if (c == 0xD1 && d >= 0x80 && d <= 0x8F) {  // р..я
                out += char(0xD0);
                // The capitals of this range sit under the other lead byte: D1 80 becomes D0 A0.
                out += char(d + 0x20);
            } else if (c == 0xD1 && d >= 0x90 && d <= 0x9F) {  // ѐ..џ, ё among them
                out += char(0xD0);
                // For ё, D1 91 becomes D0 81.
                out += char(d - 0x10);
            } else {
                out += char(c);
                out += char(d);
            }
        } else {
            out += char(c);
        }
    }
    return out;
}

std::string stack_text(int count) { return count > 1 ? "x" + std::to_string(count) : std::string(); }

eng::SpriteCmd buff_sprite(const std::string& key) {
    const auto& table = buffspath();
    // A key missing from the table keeps index 0 and so shares the first entry's hue variation.
    int index = 0;
    for (size_t i = 0; i < table.size(); ++i)
        if (key == table[i].key) index = int(i);
    std::string path = buff_icon(key);
    bool bad = is_debuff(key);
    // Debuffs stay within 0.06 of hue 0, which is red, while the other buffs are spread by their
    // index.
    float hue = bad ? 0.0f + 0.06f * std::sin(float(index)) : spread_hue(index, 0.12f);
    return picture_placeholder(path, index, hue, path.empty() ? 0.0f : 0.6f);
}

eng::SpriteCmd mutation_sprite(const std::string& key) {
    const auto& gv = game_variables();
    // The index is the key's position in the list and varies the hue; an unknown key ends up with
    // the list's size.
    int index = 0;
    for (auto& [k, rec] : gv.mutationlist) {
        if (k == key) break;
        ++index;
    }
    const MutationRecord* r = gv.mutation(key);
    // Mutations strengthen the mobs: the cold and sickly side of the palette.
    float hue = 0.72f + 0.1f * std::sin(float(index) * 2.3f) + (r ? 0.08f * float(r->tier) : 0.0f);
    return picture_placeholder(r ? r->icon : std::string(), index, hue, r ? 0.55f : 0.0f);
}

// Decides both the hue of the placeholder and the red or green edge, so a harmful buff missing
// from this list is drawn as a helpful one.
bool is_debuff(const std::string& key) {
    static const char* const kDebuffs[] = {"bleed",  "burning",  "azulsickness", "diseaseddebuff", "diseasedelite",
                                           "poison", "crippled", "freeze",       "ectoplasm",      "brokenarmoredelite"};
    return std::any_of(std::begin(kDebuffs), std::end(kDebuffs), [&](const char* k) { return key == k; });
}

void draw_hover_box(eng::DrawList& out, Vec2 at, const std::string& text, bool above) {
    if (text.empty()) return;
    constexpr float kWidth = 460, kPad = 14, kTitle = 24, kBody = 21, kWrap = kWidth - 2 * kPad;
    // Without a line break the whole text becomes the title and the body stays empty.
    auto cut = text.find('\n');
    std::string title = text.substr(0, cut);
    std::string body = cut == std::string::npos ? std::string() : text.substr(cut + 1);
    const auto& metrics = eng::text_metrics();
    float titleh = metrics.measure(title, kTitle, kWrap).y;
    float bodyh = body.empty() ? 0 : metrics.measure(body, kBody, kWrap).y;
    // The 6 is the gap between title and body and must match the step added to the text position
    // below.
    float h = kPad * 2 + titleh + (body.empty() ? 0 : 6 + bodyh);
    Rect2 box = above ? Rect2{at.x - kWidth + 24, at.y - h - 24, kWidth, h} : Rect2{at.x - kWidth, at.y + 12, kWidth, h};
    // Keeps the box 8 pixels inside the 1920 by 1080 screen: with the pointer at x 100 the left
    // edge would be at -360 and moves to 8.
    box.pos.x = std::clamp(box.pos.x, 8.0f, 1920 - kWidth - 8);
    box.pos.y = std::clamp(box.pos.y, 8.0f, 1080 - h - 8);
    // Above every menu: the pause menu dims the stage, not what the pointer asks about.
    const int z = kHoverZ;
    out.add(eng::RectCmd{box, {0.03f, 0.035f, 0.06f, 0.94f}}, z, eng::Space::Screen);
    out.add(eng::RectCmd{box, ui::kPanelEdge, false, 2}, z, eng::Space::Screen);
    eng::TextCmd t;
    t.text = title;
    t.pos = {box.left() + kPad, box.top() + kPad};
    t.size = kTitle;
    t.color = ui::kGold;
    t.shadow = ui::kShadow;
    t.wrap_width = kWrap;
    out.add(t, z + 1, eng::Space::Screen);
    if (body.empty()) return;
    // Reuses the title's command, so position, shadow and wrap width carry over and just the
    // differences are set.
    t.text = body;
    t.pos.y += titleh + 6;
    t.size = kBody;
    t.color = ui::kText;
    out.add(t, z + 1, eng::Space::Screen);
}

// --- item icon ---------------------------------------------------------------------------------

ItemIcon::ItemIcon(const std::string& key, bool isazul)
    : ui::Widget("ItemIcon", {}, {56, 56}), itemnumber(key), azul(isazul) {
    sprite = azul ? azul_item_sprite(key) : item_sprite(key);
}

// Reads the azul and unlock flags as they are now, so it must run again after either changes. A
// key without a record clears the text.
void ItemIcon::Set_Hint() {
    const auto& gv = game_variables();
    std::string text;
    if (azul) {
        if (const AzulItemRecord* r = gv.azul_item(itemnumber)) text = upper_text(r->name) + "\n" + upper_text(r->description);
    } else if (const ItemRecord* r = gv.item(itemnumber)) {
        text = upper_text(r->name) + "\n" + upper_text(r->description);
    }
    if (unlock)
        hint = text;
    else
        Tooltip = text;
}

void ItemIcon::_draw(eng::DrawList& out) {
    Rect2 r = rect();
    // Azul items have their own edge colour and skip the lookup; an item without a record is drawn
    // as tier 0.
    const ItemRecord* rec = azul ? nullptr : game_variables().item(itemnumber);
    Color edge = azul ? kAzulEdge : tier_edge(rec ? rec->tier : 0);
    out.add(eng::RectCmd{r, {0.04f, 0.045f, 0.07f, 0.82f}}, kPanelZ, eng::Space::Screen);
    out.add(eng::RectCmd{r, edge.with_alpha(0.85f), false, 2}, kPanelZ + 1, eng::Space::Screen);
    eng::SpriteCmd s = sprite;
    s.pos = r.center();
    s.size = r.size * 0.72f;
    out.add(s, kPanelZ + 2, eng::Space::Screen);
    if (labelvisible) draw_stack_text(out, r, label, 20, kPanelZ + 3);
}

// --- buff icon -------------------------------------------------------------------------------------

BuffIcon::BuffIcon(const std::string& key) : ui::Widget("BuffIcon", {}, {44, 44}), buffkey(key) {
    picture = buff_sprite(key);
}

// The enabletext flag is read here and not while drawing, so changing it takes effect with the
// next call.
void BuffIcon::Set_Stack(int stack) { Label = stack > 1 && enabletext ? "x" + std::to_string(stack) : std::string(); }

void BuffIcon::_draw(eng::DrawList& out) {
    Rect2 r = rect();
    Color edge = is_debuff(buffkey) ? Color(0.92f, 0.25f, 0.22f) : Color(0.45f, 0.85f, 0.45f);
    out.add(eng::RectCmd{r, {0.04f, 0.045f, 0.07f, 0.8f}}, kPanelZ, eng::Space::Screen);
    out.add(eng::RectCmd{r, edge, false, 2}, kPanelZ + 1, eng::Space::Screen);
    eng::SpriteCmd s = picture;
    s.pos = r.center();
    s.size = r.size * 0.7f;
    out.add(s, kPanelZ + 2, eng::Space::Screen);
    draw_stack_text(out, r, Label, 18, kPanelZ + 3);
}

// --- mutation icon -----------------------------------------------------------------------------------

MutationIcon::MutationIcon() : ui::Widget("MutationIcon", {}, {48, 48}) {}

// The key must be stored first, because the hint and the label are looked up by it. Update_Label
// comes last since it may retire the icon.
void MutationIcon::Set_Sprite(const std::string& key) {
    mutationkey = key;
    picture = mutation_sprite(key);
    Set_Hint();
    Update_Label();
}

// With no stacks left, the icon takes its key out of the run's mutation order, leaves its row if
// it has one, and queues itself for deletion.
void MutationIcon::Update_Label() {
    int stacks = game_variables().mutation_count(mutationkey);
    if (stacks <= 0) {
        auto& order = game_variables().mutationorder;
        std::erase(order, mutationkey);
        if (MutationRow* row = parent.get()) row->Remove_Icon(this);
        queue_free();
        return;
    }
    labelvisible = stacks > 1;
    Label = stack_text(stacks);
}

// The key stands in as title when the record is absent or has no name.
void MutationIcon::Set_Hint() {
    const MutationRecord* r = game_variables().mutation(mutationkey);
    // The translated name heads the text: the key is the game's own word, not the player's.
    std::string title = r && !r->name.empty() ? r->name : mutationkey;
    Tooltip = title + "\n" + (r ? r->description : std::string());
}

void MutationIcon::_draw(eng::DrawList& out) {
    // A retired icon still exists until the deletion is carried out, and its label was not
    // updated, so drawing it would show an outdated count.
    if (is_queued_for_deletion()) return;
    Rect2 r = rect();
    const MutationRecord* rec = game_variables().mutation(mutationkey);
    static const Color kTierEdge[] = {{0.62f, 0.55f, 0.80f}, {0.75f, 0.45f, 0.95f}, {0.95f, 0.35f, 0.75f}};
    Color edge = kTierEdge[std::clamp(rec ? rec->tier : 0, 0, 2)];
    out.add(eng::RectCmd{r, {0.05f, 0.03f, 0.08f, 0.82f}}, kPanelZ, eng::Space::Screen);
    out.add(eng::RectCmd{r, edge, false, 2}, kPanelZ + 1, eng::Space::Screen);
    eng::SpriteCmd s = picture;
    s.pos = r.center();
    s.size = r.size * 0.7f;
    out.add(s, kPanelZ + 2, eng::Space::Screen);
    if (labelvisible) draw_stack_text(out, r, Label, 18, kPanelZ + 3);
}

}  // namespace vethrim
