/*
 * Chooses the attack a boss makes when its mob controller emits pickattack, and builds these parts
 * from prefab data. A BossEffects connects to its parent controller, keeps an available flag and a
 * reach for each skill, and answers by calling a skill on the controller by name. The controller's
 * cooldown events then clear that flag, and the skill's own timer sets it again. The Tortusk's
 * part keeps no such table: it chooses between melee and ranged, and its aiming, throwing and dust
 * are reached by name through call. Set_Target has to come before Mud_Ball, which throws nothing
 * until a spot has been stored.
 */
#include "game/characters/mobs/BossEffects.h"

#include <vector>

#include "engine/core/MethodTable.h"
#include "engine/core/Random.h"
#include "engine/io/Assets.h"
#include "game/carriers/CarrierClasses.h"
#include "game/carriers/ParabolicProjectile.h"
#include "game/characters/Character.h"
#include "game/characters/mobs/BeholderLaser.h"
#include "game/characters/mobs/BossCarriers.h"
#include "game/world/WorldMaster.h"
#include "game/world/item_effects/AzulMeteorite.h"

namespace vethrim {

namespace {

// Index i belongs to availableattack[i], so the order must stay the same as the slots'; the
// strings must match names the controller's call answers to.
const char* kSkillNames[3] = {"Skill_1", "Skill_2", "Skill_3"};

}  // namespace

BossEffects::BossEffects(std::string name, double r1, double r2, double r3, Fallback f)
    : eng::Node(std::move(name)), skill1range(r1), skill2range(r2), skill3range(r3), fallback(f) {
    Skill1Cooldown = make_child<eng::Timer>("Skill1Cooldown", 1.0, true);
    Skill2Cooldown = make_child<eng::Timer>("Skill2Cooldown", 1.0, true);
    Skill3Cooldown = make_child<eng::Timer>("Skill3Cooldown", 1.0, true);
    // n is captured by value, so each timer gives back its own skill: Skill2Cooldown, with n = 2,
    // sets availableattack[1].
    for (int n = 1; n <= 3; ++n)
        timer(n)->timeout.connect(this, [this, n] { availableattack[n - 1].available = true; });
}

// Bad entries are added to problems and the others still take effect. Ranges and switches reach
// Pick_Attack only through the copy _ready makes, so they must be set before it; fallback is read
// at each pick.
void BossEffects::configure(const nlohmann::json& data, std::vector<std::string>& problems) {
    using B = BossEffects;
    // Ranges and switches are separate tables so that a part with ranges_tunable_ off, like
    // HiveQueenEffects, keeps its built-in ranges and still takes the switches.
    static const FieldTable<BossEffects> ranges{{"skill1range", &B::skill1range}, {"skill2range", &B::skill2range},
                                                {"skill3range", &B::skill3range}};
    static const FieldTable<BossEffects> switches{{"skill1active", &B::skill1active},
                                                  {"skill2active", &B::skill2active},
                                                  {"skill3active", &B::skill3active}};
    if (data.contains("fields")) {
        if (!data["fields"].is_object()) problems.push_back("\"fields\" is not an object");
        else
            for (auto& [key, v] : data["fields"].items()) {
                // With tuning off, "skill1range" skips its own table, is not found among the
                // switches and ends as an unknown field. A WrongType from the ranges is kept and
                // not looked up again.
                FieldResult r = ranges_tunable_ ? ranges.set(*this, key, v) : FieldResult::Unknown;
                if (r == FieldResult::Unknown) r = switches.set(*this, key, v);
                if (r == FieldResult::Unknown) problems.push_back("unknown field \"" + key + "\"");
                if (r == FieldResult::WrongType) problems.push_back("field \"" + key + "\" has the wrong type");
            }
    }
    if (data.contains("fallback")) {
        std::string f = data["fallback"].is_string() ? data["fallback"].get<std::string>() : "";
        if (f == "pass") fallback = Fallback::Pass;
        else if (f == "teleport") fallback = Fallback::Teleport;
        else problems.push_back("\"fallback\" is \"pass\" or \"teleport\"");
    }
}

void BossEffects::_ready() {
    bool active[3] = {skill1active, skill2active, skill3active};
    double reach[3] = {skill1range, skill2range, skill3range};
    // A skill switched off starts unavailable and stays so while its timer does not run, since
    // after this only a timeout sets the flag.
    for (int i = 0; i < 3; ++i) availableattack[i] = {active[i], reach[i]};
    auto* c = dynamic_cast<MobController*>(parent());
    // Under any other kind of parent the part stays idle: no event is connected, so nothing asks
    // it for an attack.
    if (!c) return;
    controller_ = eng::Handle<MobController>(c);
    c->events.pickattack.connect(this, [this] { Pick_Attack(); });
    c->events.skill1cooldown.connect(this, [this](double s) { Skill_Cooldown(1, s); });
    c->events.skill2cooldown.connect(this, [this](double s) { Skill_Cooldown(2, s); });
    c->events.skill3cooldown.connect(this, [this](double s) { Skill_Cooldown(3, s); });
}

void BossEffects::Skill_Cooldown(int n, double seconds) {
    if (n < 1 || n > 3) return;
    availableattack[n - 1].available = false;
    // A zero or negative time becomes a millisecond, so the timer gets a positive wait and its
    // timeout still gives the skill back.
    timer(n)->start(seconds > 0 ? seconds : 0.001);
}

// Each skill that qualifies has the same chance. With reaches 2000, 1000 and 100 and a target 600
// px away, skills 1 and 2 qualify at one half each; at exactly 2000 px none does, because the
// comparison is strict. The slot is not cleared here: that waits for the controller's cooldown
// event.
void BossEffects::Pick_Attack() {
    MobController* c = controller();
    Character* t = c ? c->target.get() : nullptr;
    if (!t) return;
    float distance = global_position().distance_to(t->global_position());
    std::vector<int> candidates;
    for (int i = 0; i < 3; ++i)
        if (availableattack[i].available && availableattack[i].reach > distance) candidates.push_back(i);
    if (!candidates.empty()) {
        int pick = candidates[size_t(eng::rng().randi_range(0, int(candidates.size()) - 1))];
        c->call(kSkillNames[pick], nlohmann::json::array());
    } else {
        // In GroundAI, Pass_Attack restarts the attack cooldown, so the boss is asked again when
        // that runs out.
        c->call(fallback == Fallback::Teleport ? "Manual_Teleport" : "Pass_Attack", nlohmann::json::array());
    }
}

// Shows the live flags, so a skill on cooldown reads false even though its active switch is on.
nlohmann::json BossEffects::to_json() const {
    nlohmann::json j;
    for (int i = 0; i < 3; ++i)
        j["skill" + std::to_string(i + 1)] = {availableattack[i].available, availableattack[i].reach};
    return j;
}

void VethrimOneEffects::_ready() {
    // Comes first so that the skills are wired even when the early returns below leave the boss
    // without a meteorite.
    BossEffects::_ready();
    WorldMaster* w = world_of(this);
    if (!w) return;
    AzulMeteorite* m = stage_meteorite(w);
    if (!m) {
        std::string why;
        auto node = eng::assets().instance("CHARACTERS/Mobs/VethrimOne/AzulMeteorite", &why);
        // Checked while node still owns the instance: a null or a node of another class ends here
        // and is freed with the pointer. Past this point the world owns it and m only borrows.
        if (!dynamic_cast<AzulMeteorite*>(node.get())) return;
        m = static_cast<AzulMeteorite*>(w->add_child(std::move(node)));
        // Where the boss appears, a little above the floor, so the hero walks into it.
        m->set_global_position(global_position() + eng::Vec2{0, -90});
    }
    // Its pulses only count while the final event runs; a boss brought in any other way starts none.
    m->_on_VethrimOneSpawn_vethrimonemutations();
}

// --- Tortusk ------------------------------------------------------------------------------------------------

TortuskEffects::TortuskEffects() : eng::Node("TortuskEffects") {
    SlamParticles = make_child<eng::Node>("SlamParticles");
    // Sets up an emitter that stays quiet until Slam_Particles or Throw_Particles restarts it for
    // a single burst.
    auto dust = [](eng::ParticleEmitter* e, eng::Vec2 dir) {
        e->emitting = false;
        e->one_shot = true;
        e->amount = 24;
        e->lifetime = 0.6;
        e->direction = dir;
        e->spread = 0.5f;
        e->speed_min = 120, e->speed_max = 320;
        e->size_start = 9;
        e->color_start = {0.45f, 0.34f, 0.2f, 1};
        e->color_end = {0.45f, 0.34f, 0.2f, 0};
    };
    SlamParticleRight = SlamParticles->make_child<eng::ParticleEmitter>("SlamParticleRight");
    dust(SlamParticleRight, {1, -0.4f});
    SlamParticleleft = SlamParticles->make_child<eng::ParticleEmitter>("SlamParticleleft");
    dust(SlamParticleleft, {-1, -0.4f});
    ThrowParticle = make_child<eng::ParticleEmitter>("ThrowParticle");
    dust(ThrowParticle, {1, -1});
    // Replaces the 24 that dust has just set, so it must follow that call.
    ThrowParticle->amount = 14;
}

void TortuskEffects::_ready() {
    auto* c = dynamic_cast<MobController*>(parent());
    if (!c) return;
    controller_ = eng::Handle<MobController>(c);
    c->events.pickattack.connect(this, [this] { Pick_Attack(); });
}

// The sign for offsets along x: with throwoffset 160 and a flipped sprite, mud leaves 160 px to
// the left. Without a controller or character it gives 1.
float TortuskEffects::facing() const {
    MobController* c = controller_.get();
    Character* self = c ? c->character() : nullptr;
    return self && self->sprite->flip_h ? -1.f : 1.f;
}

void TortuskEffects::Pick_Attack() {
    MobController* c = controller_.get();
    if (!c || !c->target) return;
    // The controller's attack area decides, not a measured distance, so a target outside it gets
    // Ranged_Attack however far away it is.
    c->call(c->in_attack_area(c->target.get()) ? "Basic_Attack" : "Ranged_Attack", nlohmann::json::array());
}

void TortuskEffects::Set_Target() {
    MobController* c = controller_.get();
    Character* t = c ? c->target.get() : nullptr;
    if (!t) return;
    // A snapshot: later balls go for where the target stood now, even if it has moved. Without a
    // target the earlier spot is kept.
    mudtarget = t->global_position();
    hastarget = true;
}

void TortuskEffects::Ranged_Attack_1() {
    for (int i = 0; i < 3; ++i) Mud_Ball();
}

void TortuskEffects::Mud_Ball() {
    MobController* c = controller_.get();
    Character* self = c ? c->character() : nullptr;
    // hastarget is not cleared after a throw, so one Set_Target serves all three balls of
    // Ranged_Attack_1 and later throws too.
    if (!self || !hastarget) return;
    // The ball is staged in the world, or beside the character when there is no world, and not
    // under the Tortusk, whose movement a child would share.
    eng::Node* stage = self->world() ? static_cast<eng::Node*>(self->world()) : self->parent();
    eng::Vec2 from = global_position() + eng::Vec2{float(throwoffset) * facing(), 0};
    if (auto* p = spawn_carrier<ParabolicProjectile>(stage, "CHARACTERS/Mobs/Tortusk/MudBall", "ParabolicProjectile"))
        p->Set_Variables(1, 0.75, 1, 1, self, mudtarget, 0, from);
}

void TortuskEffects::Slam_Particles() {
    // Only the holder is mirrored; its two emitters already spray to opposite sides. It is moved
    // before the restarts so that the bursts begin at the slam.
    SlamParticles->position = {float(slamoffset) * facing(), 0};
    SlamParticleRight->restart();
    SlamParticleleft->restart();
}

void TortuskEffects::Throw_Particles() {
    float f = facing();
    ThrowParticle->position = {float(throwoffset) * f, -40};
    ThrowParticle->direction = {f, -1};
    ThrowParticle->restart();
}

bool TortuskEffects::call(const std::string& method, const nlohmann::json& args) {
    // Built on the first call and shared by all instances, which is why each entry takes the
    // object as a parameter.
    static const eng::MethodTable<TortuskEffects> table = [] {
        eng::MethodTable<TortuskEffects> t;
        t.add("Set_Target", [](TortuskEffects& e, const nlohmann::json&) { e.Set_Target(); });
        t.add("Ranged_Attack_1", [](TortuskEffects& e, const nlohmann::json&) { e.Ranged_Attack_1(); });
        t.add("Mud_Ball", [](TortuskEffects& e, const nlohmann::json&) { e.Mud_Ball(); });
        t.add("Slam_Particles", [](TortuskEffects& e, const nlohmann::json&) { e.Slam_Particles(); });
        t.add("Throw_Particles", [](TortuskEffects& e, const nlohmann::json&) { e.Throw_Particles(); });
        return t;
    }();
    return table.call(*this, method, args) || eng::Node::call(method, args);
}

// --- registration ----------------------------------------------------------------------------------------------

namespace {

template <class T>
void boss_part(const char* cls) {
    // T needs a default constructor and a matching configure. That runs before the part is handed
    // over, so a BossEffects has its fields when _ready copies them. Problems do not hold the part
    // back.
    register_controller_part(cls, [](const nlohmann::json& data, std::vector<std::string>& problems) {
        auto e = std::make_unique<T>();
        e->configure(data, problems);
        return std::unique_ptr<eng::Node>(std::move(e));
    });
}

}  // namespace

void register_boss_parts() {
    boss_part<BossEffects>("BossEffects");
    boss_part<VethrimOneEffects>("VethrimOneEffects");
    boss_part<WraithLordEffects>("WraithLordEffects");
    boss_part<HiveQueenEffects>("HiveQueenEffects");
    // TortuskEffects has no configure, so boss_part cannot build it; its data is ignored.
    register_controller_part("TortuskEffects", [](const nlohmann::json&, std::vector<std::string>&) {
        return std::unique_ptr<eng::Node>(std::make_unique<TortuskEffects>());
    });
    boss_part<BeholderLaser>("BeholderLaser");
    register_boss_carrier_classes();
    register_azul_meteorite();
}

}  // namespace vethrim
