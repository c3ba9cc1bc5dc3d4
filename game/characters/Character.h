// The one actor of the game: the hero, every mob and every boss. It holds the
// base statistics its asset sets, recomputes the derived ones, moves itself in
// its physics step and resolves the damage of its own hits.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/Animation.h"
#include "engine/core/Handle.h"
#include "engine/core/Signal.h"
#include "engine/core/Timer.h"
#include "engine/physics/Area.h"
#include "engine/physics/KinematicBody.h"
#include "engine/render/Nodes2D.h"
#include "game/characters/DamageEvent.h"

namespace vethrim {

class CharacterEffects;
class ItemStates;
class AzulStates;
class SoundNode;
class WorldMaster;

// The object a ground mob teleports with; it answers where the mob lands.
class TeleportObject : public eng::Node {
public:
    using eng::Node::Node;
    virtual eng::Vec2 Teleport_to_Target(eng::Vec2 target) = 0;
};

// A collision shape that only matters once the character is a corpse.
class PhysicsBox : public eng::Node {
public:
    PhysicsBox() : eng::Node("PhysicsBox") {}
    bool disabled = true;
};

// A child part a prefab adds to a character (a hero controller, the item box)
// that shows its own state in the character's dump.
class DumpedPart {
public:
    virtual ~DumpedPart() = default;
    virtual nlohmann::json to_json() const = 0;
};

enum class CharacterState : uint8_t { MOVING, IDLE, ATTACKING, KNOCKBACK, AIRBORNE, DEAD, TELEPORTING, SPAWNING };
const char* state_name(CharacterState s);

class Character : public eng::KinematicBody {
public:
    Character();
    ~Character() override;

    // --- base statistics (asset-editable) ----------------------------------------
    double baseexperience = 10;
    double basedamage = 12;
    double basearmorpiercingdamage = 0.0;
    double basehealth = 80;
    double basearmor = 0;
    double baseresistance = 0.0;
    double baseweight = 25;
    double baseknockback = 200;
    double basecritchance = 1;
    double basecritdamage = 2;
    double basehealthregen = 0.0;
    double basehealthsteal = 0.0;
    double basehealthonhit = 0.0;
    double basebleedchance = 0, baseburnchance = 0, basepoisonchance = 0;
    double basefreezechance = 0.0;
    double basecripplechance = 0;
    eng::Vec2 bufflocation;
    double buffsize = 15;
    bool playerinput = false;
    bool AIinput = false;
    bool staticbody = false;
    bool airbornemovement = false;
    bool debugmode = false;
    double basemovementspeed = 200;
    double spawnoffset = 0;
    bool fallingdeath = true;
    double basejumpspeed = 400;
    int faction = 0;
    bool testdiseasedelite = false, testeruptingelite = false, testcommanderelite = false, testarmoredelite = false;
    bool worldmasterslavecharacter = false;

    // --- derived and working statistics ------------------------------------------------
    double healthstep = 0, damagestep = 0;
    double maxhealth = 0, health = 0;
    double damage = 0;
    double armorpiercingdamage = 0;
    double armor = 0;
    double resistance = 0.0;
    double weight = 0;
    double knockback = 0;
    double hitweightmodifier = 1;
    double attackspeed = 0.0;
    double critchance = 0.0;
    double critdamage = 0.0;
    double doublecritchance = 0.0;
    double dodgechance = 0.0;
    double healthregen = 0.0;
    double basehealthregendelay = 1.0;
    double healthregendelay = 1.0;
    double healthsteal = 0.0, healthonhit = 0.0;
    double movementspeedmodifier = 1.0;
    double skillcooldownmodifier = 1.0;
    double lightsize = 1.0;
    double rangeddamageboost = 0.0, meleedamageboost = 0.0;
    double stackmodifier = 1;
    double bleedchance = 0, burnchance = 0, poisonchance = 0, freezechance = 0, cripplechance = 0;
    double burndamage = 0.5;
    int freezes = 0;
    double crippleduration = 3;
    double experience = 0;
    double experiencebonus = 1;
    bool boss = false;
    int playerlevel = 0;
    eng::Color originalcolor;
    eng::Vec2 targetposition;
    eng::Handle<TeleportObject> manualteleport;

