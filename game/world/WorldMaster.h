// The world director: the root of every stage. It builds the stage (terrain
// tiles, spawn paths, navigation points, the hero), follows the hero with the
// camera, shakes it on heavy hits, tracks the input device and is the hub of
// the stage's events.
#pragma once
#include <functional>
#include <optional>
#include <unordered_map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/Tween.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/core/Signal.h"
#include "engine/core/Timer.h"
#include "engine/input/Input.h"
#include "engine/io/TiledMap.h"
#include "engine/physics/KinematicBody.h"
#include "engine/render/Nodes2D.h"
#include "game/GameVariables.h"
#include "game/world/BossEvents.h"
#include "game/world/LootPlacement.h"
#include "game/world/RewardRules.h"
#include "game/world/SpawnDirector.h"
#include "game/world/WorldTile.h"

namespace vethrim {

class HUD;
class Character;
class PlayerController;

// The spawn director, the reward rules, loot placement and the boss events are
// parts of this same object, written in their own files.
class WorldMaster : public eng::Node,
                    public SpawnDirector,
                    public RewardRules,
                    public LootPlacement,
                    public BossEvents {
public:
    WorldMaster();
    ~WorldMaster() override;

    // A stage from its map: settings, fixed terrain, background and child parts.
    static std::unique_ptr<WorldMaster> from_map(const eng::TiledMap& map, std::string& error);

    // --- stage settings ---------------------------------------------------------
    int stagetype = 0;
    int tilesetkey = 0;
    int tilesize = 3;
    static constexpr int kMaxTileSize = 64;  // the longest row of tiles a stage may ask for
    bool cathedral = false;
    int totalpoints = 100;
    std::string stagetitle = "Test Title";
    std::string stagesubtitle = "Test Description";
    std::string worldmusic;  // the stage's own music, played on `WorldMusic` from its start
    eng::Vec2 manualplayerstart;
    std::string stageasset;

    // --- construction state ----------------------------------------------------------
    std::vector<TileRow> tilesets;
    std::string mobset;
    struct StandardTile {
        TileRow row;
        int drawstart = 0;
    };
    std::vector<StandardTile> standardtiles;
    int tilesetweight = 0;
    std::vector<eng::Handle<WorldTile>> tilearray;
    std::vector<eng::Handle<WorldNode>> spawnnodes;
    std::vector<eng::Vec2> jumpnodes, fallnodes;
    std::vector<eng::Handle<WorldNode>> finalbossspawnnodes;
    // The marker itself: its place is read once the tiles stand where they belong.
    eng::Handle<eng::Node> manualbossaltarnode;
    std::optional<eng::Vec2> manualportalnode;  // a hand-made stage's own place for its portal
    eng::Handle<WorldNode> altarspawnnode;
    eng::Handle<WorldNode> playerspawnnode;
    eng::Handle<eng::Node> player1;
    bool controller = false;
    int padinuse = -1;  // the device number of the pad that played last
    bool screenshake = true;
    // Prefabs placed beside the hero once the stage is built (a developer's option).
    std::vector<std::string> devspawns;
    void Place_Dev_Spawns();
    // Props of the stage's own map, placed once the stage's difficulty is known (their prices follow it).
    std::vector<PropPlacement> stageprops;
    void Place_Stage_Props();
    // Set when a tile or the stage could not be built; the stage stays safe.
    std::vector<std::string> faults;

    // --- child parts --------------------------------------------------------------------
    eng::Timer* SpawnTimer = nullptr;
    eng::Timer* BossTimer = nullptr;
    eng::Timer* MusicTimer = nullptr;
    eng::CameraNode* PlayerCamera = nullptr;
    eng::BackgroundNode* Background = nullptr;
    eng::TintNode* Tint = nullptr;
    eng::Tween* TweenDriver = nullptr;
    // The screens of play, when whoever set the stage up attached them. The
    // director never calls into them: it announces through the events below.
    HUD* hud = nullptr;
    eng::Node* FixedTerrain = nullptr;

    // Whoever sets up play says which screens each new stage gets (the
    // player's HUD, another overlay, or none for a headless check); they are
    // attached while the director is made, before any part of the stage is ready.
    using StageScreens = std::function<void(WorldMaster&)>;
    static void Set_Stage_Screens(StageScreens attach);

    // --- prefab table ------------------------------------------------------------------------
    std::string worlditempath = "WORLD/WorldItem", bossaltarpath = "WORLD/PROPS/BossAltar",
                cathedralaltarpath = "WORLD/PROPS/CathedralBossAltar", portalpath = "WORLD/PROPS/Portal",
                redportalpath = "WORLD/PROPS/RedPortal", slavecharacterpath = "WORLD/WorldMasterCharacter",
                mutationmasterpath = "WORLD/WorldMutationMaster", groundAIpathing = "CHARACTERS/Mobs/GroundAIPathing",
                damagetextpath = "EFFECTS/Hit-Number", itemfadepath = "EFFECTS/ItemDisappear",
                soulpath = "WORLD/ITEM-EFFECTS/Soul", starinabottlepath = "WORLD/ITEM-EFFECTS/StarInaBottle",
                lightningpath = "WORLD/ITEM-EFFECTS/Lightning", worldlightningpath = "WORLD/ITEM-EFFECTS/WorldLightning",
                shurikenpath = "WORLD/ITEM-EFFECTS/Shuriken", powderhornpath = "WORLD/ITEM-EFFECTS/PowderHorn",
                hauntedlanternpath = "WORLD/ITEM-EFFECTS/HauntedLantern", witchingbolt = "WORLD/ITEM-EFFECTS/WitchingBolt",
                deathexplosionpath = "WORLD/ITEM-EFFECTS/ExplosionMutation",
                wurmskullpath = "WORLD/ITEM-EFFECTS/WurmskullSpirit", wurmskullboltpath = "WORLD/ITEM-EFFECTS/WurmskullBolt",
                soulcatcherpath = "WORLD/ITEM-EFFECTS/SoulCatcher", soulcatcherboltpath = "WORLD/ITEM-EFFECTS/SoulCatcherBolt",
                flamelashpath = "WORLD/ITEM-EFFECTS/FlameLash", prikupinepath = "WORLD/ITEM-EFFECTS/Prikupine",
                cleansingwandpath = "WORLD/ITEM-EFFECTS/CleansingWand", firestormpath = "WORLD/ITEM-EFFECTS/Firestorm",
                totemofthecrowpath = "WORLD/ITEM-EFFECTS/CrowTotem", snowstormpath = "WORLD/ITEM-EFFECTS/SnowStorm",
                iciclepath = "WORLD/ITEM-EFFECTS/Icicle", windbladepath = "WORLD/ITEM-EFFECTS/WindBlade",
                witchfiresummonerpath = "CHARACTERS/Mobs/Wraith/WitchFireSummoner",
                witchfireboltpath = "CHARACTERS/Mobs/Wraith/WitchFireBolt", stingerpath = "CHARACTERS/Mobs/Hornet/Stinger",
                acidballpath = "CHARACTERS/Mobs/Hornet/AcidBall", seekingwasppath = "CHARACTERS/Mobs/Hornet/SeekingWasp",
                mortarpath = "CHARACTERS/Debuffs/MortarProjectile", thrownaxepath = "CHARACTERS/Mobs/Beastman/ThrownAxe",
                quillpath = "CHARACTERS/Mobs/Crawler/Quills", keeperlaserpath = "CHARACTERS/Mobs/Treeman/KeeperLaser",
                amberexplosionpath = "CHARACTERS/Mobs/Treeman/AmberEruption",
                petalmeteorpath = "CHARACTERS/Mobs/Treeman/PetalMeteor", sporebombpath = "CHARACTERS/Mobs/Treeman/SporeBomb",
                azulslashpath = "CHARACTERS/Mobs/VethrimOne/Slash", azulbombpath = "CHARACTERS/Mobs/VethrimOne/VethrimOneBomb",
                azulcrosspath = "CHARACTERS/Mobs/VethrimOne/Cross",
                constructorprojectile = "CHARACTERS/Mobs/Beholder/ConstructorProjectile",
                guardianprojectile = "CHARACTERS/Mobs/Beholder/GuardianBolt";

    // --- events -------------------------------------------------------------------------------
    eng::Signal<> Update_Money_UI, Start_World_Timer, Play_Player_Level_Audio, Update_Experience_UI,
        Update_Player_Level, Update_Azul_Tier_Icon, Update_Mob_Modifiers, Update_Boss_Bar, Hide_Boss_Bar,
        Set_Elite_Mobs, Prop_Modifiers, Remove_Mobs, Disable_Boss_Wall, Start_Boss_Spawn_Timer, Place_Meteorite,
        Update_Collector_Display_Cost, Update_Azul_Upgrade_Cost, Generate_Spawn_Nodes;
    eng::Signal<const std::string&, const std::string&> Display_Stage_Title, Display_Mutation_Type, Show_Boss_Bar;
    eng::Signal<const std::string&> Add_Mutation_Icon;
    eng::Signal<double> Update_Altar_Bar;
    eng::Signal<bool> Toggle_Interactables, Altar_Laser, Switch_Control_Display;
    eng::Signal<double, double, eng::Node*> Remote_On_Kill_Effect;
    eng::Signal<WorldMaster&> Add_Navigation_Coords;
    // What the screens are asked to show: the clock and intensity, the stage
    // number, the stage's fades, the victory sequence.
    eng::Signal<> Update_Stage_UI, Update_Level_UI, Fade_In_Stage, Fade_Out_Stage, Start_Victory;
    // The pad in the player's hands was pulled out: the run waits for them.
    eng::Signal<> Pad_Lost;
    // The hero begins to die; its `disableplayer` follows within the same step.
    eng::Signal<Character&> Hero_Death;
    // A hero controller is ready, before its Character's creation step.
    eng::Signal<PlayerController&> Hero_Controller_Ready;
    // A trading display took an item from the hero.
    eng::Signal<const std::string&> Update_Player_Item_HUD;

    // --- terrain assembly ----------------------------------------------------------------------
    void Stage_Handler();
    void Append_Tilesets(int key);
    void Generate_World_Tiles(int iteration);
    // The last interior tile in table order whose draw start is at most r.
    const TileRow* Interior_Tile_For(int r) const;
    void Position_World_Tiles(eng::Vec2 edgeposition, int iteration);
    void Spawn_Player();

    // --- camera and tint ------------------------------------------------------------------------
    void Screen_Shake(double strength, bool resetduration);
    void Restore_Screen_Shake();
    void Disable_Tint();
    void Set_Camera_Limits();
    // End walls at the terrain's two ends; whatever still gets below the stage is dealt with.
    void Set_Stage_Bounds();
    void Return_To_Stage(eng::KinematicBody* body, bool above);
    // The point of a spawn path nearest to p, or nothing on a stage without paths.
    std::optional<eng::Vec2> Nearest_Ground(eng::Vec2 p) const;
    int rescues = 0;  // bodies put back from below the stage
    // A flier above the stage is put back only once it has stayed up there this
    // long: one that rises a moment over the tiles comes down by itself.
    static constexpr int kFlierStepsAbove = 180;
    struct TimeAbove {
        uint64_t first = 0, last = 0;  // physics steps
    };
    std::unordered_map<const eng::KinematicBody*, TimeAbove> fliers_above;
    static constexpr eng::Vec2 kCameraOffset{0, -150};
    double shaketime = 0;
    double shakestrength = 0;

    // The input-device switch, for every event no control consumed.
    void On_Input(const eng::InputEvent& ev);
    // A pad plugged in or pulled out; losing the one in use pauses the run.
    void Pad_Connection(int device, bool connected);

    void _ready() override;
    void _exit_tree() override;
    void _physics_process(double dt) override;
    void _process(double dt) override;

    nlohmann::json to_json() const;

private:
    std::optional<eng::Rect2> terrain_extent();
    std::unique_ptr<WorldTile> load_tile(const std::string& asset);
    // Content the stage needs is broken: the stage is not played, the program ends with status 1.
    void refuse_to_start(const std::string& why);
    WorldTile* add_tile(std::unique_ptr<WorldTile> tile, const std::string& asset);
    void creation_sequence();
};

}  // namespace vethrim
