/*
 * Runs a hero's basic attack and three skills: it reads input, checks cooldowns and charges,
 * starts an animation with a matching timer, and cleans up when that timer fires. skilllock admits
 * one action at a time; the start methods set it, and the basic attack's timer, end_cast() or
 * Disable_Control() clears it. The Character is steered through its drive, flags and the
 * Attack_State() and End_Attack() pair, while the UI hears of changes through signals. The begin_
 * helpers use parent unchecked, so they need a Character.
 */
#include "game/characters/players/PlayerController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/MethodTable.h"
#include "engine/core/SceneTree.h"
#include "engine/input/Input.h"
#include "game/GameVariables.h"
#include "game/characters/CollisionLayers.h"
#include "game/world/WorldMaster.h"

namespace vethrim {

// The search starts at n itself, so a Character returns itself. Null, or a chain without a
// Character, gives null, and the cast is valid because the loop stops at nothing else.
Character* owner_character(eng::Node* n) {
    while (n && !dynamic_cast<Character*>(n)) n = n->parent();
    return static_cast<Character*>(n);
}

namespace {

// {"rect": [x, y, w, h]} or {"circle": [x, y, r]}
bool read_shape(const nlohmann::json& j, eng::Shape2D& out) {
    auto numbers = [](const nlohmann::json& v, size_t n) {
        if (!v.is_array() || v.size() != n) return false;
        return std::all_of(v.begin(), v.end(), [](const nlohmann::json& x) { return x.is_number(); });
    };
    // A refusal leaves out unwritten. A malformed rect still lets a circle be tried, but a rect
    // without a positive size is refused at once.
    if (!j.is_object()) return false;
    if (j.contains("rect") && numbers(j["rect"], 4)) {
        const auto& r = j["rect"];
        if (r[2].get<float>() <= 0 || r[3].get<float>() <= 0) return false;
        out = eng::Shape2D::box({r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()});
        return true;
    }
    if (j.contains("circle") && numbers(j["circle"], 3)) {
        const auto& c = j["circle"];
        if (c[2].get<float>() <= 0) return false;
        out = eng::Shape2D::circle({c[0].get<float>(), c[1].get<float>()}, c[2].get<float>());
        return true;
    }
    return false;
}

}  // namespace

PlayerController::PlayerController(std::string name, const HeroTraits& t) : eng::Node(std::move(name)), traits(t) {
    skill1cooldown = t.skill1cooldown;
    skill2cooldown = t.skill2cooldown;
    skill3cooldown = t.skill3cooldown;
    // The names matter: configure() finds timers by them and to_json() writes them as keys. The
    // waits are starting values that data, animation lengths or Update_Cooldowns() replace.
    auto timer = [this](const char* n, double wait) { return make_child<eng::Timer>(n, wait, true); };
    BasicAttackCooldownTimer = timer("BasicAttackCooldownTimer", 0.5);
    BasicAttackComboTimer = timer("BasicAttackComboTimer", 1.0);
    Skill1CastTimer = timer("Skill1CastTimer", 0.5);
    Skill1CooldownTimer = timer("Skill1CooldownTimer", 1.0);
    Skill2CastTimer = timer("Skill2CastTimer", 0.5);
    Skill2CooldownTimer = timer("Skill2CooldownTimer", 1.0);
    Skill3CastTimer = timer("Skill3CastTimer", 0.5);
    Skill3CooldownTimer = timer("Skill3CooldownTimer", 1.0);

    // For the basic attack this one timer is both cast and cooldown, so its end also unlocks the
    // hero.
    BasicAttackCooldownTimer->timeout.connect(this, [this] {
        skilllock = false;
        if (parent) parent->End_Attack();
    });
    BasicAttackComboTimer->timeout.connect(this, [this] { currentbasicattack = 0; });
    Skill1CastTimer->timeout.connect(this, [this] {
        // Runs before the end of the cast, so protection and flight are already undone when
        // control comes back.
        cast_over(Skill1CastTimer);
        end_cast(1);
    });
    Skill2CastTimer->timeout.connect(this, [this] {
        cast_over(Skill2CastTimer);
        Skill_2_End();
    });
    Skill3CastTimer->timeout.connect(this, [this] {
        cast_over(Skill3CastTimer);
        Skill_3_End();
    });
    Skill1CooldownTimer->timeout.connect(this, [this] {
        // Charges return one at a time: with 1 of 3 left, the first run gives 2 and starts again,
        // the second gives 3 and stops.
        skill1uses += 1;
        if (skill1uses < skill1maxuses) {
            Skill1CooldownTimer->start();
            startskillUIcooldown.emit(false, true, false, false);
        }
        send_uses();
    });
}

// The member named parent hides the node's own accessor, hence the qualified call. It stays null
// when the controller is not directly under a Character.
void PlayerController::_enter_tree() { parent = dynamic_cast<Character*>(eng::Node::parent()); }

// The Character's creation step begins with `charactersignals`, so these three
// must exist before it: the controller is ready before its Character.
void PlayerController::_ready() {
    if (WorldMaster* w = world_of(this)) w->Hero_Controller_Ready.emit(*this);
    if (!parent) return;
    parent->itemquiver.connect(this, [this](int quivers) { Update_Skill1_Uses(quivers); });
    parent->charactersignals.connect(this, [this] { Connect_Nodes(); });
    parent->disableplayer.connect(this, [this](bool disabled) { Disable_Control(disabled); });
}

// The second half of the wiring, run when charactersignals is emitted. Connect_Hero() comes last,
// so a hero's own setup finds the shared signals connected.
void PlayerController::Connect_Nodes() {
    if (!parent) return;
    parent->playerskills.connect(this, [this](double m) { Update_Cooldowns(m); });
    parent->resetcooldowns.connect(this, [this] { Reset_Cooldowns(); });
    parent->statusbar.connect(this, [this](double maxhealth, double health) { statusbar.emit(maxhealth, health); });
    parent->buffUI.connect(this, [this](const std::string& key, int stack) { buffUI.emit(key, stack); });
    Connect_Hero();
}

void PlayerController::_physics_process(double) {
    // Must come before the lock check: a flight runs while skilllock is set, and the early return
    // would leave it untrimmed.
    trim_flight();
    if (skilllock || !parent || parent->health <= 0) return;
    // Held together, only the last ready one in the order basic attack, skill 1,
    // skill 2, skill 3 starts: it is the one whose animation would play, and
    // starting the others too would spend their charges and cooldowns on casts
    // that never happen, or let the first to end cut the last one short.
    // A key still held starts its action once the hero is free again.
    auto& in = eng::input();
    // A held key that is not ready falls through to the next one: skill 3 on cooldown held with
    // the basic attack gives a basic attack. Skill 1 asks for a charge instead of a stopped timer,
    // since its timer may be refilling one charge while another is ready.
    if (in.is_pressed("Skill3") && Skill3CooldownTimer->is_stopped())
        start_skill_3();
    else if (in.is_pressed("Skill2") && Skill2CooldownTimer->is_stopped())
        start_skill_2();
    else if (in.is_pressed("Skill1") && skill1uses > 0)
        start_skill_1();
    else if (in.is_pressed("Basic_Attack") && BasicAttackCooldownTimer->is_stopped())
        start_basic_attack();
}

void PlayerController::_process(double) {
    // The roll waits for the end of the frame in which the cast ended.
    if (brasscrownpending && parent) {
        // Cleared before the call, so one finished cast gives one roll.
        brasscrownpending = false;
        parent->Brass_Crown_Roll();
    }
}

void PlayerController::start_basic_attack() {
    skilllock = true;
    // Built before the index moves on: index 0 plays "Basic_Attack-1".
    std::string animation = "Basic_Attack-" + std::to_string(currentbasicattack + 1);
    const int combohits = traits.combohits;
    if (combohits > 1) {
        if (currentbasicattack == 0) {
            BasicAttackComboTimer->start();
        } else if (currentbasicattack == 1) {
            // Counted from the start of the second hit: an animation of 0.4 s leaves 0.6 s before
            // the combo falls back to its first hit.
            BasicAttackComboTimer->wait_time = 1.5 * animation_length("Basic_Attack-2");
            BasicAttackComboTimer->start();
        }
        // With three hits the index runs 0, 1, 2 and back to 0. A hero with a single hit skips
        // this block and stays at 0.
        currentbasicattack = currentbasicattack + 1 >= combohits ? 0 : currentbasicattack + 1;
    }
    Basic_Attack_Start(animation);
}

void PlayerController::Basic_Attack_Start(const std::string& animation) {
    // A lunging attack keeps the drive the hero was running with.
    if (!traits.basicattacklunges) parent->inputvector.x = 0;
    parent->Attack_State(1);
    // The lock lasts as long as the animation at the current attack speed: 0.6 s at speed 2 gives
    // 0.3 s.
    BasicAttackCooldownTimer->start(animation_length(animation) / parent->attackspeed);
    parent->animation->play(animation);
}

void PlayerController::start_skill_1() {
    skilllock = true;
    skill1uses -= 1;
    // Started only when idle: a second charge spent while the first is returning must not restart
    // the wait.
    if (Skill1CooldownTimer->is_stopped()) {
        Skill1CooldownTimer->start();
        startskillUIcooldown.emit(false, true, false, false);
    }
    parent->Attack_State(1);
    Skill1CastTimer->start(animation_length("Skill_1") / parent->attackspeed);
    send_uses();
    parent->inputvector.x = 0;
    // Comes after the drive is zeroed, so a drive set inside Skill_1() stands.
    Skill_1();
}

void PlayerController::start_skill_2() {
    skilllock = true;
    // Normally the cooldown runs from the press and the cast time counts toward it. With the trait
    // set, end_cast() starts it instead.
    if (!traits.skill2cooldownatcastend) start_cooldown(2);
    Skill_2();
}

void PlayerController::start_skill_3() {
    skilllock = true;
    if (!traits.skill3cooldownatcastend) start_cooldown(3);
    Skill_3();
}

// The timer, not the animation, ends the cast. Because animation_length() falls back to 0.5 s, a
// cast whose animation is missing still ends and frees the hero.
void PlayerController::begin_cast(eng::Timer* cast, const std::string& animation) {
    parent->Attack_State(1);
    cast->start(animation_length(animation) / parent->attackspeed);
    parent->animation->play(animation);
}

void PlayerController::Skill_1() { parent->animation->play("Skill_1"); }

void PlayerController::begin_still_cast(eng::Timer* cast, const std::string& animation) {
    begin_cast(cast, animation);
    parent->movementinputlock = true;
    parent->inputvector.x = 0;
}

void PlayerController::begin_flight(eng::Timer* cast, const std::string& animation, double speed, int direction) {
    parent->airbornemovement = true;
    begin_cast(cast, animation);
    parent->movementinputlock = true;
    begin_untouchable(cast);
    // Flying at drive × base speed × movement modifier for the animation's length
    // / attack speed, it covers speed × base speed × animation length, whatever
    // the movement and attack speeds.
    double modifier = parent->movementspeedmodifier > 0 ? parent->movementspeedmodifier : 1;
    // With speed 3, modifier 1.5 and attack speed 2 the drive is 4. At base speed 100 that is 600
    // per second; a 0.6 s animation lasts 0.3 s, so the flight covers 180, the same as 3 * 100 *
    // 0.6. A modifier of zero or less counts as 1 in the division.
    flightdrive = float(speed / modifier * parent->attackspeed * direction);
    flightcast = cast;
    // The body has already moved in this step: flying the first stretch now
    // makes the flight last its whole cast.
    parent->inputvector = {flightdrive * flight_share(cast->time_left()), 0};
    parent->velocity = parent->inputvector * float(parent->basemovementspeed * parent->movementspeedmodifier);
    parent->move_and_slide(parent->velocity);
    // Sets the drive for the next move: a cast of one and a half steps has just flown a full one
    // and gets half a drive here.
    trim_flight();
}

void PlayerController::begin_untouchable(eng::Timer* cast) {
    parent->HurtBox->monitorable = false;
    // Remembered so that cast_over() ends the protection only for the timer that began it.
    untouchablecast = cast;
}

void PlayerController::cast_over(eng::Timer* cast) {
    if (cast == untouchablecast) end_untouchable();
}

// Clears airbornemovement even when no flight was begun, so a hero that set it itself, as the
// Pathfinder's vault does, is released too.
void PlayerController::end_untouchable() {
    untouchablecast = flightcast = nullptr;
    if (!parent) return;
    parent->airbornemovement = false;
    parent->HurtBox->monitorable = true;
}

// The part of one physics step that the remaining time fills: at 1/60 s, 0.01 s gives 0.6. A full
// step or more gives 1, and time below zero gives 0.
float PlayerController::flight_share(double left) const {
    double dt = tree() ? tree()->physics_dt() : 1.0 / 60;
    return left >= dt ? 1.f : float(std::max(0.0, left) / dt);
}

void PlayerController::trim_flight() {
    if (!flightcast || !parent || flightcast->is_stopped()) return;
    // The body's next move comes after this step's tick of the cast: it flies
    // only what is left then, so a cast that is no whole number of steps does
    // not overshoot.
    double dt = tree() ? tree()->physics_dt() : 1.0 / 60;
    // With 0.02 s left and steps of 1/60 s, 0.0033 s remain after the tick, so the drive falls to
    // a fifth.
    parent->inputvector.x = flightdrive * flight_share(flightcast->time_left() - dt);
}

// Handles skills 2 and 3; other numbers do nothing, since skill 1 recharges through its own timer.
// The signal's flags stand for basic attack, skill 1, skill 2 and skill 3 in that order.
void PlayerController::start_cooldown(int skill) {
    if (skill == 2) {
        Skill2CooldownTimer->start();
        startskillUIcooldown.emit(false, false, true, false);
    } else if (skill == 3) {
        Skill3CooldownTimer->start();
        startskillUIcooldown.emit(false, false, false, true);
    }
}

// A delayed cooldown starts before input is read again, so a key still held cannot recast the
// skill at once.
void PlayerController::end_cast(int skill) {
    if ((skill == 2 && traits.skill2cooldownatcastend) || (skill == 3 && traits.skill3cooldownatcastend))
        start_cooldown(skill);
    skilllock = false;
    if (parent) parent->End_Attack();
    const auto& azul = game_variables().player1azulitem;
    // Only noted here; _process() makes the roll. A basic attack ends in its own timer handler,
    // which does not set this.
    if (azul && *azul == "Brass_Crown") brasscrownpending = true;
}

void PlayerController::Update_Skill1_Uses(int quivers) {
    // One charge is built in and each quiver adds one, so two quivers give three.
    skill1maxuses = quivers + 1;
    // The first count comes with the hero's first statistics update: a hero
    // enters every stage with all its charges and no recharge running.
    if (!chargescounted) {
        chargescounted = true;
        skill1uses = skill1maxuses;
        send_uses();
    }
    // After the first count a higher maximum adds no ready charge: 1 of 1 becomes 1 of 2, and the
    // timer has to earn the second.
    if (skill1uses < skill1maxuses && Skill1CooldownTimer->is_stopped()) {
        Skill1CooldownTimer->start();
        startskillUIcooldown.emit(false, true, false, false);
    }
}

void PlayerController::Update_Cooldowns(double skillcooldownmodifier) {
    // A modifier of zero or less counts as 1, which keeps the division valid. A 6 s cooldown at
    // 1.5 becomes 4 s.
    double m = skillcooldownmodifier > 0 ? skillcooldownmodifier : 1;
    // A run under way keeps its length; the new one applies from the next start.
    Skill1CooldownTimer->wait_time = skill1cooldown / m;
    Skill2CooldownTimer->wait_time = skill2cooldown / m;
    Skill3CooldownTimer->wait_time = skill3cooldown / m;
    updateskillUI.emit(false, Skill1CooldownTimer->wait_time, Skill2CooldownTimer->wait_time,
                       Skill3CooldownTimer->wait_time);
}

void PlayerController::Reset_Cooldowns() {
    Skill1CooldownTimer->stop();
    Skill2CooldownTimer->stop();
    Skill3CooldownTimer->stop();
    // Filled together with stopping the timer: a hero left without charges could not start a
    // recharge by casting.
    skill1uses = skill1maxuses;
    resetskillcooldowns.emit();
    send_uses();
}

// A stopped cast does not reach its timeout handler, so the lock and the airborne hold are settled
// here instead. Skill 2 runs on to its normal end unless the hero's trait stops it too.
void PlayerController::Disable_Control(bool disabled) {
    Skill1CastTimer->stop();
    if (traits.disablestopsskill2cast) Skill2CastTimer->stop();
    Skill3CastTimer->stop();
    skilllock = disabled;
    // A hero struck down in the air in a cast that never ends would hang where it died.
    if (untouchablecast && untouchablecast->is_stopped()) {
        // Reached when the protecting cast is no longer running. One still running keeps its
        // protection and ends it through cast_over().
        untouchablecast = flightcast = nullptr;
        if (parent) parent->airbornemovement = false;
    }
}

void PlayerController::send_uses() { updateskillUIuses.emit(basicattackuses, skill1uses, skill2uses, skill3uses); }

// The result sets cast timers and the combo window, so it has to be positive: a missing or
// zero-length animation counts as 0.5 s, with one warning per animation name.
double PlayerController::animation_length(const std::string& name) const {
    const eng::Animation* a = parent ? parent->animation->get(name) : nullptr;
    if (a && a->length > 0) return a->length;
    eng::log_warn_once("hero-animation:" + name,
                       (parent ? parent->assetpath : std::string("hero")) + ": no animation \"" + name +
                           "\"; it lasts 0.5 s");
    return 0.5;
}

int PlayerController::facing() const { return parent && parent->sprite->flip_h ? -1 : 1; }

// Offsets are written for facing right, so {16, -43} becomes {-16, -43} when facing left.
eng::Vec2 PlayerController::muzzle(eng::Vec2 authored) const { return {authored.x * float(facing()), authored.y}; }

void PlayerController::face(float drive) {
    bool left = drive < 0;
    // A drive of zero keeps the current side. The check for an unchanged side is needed because
    // mirroring the hit box twice would put it behind the hero.
    if (!parent || drive == 0 || parent->sprite->flip_h == left) return;
    parent->sprite->flip_h = left;
    parent->HitBox->position.x = -parent->HitBox->position.x;
}

float PlayerController::steering() {
    auto& in = eng::input();
    // Left and right held equally cancel to 0, and a half-pushed stick gives a partial value.
    return in.strength("Move_Right") - in.strength("Move_Left");
}

Targets PlayerController::enemies_in(const eng::Area* area) const {
    Targets out;
    if (!parent || !area) return out;
    for (eng::Area* a : area->overlapping_areas()) {
        Character* c = owner_character(a);
        if (!c || c == parent || c->faction == parent->faction) continue;
        // One character may overlap with several areas; listing it once keeps a strike from
        // counting it twice.
        if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
    }
    return out;
}

void PlayerController::strike(const Targets& targets, const HitCoefficients& hit, double extradamage) {
    // With nobody in reach no damage call is made at all.
    if (parent && !targets.empty())
        parent->Attack_Damage(0, targets, hit.damage + extradamage, hit.knockback, hit.weight, hit.proc);
}

void PlayerController::set_buff(int& flag, const char* key, int value) {
    if (!parent) return;
    // Written through the reference before Update_Stats(), so a recalculation that reads the flag
    // sees the new value.
    flag = value;
    parent->Update_Stats();
    parent->buffUI.emit(key, value);
}

// Where projectiles are added: the world, or else the node that holds the hero. Under the hero
// itself they would move along with it.
eng::Node* PlayerController::stage() const {
    if (!parent) return nullptr;
    if (WorldMaster* w = parent->world()) return w;
    return parent->eng::Node::parent();
}

// Set up for enemies_in(): it detects hurt boxes, while layer 0 and monitorable being off keep
// other areas from detecting it.
eng::Area* PlayerController::reach_area(const char* name) {
    auto* a = make_child<eng::Area>(name);
    a->collision_layer = 0;
    a->collision_mask = layers::HurtBox;
    a->monitorable = false;
    return a;
}

eng::RayCast* PlayerController::terrain_probe(const char* name, eng::Vec2 cast_to) {
    auto* r = make_child<eng::RayCast>(name, cast_to);
    r->enabled = false;
    r->collide_with_terrain = true;
    r->collide_with_areas = false;
    r->collide_with_bodies = false;
    r->collision_mask = layers::Terrain;
    return r;
}

void PlayerController::ignore_own_parts(eng::RayCast* probe) const {
    if (!parent) return;
    // Covers the Character's direct children at the time of the call; parts added later or nested
    // deeper are not excepted here.
    for (auto& c : parent->children()) probe->add_exception(c.get());
}

void PlayerController::Basic_Attack_Dash() {
    if (!parent) return;
    auto& in = eng::input();
    // Right wins when both keys are held, and with neither the drive becomes 0.
    float toward = in.is_pressed("Move_Right") ? 1.f : in.is_pressed("Move_Left") ? -1.f : 0.f;
    parent->inputvector.x = toward * (parent->on_floor() ? 0.65f : 1.f);
}

void PlayerController::Basic_Attack_Hold() {
    if (!parent) return;
    // Stops at once on the floor. In the air each call halves the drive, so two calls turn 1 into
    // 0.25.
    if (parent->on_floor())
        parent->inputvector.x = 0;
    else
        parent->inputvector.x *= 0.5f;
}

// Lays prefab data over the defaults. A bad entry is reported and skipped, and the rest still
// apply. Field keys are the hero's own tunables plus joined names such as "skill2damage".
void PlayerController::configure(const nlohmann::json& data, std::vector<std::string>& problems) {
    if (data.contains("name") && data["name"].is_string()) set_name(data["name"].get<std::string>());
    // Every entry of the object data[section], or what is wrong with it.
    auto entries = [&](const char* section, auto each) {
        if (!data.contains(section)) return;
        if (!data[section].is_object()) {
            problems.push_back(std::string("\"") + section + "\" is not an object");
            return;
        }
        for (auto& [key, value] : data[section].items()) each(key, value);
    };
    // The list is a copy, but its pointers lead to the controller's members, so writing through
    // them sets the real values. Own tunables come first and the search takes the first match, so
    // they win over a shared key of the same name.
    Tunables known = owntunables;
    for (auto [name, hit] : {std::pair{"basicattack", &basicattack}, std::pair{"skill1", &skill1},
                             std::pair{"skill2", &skill2}, std::pair{"skill3", &skill3}}) {
        std::string n = name;
        known.insert(known.end(), {{n + "damage", &hit->damage}, {n + "knockback", &hit->knockback},
                                   {n + "weight", &hit->weight}, {n + "proc", &hit->proc}});
    }
    known.insert(known.end(), {{"skill1cooldown", &skill1cooldown}, {"skill2cooldown", &skill2cooldown},
                               {"skill3cooldown", &skill3cooldown}});
    entries("fields", [&](const std::string& key, const nlohmann::json& value) {
        auto it = std::find_if(known.begin(), known.end(), [&](auto& f) { return key == f.first; });
        if (it == known.end())
            problems.push_back("unknown field \"" + key + "\"");
        else if (!value.is_number())
            problems.push_back("field \"" + key + "\" is not a number");
        else
            *it->second = value.get<double>();
    });
    // A wait set here for a skill's cooldown timer lasts only until Update_Cooldowns()
    // recalculates it. The "skill1cooldown" to "skill3cooldown" fields are what that calculation
    // starts from.
    entries("timers", [&](const std::string& key, const nlohmann::json& value) {
        auto* t = dynamic_cast<eng::Timer*>(find_child(key));
        if (!t)
            problems.push_back("unknown timer \"" + key + "\"");
        else if (!value.is_number() || value.get<double>() <= 0)
            problems.push_back("timer \"" + key + "\" needs a positive duration");
        else
            t->wait_time = value.get<double>();
    });
    entries("areas", [&](const std::string& key, const nlohmann::json& value) {
        auto* area = dynamic_cast<eng::Area*>(find_child(key));
        // Just a starting value: the area takes it over only after read_shape() has filled it, and
        // then it replaces the whole list of shapes.
        eng::Shape2D shape = eng::Shape2D::box({0, 0, 1, 1});
        if (!area)
            problems.push_back("unknown area \"" + key + "\"");
        else if (!read_shape(value, shape))
            problems.push_back("area \"" + key + "\" needs {\"rect\": [x, y, w, h]} or {\"circle\": [x, y, r]}");
        else
            area->shapes = {shape};
    });
}

nlohmann::json PlayerController::to_json() const {
    nlohmann::json j;
    j["skilllock"] = skilllock;
    j["currentbasicattack"] = currentbasicattack;
    j["skill1uses"] = skill1uses;
    j["skill1maxuses"] = skill1maxuses;
    // Time left on each timer, 0 when stopped.
    for (auto& c : children())
        if (auto* t = dynamic_cast<const eng::Timer*>(c.get())) j[t->name()] = t->time_left();
    return j;
}

// Looks in the hero's own key frames first, so a hero can replace a shared operation by
// registering the same name, then in the shared table, then in the node. The table is static:
// built on the first call that reaches it and shared by the controllers.
bool PlayerController::call(const std::string& method, const nlohmann::json& args) {
    if (auto own = keyframes.find(method); own != keyframes.end()) {
        own->second(args);
        return true;
    }
    static const eng::MethodTable<PlayerController> table = [] {
        eng::MethodTable<PlayerController> t;
        t.add("Reset_Cooldowns", [](PlayerController& c, const nlohmann::json&) { c.Reset_Cooldowns(); });
        // Called without an argument it disables control, since the default is true.
        t.add("Disable_Control",
              [](PlayerController& c, const nlohmann::json& a) { c.Disable_Control(eng::arg(a, 0, true)); });
        t.add("Basic_Attack_Dash", &PlayerController::Basic_Attack_Dash);
        t.add("Basic_Attack_Hold", &PlayerController::Basic_Attack_Hold);
        return t;
    }();
    return table.call(*this, method, args) || eng::Node::call(method, args);
}

}  // namespace vethrim