    // --- motion ---------------------------------------------------------------------------
    CharacterState current_state = CharacterState::IDLE;
    bool statelock = false;
    bool movementinputlock = false;
    eng::Vec2 inputvector;
    eng::Vec2 velocity;
    double gravity = 1200;
    double stepheight = 0;  // a walker pushing into a rise this high or lower steps onto it (asset)
    int basejumps = 1, maxjumps = 1, jumps = 0;
    // A jump pressed when none was left waits this long (s) for one: pressed on
    // the step of a landing, it is taken as the hero touches down.
    double jumpbuffer = 0;
    double jumpspeed = 400;
    double knockbackinput = 0;

    // --- statuses, elites and hero skills (written by their systems) ----------------------------
    int freezestacks = 0, ectoplasmdebuffs = 0;
    double crippled = 0.0, crippledtimeout = 0.0;
    int redladydebuff = 0;
    int azulborne = 0, commander = 0, inspired = 0, diseased = 0, erupting = 0, armored = 0, armoredstacks = 0;
    double inspiredmodifier = 0, diseaseddebuff = 0, diseasetimeout = 0;
    int berserk = 0, wayfarerskill3 = 0;
    eng::Vec2 eruptionorigin;
    int eruptiondirection = 1, ambereruptiontick = 0;
    double ambereruptiontimeout = 0, baseambereruptiontimeout = 0.25;

    // --- items (hero) -------------------------------------------------------------------------------
    int rustyflintlocks = 0, quivers = 0, starinabottle = 0, shuriken = 0, hauntedlantern = 0, cracklinglodestone = 0,
        windblade = 0, distilledectoplasm = 0, preservingoil = 0, boneearring = 0, prikupine = 0, cleansingwand = 0,
        apothecarybelt = 0, fieldrations = 0, shamanstrinket = 0, wurmskull = 0;
    bool powderhorn = false;
    double alerikstackmodifier = 1.0;
    double shurikencooldown = 0, cracklinglodestonecooldown = 0, powderhorncooldown = 0, windbladecooldown = 0,
           hauntedlanterncooldown = 0;
    double windbladeunlock = 10.0;
    bool apothecarybeltactive = false, fieldrationsactive = false, shamanstrinketactive = false;
    int axeofalerikstacks = 0, shieldofalerikstacks = 0, huntersmedallionstacks = 0;
    double axeofaleriktimeout = 2, shieldofaleriktimeout = 2;
    bool preservingoilactive = false;
    double preservingoiltimeout = 2.0, huntersmedalliontimeout = 4.0;
    double deathmaskofkingstimeout = 0.5, righteousfurytimeout = 0.5;

    // --- child parts ------------------------------------------------------------------------------
    eng::AnimationPlayer* animation = nullptr;
    eng::Timer* KnockbackTimer = nullptr;
    eng::Sprite* sprite = nullptr;
    bool drawn_from_sheet = false;  // the sprite shows the animation's frames of a picture sheet
    eng::Area* HitBox = nullptr;
    eng::Area* HurtBox = nullptr;
    PhysicsBox* physicsbox = nullptr;
    eng::Timer* HitFlashTimer = nullptr;
    SoundNode* GeneralAudio = nullptr;
    CharacterEffects* effects = nullptr;
    // Parts the prefab lists under "children"; key-frame calls the character
    // itself does not know go to them, in order.
    std::vector<eng::Handle<eng::Node>> parts;
    // Where the stage's director is; what this character spawns and reports goes there.
    WorldMaster* world() const;

