// The boss altar: used once, it counts down, starts the stage's boss event,
// shows the charge, catches the souls of mobs dying meanwhile and, when the
// event is over, offers two reward items of which the hero takes one; taking
// it opens the portal. The Cathedral of Azul's altar is the same prop.
#pragma once
#include <string>

#include "engine/core/Signal.h"
#include "engine/core/Timer.h"
#include "engine/physics/Area.h"
#include "engine/render/Nodes2D.h"
#include "game/characters/SoundNode.h"

namespace vethrim {

class WorldMaster;

// A horizontal bar filled by value / max_value.
class AltarChargeBar : public eng::Node {
public:
    explicit AltarChargeBar(std::string name = "ChargeBar") : eng::Node(std::move(name)) {}
    double max_value = 60, value = 0;
    eng::Vec2 size{120, 10};
    eng::Color fill = eng::Color::from_hex("#b07cff"), back = eng::Color(0, 0, 0, 0.6f);
    void _draw(eng::DrawList& out) override;
};

class BossAltar : public eng::Node {
public:
    BossAltar();

    // --- parts -----------------------------------------------------------------------------
    eng::Sprite* Body = nullptr;
    eng::Area* InteractionArea = nullptr;
    eng::Label* Label = nullptr;
    eng::Label* ControllerLabel = nullptr;
    eng::Sprite* Gem = nullptr;
    eng::Light2D* GemLight = nullptr;
    eng::ParticleEmitter *ActiveParticles = nullptr, *ActiveParticlesSmall = nullptr, *IdleParticles = nullptr,
                         *GemParticle = nullptr, *BrazierFire = nullptr, *BrazierFire2 = nullptr;
    eng::Light2D *BrazierLight = nullptr, *BrazierLight2 = nullptr;
    AltarChargeBar* ChargeBar = nullptr;
    eng::Timer* StartEvent = nullptr;
    SoundNode *AltarStart = nullptr, *ItemPickup = nullptr;
    eng::Sprite *Item1 = nullptr, *Item2 = nullptr;
    eng::Area *Item1Area = nullptr, *Item2Area = nullptr;
    eng::Node* TextHelper = nullptr;
    eng::Label *Item1Label = nullptr, *Item2Label = nullptr, *Item1ControllerLabel = nullptr,
               *Item2ControllerLabel = nullptr;

    // --- fields ------------------------------------------------------------------------------
    bool interactable = false;
    bool open = false;
    bool controller = false;
    std::string usekey, usebutton;
    bool itemcollection = false;
    bool item1collect = false, item2collect = false;
    std::string item1key, item2key;
    double itemfloatamplitude = 10, item1floatamplitude = 10, item2floatamplitude = 10;
    double gemfloatamplitude = 10;
    static constexpr eng::Vec2 kItem1Rest{-76, -128}, kItem2Rest{76, -128};

    // A boss's soul arrived (true) or another mob's (false).
    eng::Signal<bool> soulcollected;

    void Activate_Altar();
    void Start_Boss_Event();
    void End_Boss_Event();
    void Update_Altar_Charge(double timeleft);
    void Collect_Soul(int boss);
    void Set_Item_1(int tier);
    void Set_Item_2(int tier);
    void Toggle_Item_Collection(bool toggle);
    std::string Item_Randomization(int rarity) const;
    void Spawn_Item();
    void Set_Use_Button();
    void Toggle(bool state);

    bool call(const std::string& method, const nlohmann::json& args) override;
    void _ready() override;
    void _process(double dt) override;
    void _physics_process(double dt) override;

private:
    void select_item(int which);
    void deselect_item(int which);
    void show_item(eng::Sprite* item, const std::string& key, double& fade);
    void set_effects(bool active);
    WorldMaster* world() const;
    double gemtime = 0, itemtime = 0, item1fade = -1, item2fade = -1;
    eng::Vec2 gemrest;
};

}  // namespace vethrim
