/*
 * Assembles an actor from its child nodes, starts it up, ticks its frame timers and answers
 * methods called by name. The constructor builds the same body for hero and mob; _ready reads
 * playerinput to pick the collision layers, then creation_sequence derives the statistics, fills
 * health and hooks up the on-hit rolls. From then on _process runs the hero's cooldowns and the
 * postponed unlock check, while call tries the method table, the base class and the child parts in
 * turn.
 */
#include "game/characters/Character.h"

#include "engine/core/MethodTable.h"
#include "engine/core/Random.h"
#include "game/characters/CharacterEffects.h"
#include "game/characters/CollisionLayers.h"
#include "game/Sounds.h"
#include "game/characters/SoundNode.h"
#include "game/world/WorldMaster.h"

namespace vethrim {

const char* state_name(CharacterState s) {
    switch (s) {
        case CharacterState::MOVING: return "MOVING";
        case CharacterState::IDLE: return "IDLE";
        case CharacterState::ATTACKING: return "ATTACKING";
        case CharacterState::KNOCKBACK: return "KNOCKBACK";
        case CharacterState::AIRBORNE: return "AIRBORNE";
        case CharacterState::DEAD: return "DEAD";
        case CharacterState::TELEPORTING: return "TELEPORTING";
        case CharacterState::SPAWNING: return "SPAWNING";
    }
    return "";
}

// A bare character can play every animation the system names; assets replace them.
static nlohmann::json default_animations() {
    // Spawn and TeleportEnd carry a key at their very end, at 0.5 and 0.3 seconds, that calls the
    // method ending the state. These names must match entries of the table in call.
    return {
        {"Idle", {{"length", 0.8}, {"loop", true}}},
        {"Running", {{"length", 0.6}, {"loop", true}}},
        {"AirborneRising", {{"length", 0.3}, {"loop", true}}},
        {"AirborneTransition", {{"length", 0.2}, {"loop", true}}},
        {"AirborneFalling", {{"length", 0.3}, {"loop", true}}},
        {"Hit", {{"length", 0.3}}},
        {"Dead", {{"length", 0.6}}},
        {"Spawn", {{"length", 0.5}, {"keys", {{{"time", 0.5}, {"call", "End_Spawn_State"}}}}}},
        {"TeleportEnd", {{"length", 0.3}, {"keys", {{{"time", 0.3}, {"call", "End_Teleport"}}}}}},
    };
}

Character::Character() : eng::KinematicBody("Character") {
    shape = {-20, -80, 40, 80};
    collision_mask = layers::Terrain;
    animation = make_child<eng::AnimationPlayer>("AnimationPlayer");
    animation->load_library(default_animations());
    KnockbackTimer = make_child<eng::Timer>("KnockbackTimer", 0.3, true);
    sprite = make_child<eng::Sprite>("Sprite");
    sprite->size = {48, 80};
    sprite->offset = {0, -40};
    sprite->shape = eng::PlaceholderShape::Capsule;
    HitBox = make_child<eng::Area>("HitBox");
    HitBox->add_rect({-35, -70, 70, 60});
    // Around its own origin the box spans -35 to 35, so this offset makes it reach from 10 to 80
    // units in front of the character.
    HitBox->position = {45, 0};  // mirrored with the facing
    // The hit box looks for others but cannot be found, and the hurt box below is the reverse, so
    // an overlap is noticed from the striking side, where Basic_Attack reads it.
    HitBox->monitorable = false;
    HitBox->collision_mask = layers::HurtBox;
    HurtBox = make_child<eng::Area>("HurtBox");
    HurtBox->add_rect(shape);  // HurtBoxShape
    HurtBox->monitoring = false;
    physicsbox = make_child<PhysicsBox>();
    HitFlashTimer = make_child<eng::Timer>("HitFlashTimer", 0.05, true);
    GeneralAudio = make_child<SoundNode>("GeneralAudio", "AUDIO/Hit", eng::SoundKind::Hit);
    effects = make_child<CharacterEffects>();

    KnockbackTimer->timeout.connect(this, [this] { _on_KnockbackTimer_timeout(); });
    HitFlashTimer->timeout.connect(this, [this] { _on_HitFlashTimer_timeout(); });
    damagereceived.connect(effects, [this] { effects->Damage_Received(); });
    onkill.connect(effects, [this] { effects->On_Kill(); });
    disableAI.connect(effects, [this](bool d) { effects->Disable_Debuff(d); });
    disableplayer.connect(effects, [this](bool d) { effects->Disable_Effects(d); });
}

Character::~Character() = default;

WorldMaster* Character::world() const { return world_of(this); }

void Character::_ready() {
    // The layers are chosen once, so playerinput has to be set before the node becomes ready;
    // changing it later leaves them as they were.
    bool hero = playerinput;
    collision_layer = hero ? layers::HeroBody : layers::MobBody;
    HitBox->collision_layer = hero ? layers::HeroHitBox : layers::MobHitBox;
    // Hero and mob hurt boxes share the common layer that the hit boxes mask for, so Basic_Attack
    // has to tell friend from foe by faction.
    HurtBox->collision_layer = layers::HurtBox | (hero ? layers::HeroHurtBox : layers::MobHurtBox);
    creation_sequence();
}

void Character::creation_sequence() {
    eng::rng().randomize();
    charactersignals.emit();
    animation->play("Idle");
    Set_Level_Steps();
    Update_Stats();
    // Both values start at 0, so health can be filled only after Update_Stats has derived the
    // maximum.
    health = maxhealth;
    hiteffects.connect(this, [this](double d, eng::Vec2 at, double proc, Character* body) {
        On_Hit_Roll(d, at, proc, body);
    });
    statusbar.emit(maxhealth, health);
    HitFlashTimer->one_shot = true;
    HitFlashTimer->wait_time = 0.05;
    originalcolor = sprite->modulate;
    Set_Character_Effects_Size();
    if (GeneralAudio) {
        GeneralAudio->pitch_scale = float(eng::rng().randf_range(0.8, 1.2));
        GeneralAudio->volume_db = -2;
        GeneralAudio->positional = !playerinput;  // a mob struck far off is not heard
    }
    if (testdiseasedelite)
        Apply_Diseased();
    else if (testeruptingelite)
        Apply_Erupting();
    else if (testcommanderelite)
        Apply_Commander();
    else if (testarmoredelite)
        Apply_Armored();
    if (AIinput) Spawn_State();
}

void Character::Set_Character_Effects_Size() { effects->Set_Size(bufflocation, buffsize); }

eng::Vec2 Character::head_position() const {
    // Up is negative y. With bufflocation.y at -70 and a buffsize of 15 the point lies at -92.5,
    // which is 22.5 units above bufflocation.
    return global_position() + eng::Vec2{0, float(bufflocation.y - 1.5 * buffsize)};
}

void Character::_process(double dt) {
    if (drawn_from_sheet) sprite->frame = animation->frame();
    // A slave character still shows its sheet frame but skips the cooldowns and the unlock check
    // below.
    if (worldmasterslavecharacter) return;
    if (playerinput) {
        // A timer can end slightly below zero, as 0.01 less a frame of 0.016 gives -0.006, and
        // then rests there. Readers must test for <= 0, as Attack_Damage does, not for equality.
        for (double* t : {&shurikencooldown, &cracklinglodestonecooldown, &powderhorncooldown, &windbladecooldown,
                          &hauntedlanterncooldown, &deathmaskofkingstimeout, &righteousfurytimeout})
            if (*t > 0) *t -= dt;
    }
    if (pending_unlock_check) {
        // Cleared before the check, so a request raised while it runs is kept for the next frame.
        // Several requests within one frame fold into a single check.
        pending_unlock_check = false;
        Check_Unlock_Stats();
    }
}

bool Character::call(const std::string& method, const nlohmann::json& args) {
    using eng::arg;
    static const eng::MethodTable<Character> table = [] {
        eng::MethodTable<Character> t;
        t.add("Basic_Attack", [](Character& c, const nlohmann::json& a) {
            c.Basic_Attack(arg(a, 0, 1.0), arg(a, 1, 1.0), arg(a, 2, 1.0), arg(a, 3, 1.0));
        });
        t.add("Attack_State", [](Character& c, const nlohmann::json& a) { c.Attack_State(arg(a, 0, 1.0)); });
        t.add("End_Attack", [](Character& c, const nlohmann::json&) { c.End_Attack(); });
        t.add("Attack_Interrupt", [](Character& c, const nlohmann::json&) { c.Attack_Interrupt(); });
        t.add("Knockback_State", [](Character& c, const nlohmann::json&) { c.Knockback_State(); });
        t.add("Spawn_State", [](Character& c, const nlohmann::json&) { c.Spawn_State(); });
        t.add("End_Spawn_State", [](Character& c, const nlohmann::json&) { c.End_Spawn_State(); });
        t.add("Teleporting_State", [](Character& c, const nlohmann::json&) { c.Teleporting_State(); });
        t.add("Manual_Teleport", [](Character& c, const nlohmann::json&) { c.Manual_Teleport(); });
        t.add("End_Teleport", [](Character& c, const nlohmann::json&) { c.End_Teleport(); });
        t.add("Lock_Position", [](Character& c, const nlohmann::json& a) { c.Lock_Position(arg(a, 0, true)); });
        t.add("Jump", [](Character& c, const nlohmann::json&) { c.Jump(); });
        t.add("Hit_Flash", [](Character& c, const nlohmann::json&) { c.Hit_Flash(); });
        t.add("Set_Airborne_State", [](Character& c, const nlohmann::json& a) { c.Set_Airborne_State(arg(a, 0, 400.0)); });
        t.add("Update_Stats", [](Character& c, const nlohmann::json&) { c.Update_Stats(); });
        // A sound at a key frame: [path, volume in dB, pitch spread]. The hero is
        // always heard; anyone else by where they stand.
        t.add("Play_Sound", [](Character& c, const nlohmann::json& a) {
            const std::string path = arg(a, 0, std::string());
            const float db = float(arg(a, 1, 0.0)), spread = float(arg(a, 2, 0.05));
            if (c.playerinput) play_sound(path, db, spread);
            else play_sound_at(c, path, db, eng::audio().varied_pitch(spread));
        });
        return t;
    }();
    // The first taker ends the search, so a part cannot replace a method that the character or its
    // base class knows. A part that is gone gives a null handle and is passed over.
    if (table.call(*this, method, args) || eng::KinematicBody::call(method, args)) return true;
    for (auto& p : parts)
        if (eng::Node* n = p.get(); n && n->call(method, args)) return true;
    return false;
}

}  // namespace vethrim