    // --- events ---------------------------------------------------------------------------------------
    eng::Signal<> charactersignals;
    eng::Signal<double, double> statusbar;
    eng::Signal<const std::string&, int> buffUI;
    eng::Signal<double> playerskills;
    eng::Signal<int> itemquiver;
    eng::Signal<double, eng::Vec2, double, Character*> hiteffects;
    eng::Signal<bool> disableAI, disableplayer;
    eng::Signal<Character*, int> removeAI;
    eng::Signal<> damagereceived, onfloor, onkill, endspawn, resetcooldowns, attackinterrupt;

    // --- statistics --------------------------------------------------------------------------------------
    void Set_Character_Effects_Size();
    void Set_Level_Steps();
    void Set_Boss_Scaling();
    void Update_Stats();
    void Update_AI_Level(double modifier);
    void Set_Elites();
    void Update_Player_Level(int level);
    void Update_AI_Buffs();
    void Update_Mutations();
    void Update_Item_Modifiers();
    void Check_Unlock_Stats();
    void Apply_Azulborne();

    // --- motion and states -----------------------------------------------------------------------------------
    void Jump();
    void Set_Airborne_State(double launchspeed);
    void Airborne_Animation_Handler();
    void Attack_State(double skillmodifier);
    void End_Attack();
    void Attack_Interrupt();
    void Knockback_State();
    void _on_KnockbackTimer_timeout();
    // A hit that knocks a mob back staggers it, unless it is busy with something
    // a stagger must not cut (an attack that was not interrupted, spawning,
    // teleporting) or its prefab gives it no stagger time.
    bool can_stagger() const;
    bool staggered() const;
    void Spawn_State();
    void End_Spawn_State();
    void Teleporting_State();
    void Manual_Teleport();
    void End_Teleport();
    void Lock_Position(bool lock);
    void Hit_Flash();
    void _on_HitFlashTimer_timeout();

    // --- damage ----------------------------------------------------------------------------------------------
    void Attack_Damage(double attackdamage, const Targets& targets, double attackdamagemodifier,
                       double knockbackmodifier, double hitweight, double procweight);
    void Basic_Attack(double attackdamagemodifier, double knockbackmodifier, double hitweight, double procweight);
    void Debuff_Damage(double rawdamage, const std::string& type);
    void AI_Death();
    void AI_Clear();
    void Player_Death();
    void Altar_Soul();
    // Head height: where hit numbers and souls appear.
    eng::Vec2 head_position() const;

    // --- statuses (stack bookkeeping lives in the effects companion) -------------------------------------
    void Apply_Bleed(int stacks);
    void Apply_Burn(double totalburndamage, int stacks);
    void Apply_Poison(int stacks);
    void Apply_Freeze(int stacks);
    void Apply_Ectoplasm(int stacks);
    void Crippled_Stack(double stackchange, double duration);
    void Apply_Redlady();
    // Counts a cripple down; the companion runs it every frame.
    void Cripple_Step(double dt);
    // The bleed, burn, poison, freeze and cripple rolls of a landed hit on `body`.
    void Roll_Hit_Statuses(double procweight, Character* body);

    // --- hooks of the item, Azul item, status and elite systems ---------------------------------------
    void On_Hit_Roll(double effectdamage, eng::Vec2 location, double procweight, Character* body);
    void On_Kill_Roll(double effectdamage, double procweight, Character* body);
    void Hit_Received_Roll(Character* body);
    void Powderhorn(Character* target);
    void Preserving_Oil();
    void Death_Explosion(int count);
    void Apply_Diseased();
    void Apply_Erupting();
    void Apply_Commander();
    void Apply_Armored();
    void Brass_Crown_Roll();
    // Creates that many orbiting Wurmskull spirits around the hero.
    void Add_Wurmskull_Spirit(int count);
    void Axe_Of_Alerik_Stack(int change);
    void Shield_Of_Alerik_Stack(int change);
    void Hunters_Medallion_Stack(bool active);
    // Effect objects of the hero's items, made under the stage's director.
    void Star_In_A_Bottle(double rawdamage, eng::Vec2 location);
    void Crackling_Lodestone(double rawdamage, eng::Vec2 location);
    void Shuriken(double rawdamage);
    void Haunted_Lantern(double rawdamage);
    // `location` is an offset from the hero; `targetlocation` a world point.
    void Wurmskull_Bolt(eng::Vec2 location, eng::Vec2 targetlocation);
    void Flame_Lash(Character* body);
    void Flame_Lash_Damage(const Targets& bodies);
    void Prikupine(eng::Vec2 location, int number, double factor);
    void Cleansing_Wand(eng::Vec2 location, double factor);
    void Wind_Blade(double coefficient, eng::Vec2 targetlocation);
    // The hero's timed item states and their looks; made with the hero's first recomputation.
    ItemStates* item_states();
    eng::Handle<ItemStates> itemstates;

