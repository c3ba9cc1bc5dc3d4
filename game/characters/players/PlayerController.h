// The frame every hero controller shares: it polls the attack and skill actions,
// runs the basic attack (and its combo), the skill casts, skill 1's charges and
// the cooldowns, and reports them to the player panel through its events.
#pragma once
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Node.h"
#include "engine/core/Signal.h"
#include "engine/core/Timer.h"
#include "engine/physics/RayCast.h"
#include "game/characters/Character.h"

namespace vethrim {

// The four numbers a hit passes to the damage event.
struct HitCoefficients {
    double damage = 1, knockback = 1, weight = 1, proc = 1;
};

// Where a hero's frame differs from the others'.
struct HeroTraits {
    int combohits = 1;               // hits of the basic-attack combo
    bool basicattacklunges = false;  // else the hero stands still for a basic attack
    bool skill2cooldownatcastend = true;
    bool skill3cooldownatcastend = false;
    bool disablestopsskill2cast = false;
    double skill1cooldown = 2, skill2cooldown = 4, skill3cooldown = 30;
};

class PlayerController : public eng::Node, public DumpedPart {
public:
    PlayerController(std::string name, const HeroTraits& traits);

    // The hero Character that owns the controller (set when it enters the tree).
    // It hides Node::parent(), which is the same object.
    Character* parent = nullptr;

    bool skilllock = false;
    int currentbasicattack = 0;
    int skill1uses = 1, skill1maxuses = 1;
    int basicattackuses = 1, skill2uses = 1, skill3uses = 1;
    double skill1cooldown = 2, skill2cooldown = 4, skill3cooldown = 30;
    // The coefficients most heroes share; a hero sets its own where they differ.
    HitCoefficients basicattack, skill1{1.5, 1, 15, 1}, skill2{2, 1, 25, 1}, skill3;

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

    // --- key-frame operations of the melee heroes' basic attacks --------------------
    // The lunge toward a held direction (right wins), and its end.
    void Basic_Attack_Dash();
    void Basic_Attack_Hold();

    // Applies an asset's "fields" (tunable numbers), "timers" (durations by name)
    // and "areas" ({"Name": {"rect": [x, y, w, h]} or {"circle": [x, y, r]}}).
    void configure(const nlohmann::json& data, std::vector<std::string>& problems);
    nlohmann::json to_json() const override;

    void _enter_tree() override;
    void _ready() override;
    void _physics_process(double dt) override;
    void _process(double dt) override;
    bool call(const std::string& method, const nlohmann::json& args) override;

protected:
    HeroTraits traits;

    // The hero's own steps. The frame has already locked the skill and, for
    // skill 1, spent the charge and started the cast timer.
    virtual void Basic_Attack_Start(const std::string& animation);
    virtual void Skill_1();
    virtual void Skill_2() {}
    virtual void Skill_3() {}
    virtual void Skill_2_End() { end_cast(2); }
    virtual void Skill_3_End() { end_cast(3); }
    // The hero's own tunable numbers an asset may set, by name, beside the frame's.
    using Tunables = std::vector<std::pair<std::string, double*>>;
    void add_tunables(const Tunables& more) { owntunables.insert(owntunables.end(), more.begin(), more.end()); }
    // An operation of the hero's own that its animations call by name at a key frame.
    using KeyFrame = std::function<void(const nlohmann::json& args)>;
    void key_frame(const std::string& name, KeyFrame op) { keyframes[name] = std::move(op); }
    template <class Hero>
    void key_frame(const std::string& name, void (Hero::*op)()) {
        key_frame(name, [this, op](const nlohmann::json&) { (static_cast<Hero*>(this)->*op)(); });
    }
    // Called when the Character sends `charactersignals`, after the frame's wiring.
    virtual void Connect_Hero() {}

    // Length of a hero animation; a missing one is named once and counts as 0.5 s.
    double animation_length(const std::string& name) const;
    // Attack state, the cast timer set from the animation and started, the animation played.
    void begin_cast(eng::Timer* cast, const std::string& animation);
    // The same for a cast the hero stands still through.
    void begin_still_cast(eng::Timer* cast, const std::string& animation);
    // The hero cannot be struck by overlap hits until `cast` ends; then, as
    // after any flight, gravity holds again.
    void begin_untouchable(eng::Timer* cast);
    // A straight flight of `speed` base movement speeds × attack speed toward
    // `direction` for the cast of `animation`: gravity off, input locked, not
    // to be struck. Its distance is speed × base speed × animation length.
    void begin_flight(eng::Timer* cast, const std::string& animation, double speed, int direction);
    // Skill 2 or 3's cooldown with its panel event.
    void start_cooldown(int skill);
    // The shared cast end: free the skill, leave the attack state, the Brass Crown roll.
    void end_cast(int skill);
    int facing() const;  // +1 right, -1 left
    // A point authored facing right, turned to the facing.
    eng::Vec2 muzzle(eng::Vec2 authored) const;
    // Faces the way of `drive` (not when it is 0), the hit box turned along.
    void face(float drive);
    // The player's horizontal steer, from -1 (left) to 1 (right).
    static float steering();
    // Other-faction Characters overlapping an area, once each, in overlap order.
    Targets enemies_in(const eng::Area* area) const;
    // One damage event for all of `targets` with the coefficients, plus extra damage.
    void strike(const Targets& targets, const HitCoefficients& hit, double extradamage = 0);
    // A buff flag of the Character set, its statistics updated, its icon shown.
    void set_buff(int& flag, const char* key, int value);
    // Where carriers and effects go: the stage's director, else the hero's own parent.
    eng::Node* stage() const;
    // An area of this controller that only looks for hurt boxes.
    eng::Area* reach_area(const char* name);
    // A disabled ray cast of this controller that sees only terrain.
    eng::RayCast* terrain_probe(const char* name, eng::Vec2 cast_to);
    // The hero's own areas never stop one of its probes.
    void ignore_own_parts(eng::RayCast* probe) const;

private:
    void start_basic_attack();
    void start_skill_1();
    void start_skill_2();
    void start_skill_3();
    void send_uses();
    void cast_over(eng::Timer* cast);
    void end_untouchable();
    void trim_flight();
    float flight_share(double left) const;  // of a full step's move, for `left` seconds of flight
    bool brasscrownpending = false;
    bool chargescounted = false;
    Tunables owntunables;
    std::unordered_map<std::string, KeyFrame> keyframes;
    eng::Timer* untouchablecast = nullptr;
    eng::Timer* flightcast = nullptr;
    float flightdrive = 0;
};

// The Character an area or another part belongs to, if any.
Character* owner_character(eng::Node* n);

}  // namespace vethrim
