// The hero's own part of the in-run overlay: the health globe, the Azul item
// slot, the held items with their stacks, the four skill slots with cooldown
// and charges, the experience bar with the level, and the buffs on the hero.
// One per stage, rebuilt from the run state; it only displays.
#pragma once
#include <array>
#include <map>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Signal.h"
#include "engine/core/Timer.h"
#include "game/ui/PlayerPanelIcons.h"
#include "game/ui/widgets/Label.h"
#include "game/ui/widgets/Picture.h"
#include "game/ui/widgets/Widget.h"

namespace vethrim {

class PlayerController;
class WorldMaster;

// A fill gauge: a globe filling from the bottom, a bar filling from the left,
// or a shade laid over an icon from the top (a cooldown).
class PanelGauge : public ui::Widget {
public:
    enum class Style { Globe, Bar, Cover };
    PanelGauge(std::string name, Style style, eng::Vec2 pos, eng::Vec2 size);

    Style style;
    double min_value = 0, max_value = 100, value = 0;
    eng::Color fill, back, edge;
    double ratio() const;

    void _draw(eng::DrawList& out) override;
};

// One of the four skill slots: the skill's icon, the cooldown shade over it,
// the display timer that mirrors the hero's cooldown, the countdown and the charges.
class SkillSlot : public ui::Widget {
public:
    SkillSlot(std::string name, const std::string& timername, std::string action, eng::Vec2 pos);

    eng::SpriteCmd icon;
    PanelGauge* UseBar = nullptr;
    eng::Timer* timer = nullptr;
    ui::Label* Time = nullptr;
    ui::Label* Uses = nullptr;
    std::string action;  // the input action, for the key hint
    std::string keyhint;

    bool running() const { return !timer->is_stopped(); }
    void _draw(eng::DrawList& out) override;

    static constexpr float kSize = 100;
};

class PlayerPanel : public ui::Widget {
public:
    PlayerPanel();
    ~PlayerPanel() override;

    bool itemrebuild = true;
    bool do_lock = false;
    struct Buff {
        eng::Handle<BuffIcon> icon;
        int stack = 0;
    };
    std::map<std::string, Buff> buffs;

    // --- parts ---------------------------------------------------------------------------
    PanelGauge* HealthGlobe = nullptr;
    ui::Label* HealthNumber = nullptr;
    ui::Widget* AzulBorder = nullptr;
    ui::Picture* AzulItem = nullptr;
    ui::Label* AzulTierLabel = nullptr;
    std::string Tooltip;  // the Azul slot's hover text
    ui::Widget* ITEMS = nullptr;
    SkillSlot *BasicAttack = nullptr, *Skill_1 = nullptr, *Skill_2 = nullptr, *Skill_3 = nullptr;
    std::array<SkillSlot*, 4> slots{};
    PanelGauge* ExperienceBar = nullptr;
    ui::Label* ExperienceLabel = nullptr;
    ui::Label* ExperienceNumbers = nullptr;
    ui::Widget* Buffs = nullptr;

    // Title and text of an item just taken, for the HUD's queued popup.
    eng::Signal<const std::string&, const std::string&> itemdescription;

    // --- operations ---------------------------------------------------------------------------
    void Update_Status_HUD(double maxhealth, double health);
    void Update_Experience_Bar();
    void Update_Item_List(const std::string& key);
    void Remove_Item(const std::string& key);
    void Rebuild_Item_List();
    void Buff_Handler(const std::string& key, int stack);
    void Set_Skill_Icons();
    void Update_Cooldowns(double basicattack, double skill1, double skill2, double skill3);
    void Update_Skill_Uses(int basicattack, int skill1, int skill2, int skill3);
    void Skill_Cooldown_Start(bool basicattack, bool skill1, bool skill2, bool skill3);
    void Reset_Cooldowns();
    void Set_Azul_Item_Sprite(bool showdesc);
    void Update_Azul_Tier();

    // A hero controller's panel events, wired when the controller is created.
    void Connect_Controller(PlayerController& controller);
    // Brings the item row and the Azul slot in line with the run state after a
    // pick-up or a trade the director announced, with the popups a pick-up shows.
    void Sync_With_Run();

    // The icon of an item key in the row, if any.
    ItemIcon* item_icon(const std::string& key) const;
    // Item keys in row order.
    std::vector<std::string> item_keys() const;
    BuffIcon* buff_icon(const std::string& key) const;
    // The hover text under the pointer this frame, empty when none.
    const std::string& hover_text() const { return hovertext_; }

    void _ready() override;
    void _process(double dt) override;
    void _draw(eng::DrawList& out) override;

    // Item grid: bottom right, filling rows upward.
    static constexpr int kItemsPerRow = 9;
    static constexpr float kItemIcon = 56, kItemGap = 6;
    static constexpr float kBuffIcon = 44, kBuffGap = 6;

private:
    void layout_items();
    void layout_buffs();
    void refresh_key_hints();
    void end_display(SkillSlot* slot);
    void show_time(SkillSlot* slot);
    WorldMaster* stage_root() const;
    std::string hovertext_;
    eng::Vec2 hoverat_;
    std::string shownazul_;  // the Azul item the slot shows, "" for none
};

}  // namespace vethrim
