// Effects controllers: a boss's own brain beside its mob controller. When the
// controller asks for an attack (`pickattack`) it picks one of the skills that
// are off cooldown and reach the target, or falls back; the Tortusk's chooses
// between its slam and its mud balls instead.
#pragma once
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/core/Timer.h"
#include "engine/render/Nodes2D.h"
#include "game/characters/mobs/FieldTable.h"
#include "game/characters/mobs/MobController.h"

namespace vethrim {

class BossEffects : public eng::Node, public DumpedPart {
public:
    enum class Fallback { Pass, Teleport };
    explicit BossEffects(std::string name = "BossEffects", double r1 = 2000, double r2 = 1000, double r3 = 100,
                         Fallback fallback = Fallback::Pass);

    double skill1range, skill2range, skill3range;
    bool skill1active = true, skill2active = true, skill3active = true;
    Fallback fallback;

    // [available, reach] of "skill1", "skill2", "skill3".
    struct Skill {
        bool available = true;
        double reach = 0;
    };
    Skill availableattack[3];
    eng::Timer* Skill1Cooldown = nullptr;
    eng::Timer* Skill2Cooldown = nullptr;
    eng::Timer* Skill3Cooldown = nullptr;

    MobController* controller() const { return controller_.get(); }
    void Pick_Attack();
    // The skill `n` (1 to 3) is out for `seconds`.
    void Skill_Cooldown(int n, double seconds);

    void configure(const nlohmann::json& data, std::vector<std::string>& problems);
    nlohmann::json to_json() const override;
    void _ready() override;

protected:
    eng::Timer* timer(int n) const { return n == 1 ? Skill1Cooldown : n == 2 ? Skill2Cooldown : Skill3Cooldown; }
    bool ranges_tunable_ = true;

private:
    eng::Handle<MobController> controller_;
};

class VethrimOneEffects : public BossEffects {
public:
    VethrimOneEffects() : BossEffects("VethrimOneEffects", 2000, 1000, 100, Fallback::Teleport) {}
    // The stage's meteorite waits hidden where the fight began, and starts its emissions.
    void _ready() override;
};

class WraithLordEffects : public BossEffects {
public:
    WraithLordEffects() : BossEffects("WraithLordEffects", 2000, 1000, 100, Fallback::Pass) {}
};

class HiveQueenEffects : public BossEffects {
public:
    HiveQueenEffects() : BossEffects("HiveQueenEffects", 1000, 1000, 200, Fallback::Pass) { ranges_tunable_ = false; }
};

// The Tortusk slams what stands in its reach and lobs mud at what does not.
class TortuskEffects : public eng::Node {
public:
    TortuskEffects();

    double throwoffset = 160;  // the mud leaves this far in front
    double slamoffset = 112;
    eng::Vec2 mudtarget;
    bool hastarget = false;

    eng::Node* SlamParticles = nullptr;
    eng::ParticleEmitter* SlamParticleRight = nullptr;
    eng::ParticleEmitter* SlamParticleleft = nullptr;
    eng::ParticleEmitter* ThrowParticle = nullptr;

    void Pick_Attack();
    void Set_Target();
    void Ranged_Attack_1();
    void Mud_Ball();
    void Slam_Particles();
    void Throw_Particles();

    void _ready() override;
    bool call(const std::string& method, const nlohmann::json& args) override;

private:
    float facing() const;
    eng::Handle<MobController> controller_;
};

// The boss parts mob controllers can list under "parts", and their carriers.
void register_boss_parts();

}  // namespace vethrim
