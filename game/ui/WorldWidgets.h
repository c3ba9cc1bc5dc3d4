// The widgets that float in the world over the mobs: a health bar with the
// mob's buff and debuff icons, shown only while the mob is hurt or affected.
#pragma once
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/render/DrawList.h"

namespace vethrim {

class Character;

// A buff or debuff on a mob, with its stack text.
class MobBuff : public eng::Node {
public:
    explicit MobBuff(const std::string& key);
    std::string buffkey;
    eng::SpriteCmd picture;
    std::string Label;
    bool enabletext = true;
    void Set_Stack(int stack);
    void _draw(eng::DrawList& out) override;
    static constexpr float kSize = 22, kGap = 3;
};

// Lives under the mob's controller, which feeds it the mob's `statusbar` and
// `buffUI` events by name; the mob's death ends it for good.
class MobHealthBar : public eng::Node {
public:
    MobHealthBar();

    // The gauge `HealthBar`.
    double max_value = 100, value = 100;
    eng::Node* Buffs = nullptr;
    struct Buff {
        eng::Handle<MobBuff> icon;
        int stack = 0;
    };
    std::map<std::string, Buff> buffs;
    bool disable = false;

    void Update_Status_HUD(double maxhealth, double health);
    void Buff_Handler(const std::string& key, int stack);
    void Disable_Health_Bar();
    MobBuff* buff_icon(const std::string& key) const;

    bool call(const std::string& method, const nlohmann::json& args) override;
    void _ready() override;
    void _draw(eng::DrawList& out) override;

    static constexpr float kWidth = 72, kHeight = 9;

private:
    void visibility_check();
    void layout_buffs();
    Character* mob() const;
};

// Gives every mob among `world`'s children that lacks one its health bar
// (bosses have the HUD's bar instead). Answers how many it gave.
int Attach_Mob_Health_Bars(eng::Node& world);

}  // namespace vethrim
