// The built-in player of --autoplay. It drives the hero through the same input
// actions a player presses: it opens the chests on its way, activates the
// altar, fights what comes near with the basic attack and the skills, takes a
// reward and walks into the portal, stage after stage, through the Collector's
// stage and the Cathedral to the victory. It keeps to no randomness of its own,
// so a seed replays the same run. Each milestone is one line on its log.
#pragma once
#include <map>
#include <optional>
#include <ostream>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "game/autoplay/Navigator.h"

namespace vethrim {

class Character;
class WorldMaster;

class AutoPlayer : public eng::Node {
public:
    // `stages` above 0: take every portal, also the Cathedral's, and end the
    // program once that many stages have been left. 0: play to the end of the run.
    AutoPlayer(std::ostream& log, int stages = 0);
    ~AutoPlayer() override;

    // One line on where the hero stands and what it was after.
    void Report_End();

    void _physics_process(double dt) override;

    // What the player is after; named in the log.
    enum class Goal { None, Chest, Altar, Fight, Reward, Item, Portal, Display, FinalBoss, Meteorite, Done };
    static const char* goal_name(Goal g);
    Goal goal() const { return goal_; }

private:
    struct Target {
        Goal goal = Goal::None;
        eng::Vec2 at;
        float reach = 40;
        eng::Handle<eng::Node> node;
        bool interact = false;  // press Interact once there
        bool under = false;     // a boss struck from under it, within `reach` of its middle
    };

    void enter_stage(WorldMaster& w);
    void watch(WorldMaster& w, Character& hero);
    Target choose(WorldMaster& w, Character& hero);
    std::optional<Target> nearest_chest(WorldMaster& w, Character& hero);
    std::optional<Target> fight_target(WorldMaster& w, Character& hero, bool bossesonly);
    // With `bossesonly` the foes on the way are walked past.
    bool fight(WorldMaster& w, Character& hero, bool bossesonly);
    Character* engaged(WorldMaster& w, Character& hero, bool hunting, bool bossesonly);
    // Whether the basic attack, facing `dir` with the feet `lift` px higher, hits the foe.
    bool strikes(Character& hero, Character& foe, int dir, float lift = 0) const;
    // The same from feet standing elsewhere, with `reach` of a shot's range;
    // below 1 for a place to shoot from, where only a straight shot counts.
    bool strikes_from(Character& hero, Character& foe, int dir, eng::Vec2 feet, float reach = 1) const;
    float jump_rise(eng::Vec2 feet) const;
    // How far from a boss's middle the hero stands under it, out of its swing; 0: not under this one.
    float under_reach(Character& hero, Character& boss) const;
    void watch_swings(WorldMaster& w, Character& hero);
    bool is_boss(const Character& c) const;
    float firing_distance(Character& hero, Character& foe, eng::Vec2 feet, const Target& t) const;
    void hold_attack(bool down);
    int unhurt_steps() const;
    bool unwounded(Character& foe);
    bool leave_unhurt(Character& hero, Character& foe, bool boss);
    void unblock(Character& hero);
    void flip_reward();
    bool wide_floor(Character& hero, int behind = 0) const;
    void travel(Character& hero, const Target& t);
    void follow_move(Character& hero);
    void hold(const std::string& action, bool down);
    void tap(const std::string& action);
    void release_all();
    void commit();
    void play();
    void log(const std::string& what);
    std::string where(Character& hero) const;
    bool unreachable(const eng::Node* n) const;
    float near_goal(const eng::Node* n) const;

    std::ostream& out_;
    int stagesleft_;
    long long frame_ = 0;
    eng::Handle<WorldMaster> world_;
    int stagecount_ = 0;
    Navigator nav_;
    Goal goal_ = Goal::None;
    eng::Handle<eng::Node> goalnode_;

    // The move under way and how far it has got.
    std::optional<Move> move_;
    int movestep_ = 0, airsteps_ = 0;
    bool leftfloor_ = false;
    Navigator::Route route_;
    int replan_ = 0;
    int stillsteps_ = 0;
    int outofreach_ = 0;  // steps hunting a foe that no place strikes
    eng::Rect2 foespan_;  // where that foe went meanwhile
    size_t terrains_ = 0;  // terrain blocks of the stage: a wall that goes changes the map
    long long stagestart_ = 0;

    std::map<std::string, bool> held_;
    std::map<std::string, bool> want_;
    int jumpclock_ = 0;
    float stepoutx_ = 0, lastx_ = 0;
    int pushsteps_ = 0, turnsteps_ = 0, floorsteps_ = 0, blockedtries_ = 0;
    bool rewardside_ = false;  // the reward on the altar's right
    long long rewardsince_ = 0;
    long long stepoutuntil_ = 0;
    bool jumpstrike_ = false;
    eng::Handle<Character> foe_;
    double foehealth_ = 0;
    int foesteps_ = 0, arrivedsteps_ = 0;
    int wayfightsteps_ = 0;  // steps fighting the foes on the way to the goal, then walking past them
    bool foughtboss_ = false;
    // The widest gap seen between each boss's middle and its blows: a boss
    // moves its blow's box as it strikes, and the hero judges by the blows it saw.
    std::vector<std::pair<const eng::Node*, float>> swinggaps_;
    bool nounder_ = false;  // no way under the boss found: it is fought from afar for a while
    std::vector<const eng::Node*> giveup_;  // targets found out of reach on this stage
    std::vector<const eng::Node*> unhurt_;  // foes the attacks did not wound, left alone for a while
    std::vector<Place> badplaces_;  // places the boss took no wound from, for a while
    long long goalsince_ = 0;
    bool stuckreported_ = false, leftreported_ = false, ended_ = false;
    bool altarseen_ = false, eventseen_ = false, clearedseen_ = false, portalseen_ = false, finalseen_ = false;
};

}  // namespace vethrim
