// The frame every hero controller shares: it polls the attack and skill actions,
// runs the basic attack (and its combo), the skill casts, skill 1's charges and
// the cooldowns, and reports them to the player panel through its events.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Node.h"
#include "engine/core/Signal.h"
#include "engine/core/Timer.h"
#include "game/characters/Character.h"

namespace vethrim {

class PlayerController : public eng::Node, public DumpedPart {
public:
    explicit PlayerController(std::string name);

    // The hero Character that owns the controller (set when it enters the tree).
    // It hides Node::parent(), which is the same object.
    Character* parent = nullptr;

    bool skilllock = false;
    int currentbasicattack = 0;
    int skill1uses = 1, skill1maxuses = 1;
    int basicattackuses = 1, skill2uses = 1, skill3uses = 1;
    double skill1cooldown = 1, skill2cooldown = 1, skill3cooldown = 1;

    eng::Timer* BasicAttackCooldownTimer = nullptr;
    eng::Timer* BasicAttackComboTimer = nullptr;
    eng::Timer* Skill1CastTimer = nullptr;
    eng::Timer* Skill1CooldownTimer = nullptr;
    eng::Timer* Skill2CastTimer = nullptr;
    eng::Timer* Skill2CooldownTimer = nullptr;
    eng::Timer* Skill3CastTimer = nullptr;
    eng::Timer* Skill3CooldownTimer = nullptr;

    // --- events to the player panel ------------------------------------------------
    eng::Signal<bool, double, double, double> updateskillUI;        // Update_Cooldowns
    eng::Signal<bool, bool, bool, bool> startskillUIcooldown;      // Skill_Cooldown_Start
    eng::Signal<int, int, int, int> updateskillUIuses;             // Update_Skill_Uses
    eng::Signal<> resetskillcooldowns;                             // Reset_Cooldowns
    // The Character's own panel events, passed straight on.
    eng::Signal<double, double> statusbar;                         // Update_Status_HUD
    eng::Signal<const std::string&, int> buffUI;                   // Buff_Handler

    // --- frame operations ----------------------------------------------------------
    void Connect_Nodes();
    void Update_Skill1_Uses(int quivers);
    void Update_Cooldowns(double skillcooldownmodifier);
    void Reset_Cooldowns();
    void Disable_Control(bool disabled);

    // Applies an asset's "fields" (tunable numbers) and "timers" (durations by name).
    void configure(const nlohmann::json& data, std::vector<std::string>& problems);
    nlohmann::json to_json() const override;

    void _enter_tree() override;
    void _ready() override;
    void _physics_process(double dt) override;
    void _process(double dt) override;
    bool call(const std::string& method, const nlohmann::json& args) override;

protected:
    // How this hero differs from the shared frame.
    int combohits = 1;                 // hits of the basic-attack combo
    bool skill2cooldownatcastend = true;
    bool skill3cooldownatcastend = false;
    bool disablestopsskill2cast = false;

    // The hero's own steps. The frame has already locked the skill and, for
    // skill 1, spent the charge and started the cast timer.
    virtual void Basic_Attack_Start(const std::string& animation);
    virtual void Skill_1() {}
    virtual void Skill_2() {}
    virtual void Skill_3() {}
    virtual void Skill_2_End() { end_cast(2); }
    virtual void Skill_3_End() { end_cast(3); }
    // Tunable numbers an asset may set, by name.
    virtual std::vector<std::pair<const char*, double*>> tunables();
    // Extra timers an asset may set the duration of, by name.
    virtual std::vector<eng::Timer*> own_timers() { return {}; }
    // Called when the Character sends `charactersignals`, after the frame's wiring.
    virtual void Connect_Hero() {}

    // Length of a hero animation; a missing one is named once and counts as 0.5 s.
    double animation_length(const std::string& name) const;
    // Attack state, the cast timer set from the animation and started, the animation played.
    void begin_cast(eng::Timer* cast, const std::string& animation);
    // A straight flight of `speed` base movement speeds × attack speed toward
    // `direction` for the cast of `animation`: gravity off, input locked, not
    // to be struck. Its distance is speed × base speed × animation length.
    void begin_flight(eng::Timer* cast, const std::string& animation, double speed, int direction);
    void end_flight();
    // Skill 2 or 3's cooldown with its panel event.
    void start_cooldown(int skill);
    // The shared cast end: free the skill, leave the attack state, the Brass Crown roll.
    void end_cast(int skill);
    int facing() const;  // +1 right, -1 left

private:
    void start_basic_attack();
    void start_skill_1();
    void start_skill_2();
    void start_skill_3();
    void send_uses();
    void trim_flight();
    float flight_share(double left) const;  // of a full step's move, for `left` seconds of flight
    bool brasscrownpending = false;
    bool chargescounted = false;
    eng::Timer* flightcast = nullptr;
    float flightdrive = 0;
};

// The Character an area or another part belongs to, if any.
Character* owner_character(eng::Node* n);

}  // namespace vethrim