    // --- the Azul relic (hero); hooks named after the relics' keys ----------------------------------
    // The end of every item recomputation: the held relic's hook, its looks, and the
    // Soul Catcher spirit gone once another relic (or none) is held.
    void Azul_Item_Hook();
    void Knife_of_Prometheus();
    void Weeping_Heartstone();
    void Tricksters_Band();
    void Soul_Catcher();
    void Righteous_Fury();
    void Deathmask_of_Kings();
    void Brass_Crown();
    void Totem_of_the_Crow();
    void Soulstone_of_Alerik();
    // What a kill gives the relic: a soul for the spirit, a crow totem.
    void Azul_On_Kill(Character* body);
    void Totem_of_the_Crow_Roll(Character* body);
    // `location` is the spirit's offset from the hero.
    void Soul_Catcher_Bolt(eng::Vec2 location);
    void Create_Soul(eng::Vec2 location);
    AzulStates* azul_states();
    eng::Handle<AzulStates> azulstates;
    eng::Handle<eng::Node> soulcatcher;

    // --- elite modifiers (Elite.cpp) ------------------------------------------------------------
    void Apply_Inspired(bool value);
    void Apply_Diseased_Debuff(bool value);
    // The elite companion under `effects`, made on first need (EliteEffects).
    eng::Handle<eng::Node> eliteeffects;

    bool is_hero() const { return playerinput; }
    bool on_floor() const { return is_on_floor(); }
    bool pending_unlock_check = false;

    // --- prefab ----------------------------------------------------------------------------------------------
    // Applies a prefab's field overrides, body, sprite, boxes and animations. Unknown
    // fields and wrong types are named in `problems` and leave the defaults.
    void configure(const nlohmann::json& data, std::vector<std::string>& problems);
    std::string assetpath;
    nlohmann::json to_json() const;

    void _ready() override;
    void _physics_process(double dt) override;
    void _process(double dt) override;
    bool call(const std::string& method, const nlohmann::json& args) override;

    // The draws the damage resolution makes, exposed so their edges can be checked.
    static bool dodges(double dodgechance, int draw) { return dodgechance > draw; }  // draw in [0, 98]
    static bool crits(double chance, int draw) { return chance >= draw; }            // draw in [1, 100]

private:
    void creation_sequence();
    void motion_step(double dt);
    // Lifts a walker that pushes into a low step onto its top.
    void step_up();
    void state_step();
    // The recoil a staggered body shows while its "Hit" plays.
    void stagger_look(bool on);
    void set_state(CharacterState s) { current_state = s; }
    void face(float direction);
    void make_undetectable();
    void lower_health(double total);
    eng::Connection flash_link_, knockback_link_;
    bool recoiling_ = false;
};

// Registers the "Character" prefab class with the asset registry.
void register_character_classes();

// Builds a child part that a character prefab lists under "children" by its
// "class"; faults in its data go to `problems`.
using PartFactory = std::function<std::unique_ptr<eng::Node>(const nlohmann::json& data,
                                                             std::vector<std::string>& problems)>;
void register_character_part(const std::string& cls, PartFactory factory);

}  // namespace vethrim
