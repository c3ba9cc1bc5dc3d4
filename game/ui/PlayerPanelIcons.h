// The small icons of the in-run overlay: a held item or Azul item with its
// stack text, a buff or debuff on the hero, a world mutation of the HUD's row;
// and the look they share (placeholder pictures, the hover box).
#pragma once
#include <string>

#include "engine/core/Handle.h"
#include "engine/render/DrawList.h"
#include "game/catalogues/ItemPictures.h"
#include "game/ui/widgets/Widget.h"

namespace vethrim {

class MutationRow;

// The overlay sits over the stage and its HUD texts, under the menus and the fades.
inline constexpr int kPanelZ = 110;
inline constexpr int kHoverZ = 700;  // hover texts, over the menus

// Upper case of a UTF-8 text: Latin and Cyrillic letters, so both locales read alike.
std::string upper_text(const std::string& text);

// Pictures by key (the items' own in game/catalogues/ItemPictures.h).
eng::SpriteCmd buff_sprite(const std::string& key);
eng::SpriteCmd mutation_sprite(const std::string& key);
// Whether a buff key hurts the hero (drawn with a red rim).
bool is_debuff(const std::string& key);

// "x3" for a stack above 1, else nothing.
std::string stack_text(int count);

// A hover text of a title line and the lines under it, kept on the screen: it
// opens above and left of `at`, or below it for icons at the top of the screen.
void draw_hover_box(eng::DrawList& out, eng::Vec2 at, const std::string& text, bool above = true);

// A held item (or, with `azul`, an Azul item). Its hover text is set once it is in place.
class ItemIcon : public ui::Widget {
public:
    ItemIcon(const std::string& key, bool azul = false);

    eng::SpriteCmd sprite;
    std::string label;         // stack text
    bool labelvisible = false; // hidden when the icon is created
    bool unlock = false;       // true in the end-of-run list of new unlocks
    std::string itemnumber;    // the item key shown
    bool azul = false;
    std::string Tooltip;       // own hover text (unlock false)
    std::string hint;          // the standard hover hint (unlock true)
    int shown = 0;             // the stack count the icon stands for

    void Set_Hint();
    const std::string& hover_text() const { return unlock ? hint : Tooltip; }

    void _draw(eng::DrawList& out) override;
};

// A buff or debuff on the hero, with its stack text.
class BuffIcon : public ui::Widget {
public:
    explicit BuffIcon(const std::string& key);

    std::string buffkey;
    eng::SpriteCmd picture;
    std::string Label;
    bool enabletext = true;

    void Set_Stack(int stack);
    void _draw(eng::DrawList& out) override;
};

// A world mutation in the HUD's row: its picture, stack text and hover text.
class MutationIcon : public ui::Widget {
public:
    MutationIcon();

    std::string mutationkey;
    eng::SpriteCmd picture;
    std::string Label;
    bool labelvisible = false;
    std::string Tooltip;
    // The row that lists the icon (also its tree parent).
    eng::Handle<MutationRow> parent;

    void Set_Sprite(const std::string& key);
    // Re-reads the stacks; at 0 the icon leaves the row and the mutation order.
    void Update_Label();
    void Set_Hint();

    void _draw(eng::DrawList& out) override;
};

}  // namespace vethrim
