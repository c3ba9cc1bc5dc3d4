#include "game/autoplay/AutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/core/SceneTree.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/GameVariables.h"
#include "game/characters/Character.h"
#include "game/ui/HUD.h"
#include "game/world/WorldMaster.h"
#include "game/world/item_effects/AzulMeteorite.h"
#include "game/world/props/BossAltar.h"
#include "game/world/props/CathedralProps.h"
#include "game/world/props/Chest.h"
#include "game/world/props/CollectorsDisplay.h"
#include "game/world/props/LaunchPad.h"
#include "game/world/props/Portal.h"
#include "game/world/props/WorldItem.h"

namespace vethrim {

namespace {

const char* const kActions[] = {"Move_Left", "Move_Right", "Jump",   "Basic_Attack",
                                "Skill1",    "Skill2",     "Skill3", "Interact"};

constexpr int kReplanSteps = 15;
constexpr double kChestSeconds = 45;     // time a stage may spend on chests before the altar
constexpr double kStuckSeconds = 120;    // a goal not reached in this long is reported
constexpr double kSideGoalSeconds = 60;  // the longest a chest or an item is gone after
constexpr double kGiveUpSeconds = 4;     // standing this long at the nearest place to a side goal
constexpr double kStepOutSeconds = 2.5;  // standing at a prop this long with no answer
constexpr double kBlockedSeconds = 0.75;  // walking this long without moving
constexpr double kUnhurtSeconds = 8;  // attacking this long without a wound
constexpr int kWideFloorCells = 7;
constexpr float kItemReach = 20;  // an item is taken when the hero's pick-up area touches it
constexpr int kBlockedTries = 3;
constexpr size_t kBadPlaces = 3;  // places a boss is struck from without a wound before it is left alone
constexpr float kStraightShot = 0.99f;  // the whole range, counting only shots that fly straight into the foe
constexpr double kWayFightSeconds = 30;  // fighting the foes met on the way, then walking past them
// A hero slow to bring a boss down fights the foes about it for a shorter
// while, then walks past them for longer: the boss does not wait.
constexpr double kBossWayFightSeconds = 8;
constexpr double kBossWalkPastSeconds = 45;
constexpr float kPlannedReach = 0.85f;  // the share of its range a place to shoot from uses
// Shots from afar are slow to tell: the spread and the skills' fans miss, and
// a slow fight lets the boss grow. A shooter closes in to this distance.
constexpr float kPlannedRange = 480;
constexpr int kDrawOutCells = 12;       // how far the hero walks off to draw a foe out of reach
constexpr double kDrawOutSeconds = 2.5;
constexpr double kRewardSeconds = 15;  // trying one reward this long before the other
constexpr float kSwingMargin = 12;  // kept from the edge of a foe's swing when standing under it
constexpr float kUnderGap = 24;  // the least room under a foe worth standing in

bool alive(const Character* c) { return c && c->health > 0 && c->current_state != CharacterState::DEAD; }

// How a hero's basic attack reaches, as a player learns it: a melee swing
// strikes through the hero's hit box; a shot leaves the muzzle at a height over
// the feet and flies straight ahead, a spread widening with the distance.
struct Weapon {
    bool shot = false;
    float muzzle = 16, height = 0, radius = 0, spread = 0, range = 0;
    float standoff = 0;  // the distance a shooter keeps from its target
    bool seeking = false;  // skill 1 or skill 3 finds its target on its own
    bool skill2 = true;    // skill 2 strikes (the Azulmancer's only blinks)
    // Cells of floor behind the hero that skills 2 and 3 need: the
    // Pathfinder's hop and vault carry it far back, over a ledge as likely,
    // and the vault up onto what may be a ledge with no way down: kept for a boss.
    int backcells = 0;
    bool pressesboss = false;  // slow to bring a boss down: keeps after it, past the foes about it
    // Its shots still wound a boss from inside it: it stands under a boss
    // whose blows land far off its middle (the Giant's stomps), where
    // neither they nor the thrown axes knock it about.
    bool standsunder = false;
};

Weapon weapon_of(const std::string& hero) {
    if (hero == "pathfinder") return {true, 16, -43, 7, 0, 1100, 240, true, true, 16, true, true};
    if (hero == "azulmancer") return {true, 10, -20, 13, 0, 1000, 240, true, false};
    if (hero == "bounty hunter") return {true, 16, -43, 7, 0.2f, 330, 170, false, true, 0, true};
    return {};
}

eng::Rect2 hurt_bounds(const Character& c) {
    if (c.HurtBox && !c.HurtBox->shapes.empty()) return c.HurtBox->global_bounds();
    return {c.global_position() + c.shape.pos, c.shape.size};
}

// How far the foe's blow lands clear of its middle, less the hero's half
// width: the blow's box lies to one side and turns with the foe.
float swing_gap(const Character& foe, const Character& hero) {
    if (!foe.HitBox || foe.HitBox->shapes.empty()) return 0;
    const eng::Rect2 box = foe.HitBox->global_bounds();
    const float x = foe.global_position().x;
    const float gap = box.left() > x ? box.left() - x : box.right() < x ? x - box.right() : 0;
    return gap - hero.shape.size.x / 2 - kSwingMargin;
}

template <class T>
void collect(eng::Node* n, std::vector<T*>& out) {
    for (auto& c : n->children()) {
        if (c->is_queued_for_deletion()) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        if (!dynamic_cast<Character*>(c.get())) collect(c.get(), out);
    }
}

template <class T>
std::vector<T*> all_of(eng::Node& n) {
    std::vector<T*> out;
    collect(&n, out);
    return out;
}

}  // namespace

AutoPlayer::AutoPlayer(std::ostream& log, int stages) : eng::Node("AutoPlayer"), out_(log), stagesleft_(stages) {
    pause_mode = eng::PauseMode::Process;
}

AutoPlayer::~AutoPlayer() { release_all(); }

const char* AutoPlayer::goal_name(Goal g) {
    switch (g) {
        case Goal::None: return "none";
        case Goal::Chest: return "chest";
        case Goal::Altar: return "altar";
        case Goal::Fight: return "fight";
        case Goal::Reward: return "reward";
        case Goal::Item: return "item";
        case Goal::Portal: return "portal";
        case Goal::Display: return "display";
        case Goal::FinalBoss: return "final-boss";
        case Goal::Meteorite: return "meteorite";
        case Goal::Done: return "done";
    }
    return "none";
}

// --- input --------------------------------------------------------------------------------------

// What the player wants held is gathered over a step and pressed or let go
// once at its end: a key let go and pressed again within one step would reach
// the game a step late, and the next step's change later still.
void AutoPlayer::hold(const std::string& action, bool down) { want_[action] = down; }

// Pressed for this step only: the next step lets it go, so the next tap is a new press.
void AutoPlayer::tap(const std::string& action) { hold(action, true); }

void AutoPlayer::commit() {
    for (const char* action : kActions) {
        bool down = want_[action];
        bool& h = held_[action];
        if (down == h) continue;
        h = down;
        if (down)
            eng::input().action_press(action);
        else
            eng::input().action_release(action);
    }
    want_.clear();
}

void AutoPlayer::release_all() {
    for (auto& [action, down] : held_)
        if (down) eng::input().action_release(action);
    held_.clear();
    want_.clear();
}

// --- the log --------------------------------------------------------------------------------------

void AutoPlayer::log(const std::string& what) {
    WorldMaster* w = world_.get();
    out_ << "autoplay: frame=" << frame_ << " stage=" << game_variables().stage << " asset="
         << (w ? w->stageasset : std::string("-")) << " " << what << "\n";
    out_.flush();
}

std::string AutoPlayer::where(Character& hero) const {
    std::ostringstream s;
    eng::Vec2 at = hero.global_position();
    s << "hero=" << game_variables().player1character << " pos=" << std::lround(at.x) << "," << std::lround(at.y);
    std::string tile = "-";
    if (WorldMaster* w = world_.get()) {
        const WorldTile* first = nullptr;
        for (auto& h : w->tilearray) {
            const WorldTile* t = h.get();
            if (!t) continue;
            if (!first) first = t;
            if (t->interior && at.x >= t->global_position().x && at.x < t->rightedge.x) tile = t->asset;
        }
        if (tile == "-" && !w->tilearray.empty() && first) {
            const WorldTile* last = w->tilearray.back().get();
            tile = at.x < 0 ? first->asset : last ? last->asset : "-";
        }
    }
    s << " tile=" << tile;
    if (auto p = nav_.place_at(at)) s << " cell=" << p->cx << "," << p->fy;
    return s.str();
}

void AutoPlayer::Report_End() {
    if (ended_) return;
    ended_ = true;
    WorldMaster* w = world_.get();
    auto* hero = w ? dynamic_cast<Character*>(w->player1.get()) : nullptr;
    log(std::string("end goal=") + goal_name(goal_) + (hero ? " " + where(*hero) : std::string()));
}

// --- every step -------------------------------------------------------------------------------------

void AutoPlayer::_physics_process(double) {
    ++frame_;
    want_.clear();
    play();
    if (!ended_) commit();
}

void AutoPlayer::play() {
    auto* w = tree() ? dynamic_cast<WorldMaster*>(tree()->current_stage()) : nullptr;
    if (!w || tree()->stage_change_pending()) return;
    if (w != world_.get()) enter_stage(*w);
    if (ended_) return;
    auto* hero = dynamic_cast<Character*>(w->player1.get());
    if (!hero) return;
    HeroMotion m{hero->shape, float(hero->basemovementspeed * hero->movementspeedmodifier), float(hero->jumpspeed),
                 float(hero->gravity), tree()->physics_dt()};
    if (!(m == nav_.motion()) || tree()->physics().terrains().size() != terrains_) {
        std::vector<Navigator::Pad> pads;
        for (LaunchPad* pad : all_of<LaunchPad>(*w))
            pads.push_back({pad->LaunchArea->global_bounds(), float(pad->launchspeed), LaunchPad::kLaunchCooldown});
        nav_.reset(&tree()->physics(), m, std::move(pads));
        terrains_ = tree()->physics().terrains().size();
        route_ = {};
        replan_ = 0;
    }
    watch(*w, *hero);
    if (ended_) return;
    watch_swings(*w, *hero);
    // A foe left alone is tried again later: it may have come within reach.
    if (frame_ % int(kUnhurtSeconds * 3 / tree()->physics_dt()) == 0) {
        unhurt_.clear();
        badplaces_.clear();
        nounder_ = false;
    }
    if (!alive(hero) || w->stagechanging || w->victory) {
        for (const char* a : kActions) hold(a, false);
        return;
    }
    Target t = choose(*w, *hero);
    if (t.goal != goal_ || t.node.get() != goalnode_.get()) {
        goal_ = t.goal;
        goalnode_ = t.node;
        goalsince_ = frame_;
        blockedtries_ = 0;
        stuckreported_ = false;
        route_ = {};
        replan_ = 0;
    }
    const double ongoal = double(frame_ - goalsince_) * tree()->physics_dt();
    if (!stuckreported_ && ongoal > kStuckSeconds) {
        stuckreported_ = true;
        log(std::string("stuck goal=") + goal_name(goal_) + " " + where(*hero));
    }
    if ((t.goal == Goal::Chest || t.goal == Goal::Item || t.goal == Goal::Display) && ongoal > kSideGoalSeconds) {
        // A side goal the hero keeps being thrown off the way to is given up at last.
        giveup_.push_back(t.node.get());
        log(std::string("given up goal=") + goal_name(t.goal) + " " + where(*hero));
    }
    if (t.goal == Goal::None || t.goal == Goal::Done) {
        for (const char* a : kActions) hold(a, false);
        return;
    }
    auto* altar = dynamic_cast<BossAltar*>(w->bossaltar.get());
    if (altar && altar->itemcollection && (altar->item1collect || altar->item2collect) && hero->is_on_floor()) {
        // A reward in front of the hero is taken before anything else.
        if (frame_ % 12 == 0) tap("Interact");
        return;
    }
    // Foes on the way are fought for a while, then walked past for as long
    // (a hero pressing a boss: shorter, then longer), striking only a boss: the
    // stage may send foes without end, and the goal, the boss too, waits behind them.
    const bool hunting = t.goal == Goal::Fight || t.goal == Goal::FinalBoss;
    const double dt = tree()->physics_dt();
    const bool pressing = hunting && weapon_of(game_variables().player1character).pressesboss;
    const int wayfight = int((pressing ? kBossWayFightSeconds : kWayFightSeconds) / dt);
    const int walkpast = int((pressing ? kBossWalkPastSeconds : kWayFightSeconds) / dt);
    if (wayfightsteps_ > wayfight + walkpast) wayfightsteps_ = 0;
    if (wayfightsteps_ >= wayfight) ++wayfightsteps_;
    const bool pastfoes = wayfightsteps_ >= wayfight;
    if (!move_ && (hunting || !pastfoes) && fight(*w, *hero, pastfoes)) {
        if (!pastfoes && !foughtboss_) ++wayfightsteps_;
        return;
    }
    if (move_) hold_attack(false);
    travel(*hero, t);
    unblock(*hero);
}

void AutoPlayer::flip_reward() {
    rewardside_ = !rewardside_;
    rewardsince_ = frame_;
}

// Walking into something that does not give way, a foe standing in the way
// most often: the hero jumps over it, striking with the skills.
void AutoPlayer::unblock(Character& hero) {
    const float x = hero.global_position().x;
    const bool pushing = (want_["Move_Left"] || want_["Move_Right"]) && !move_ && hero.is_on_floor() &&
                         !hero.movementinputlock && std::fabs(x - lastx_) < 0.5f;
    lastx_ = x;
    pushsteps_ = pushing ? pushsteps_ + 1 : 0;
    if (pushsteps_ < int(kBlockedSeconds / tree()->physics_dt())) return;
    pushsteps_ = 0;
    log("blocked " + where(hero));
    if ((goal_ == Goal::Chest || goal_ == Goal::Item || goal_ == Goal::Display) && ++blockedtries_ >= kBlockedTries) {
        giveup_.push_back(goalnode_.get());
        blockedtries_ = 0;
    }
    tap("Jump");
    hold("Skill1", true);
    hold("Skill3", true);
}

void AutoPlayer::enter_stage(WorldMaster& w) {
    world_ = eng::Handle<WorldMaster>(&w);
    ++stagecount_;
    nav_ = Navigator();
    terrains_ = 0;
    move_.reset();
    route_ = {};
    giveup_.clear();
    unhurt_.clear();
    swinggaps_.clear();
    nounder_ = false;
    altarseen_ = eventseen_ = clearedseen_ = portalseen_ = finalseen_ = leftreported_ = false;
    rewardside_ = false;
    rewardsince_ = frame_;
    goal_ = Goal::None;
    goalsince_ = stagestart_ = frame_;
    std::string tiles;
    for (auto& h : w.tilearray)
        if (h) tiles += (tiles.empty() ? "" : ",") + h->asset;
    log("enter tiles=" + (tiles.empty() ? std::string("-") : tiles));
    if (stagesleft_ > 0 && stagecount_ > stagesleft_) {
        ended_ = true;
        log("done");
        release_all();
        if (tree()) tree()->quit(0);
    }
}

void AutoPlayer::watch(WorldMaster& w, Character& hero) {
    auto* altar = dynamic_cast<BossAltar*>(w.bossaltar.get());
    if (altar && altar->open && !altarseen_) {
        altarseen_ = true;
        log("altar " + where(hero));
    }
    if (w.bossevent && !eventseen_) {
        eventseen_ = true;
        log("event");
    }
    if (w.cleared && !clearedseen_) {
        clearedseen_ = true;
        log("cleared");
    }
    if (w.stagechanging && !portalseen_) {
        portalseen_ = true;
        log("portal " + where(hero));
    }
    if (w.finalevent && !finalseen_) {
        finalseen_ = true;
        log("final-boss");
    }
    eng::Vec2 at = hero.global_position();
    if (!leftreported_ && nav_.right() > nav_.left() &&
        (at.x < nav_.left() - 64 || at.x > nav_.right() + 64 || at.y > nav_.bottom() + 128)) {
        leftreported_ = true;
        log("left-stage " + where(hero));
    }
    if (w.hud && w.hud->end_of_run_shown()) {
        log(std::string(w.victory ? "victory " : "death ") + where(hero));
        Report_End();
        release_all();
        if (tree()) tree()->quit(0);
    }
}

// --- what to do next -------------------------------------------------------------------------------------

// How much farther than the usual the goal under way counts as near: a way
// that leads off a little first does not make the hero turn back and forth.
float AutoPlayer::near_goal(const eng::Node* n) const { return n == goalnode_.get() ? 1.5f : 1.f; }

bool AutoPlayer::unreachable(const eng::Node* n) const {
    return std::find(giveup_.begin(), giveup_.end(), n) != giveup_.end() ||
           std::find(unhurt_.begin(), unhurt_.end(), n) != unhurt_.end();
}

std::optional<AutoPlayer::Target> AutoPlayer::nearest_chest(WorldMaster& w, Character& hero) {
    eng::Vec2 at = hero.global_position();
    std::optional<Target> best;
    float bestd = 1e30f;
    auto consider = [&](eng::Node* n, Goal g, eng::Vec2 p, float reach, bool interact, float maxd) {
        if (unreachable(n)) return;
        float d = std::fabs(p.x - at.x) + 2 * std::fabs(p.y - at.y);
        if (d > maxd * near_goal(n) || d >= bestd) return;
        bestd = d;
        best = Target{g, p, reach, eng::Handle<eng::Node>(n), interact};
    };
    for (WorldItem* item : all_of<WorldItem>(w))
        if (!item->taken && item->is_on_floor()) consider(item, Goal::Item, item->global_position(), kItemReach, item->azul, 900);
    for (Chest* c : all_of<Chest>(w))
        if (!c->open && !c->disabled) consider(c, Goal::Chest, c->global_position(), 30, true, 1600);
    for (CollectorsDisplay* d : all_of<CollectorsDisplay>(w))
        if (!d->open && !d->disabled && !d->trader() && d->cost <= game_variables().money)
            consider(d, Goal::Display, d->global_position(), 30, true, 1e9f);
    return best;
}

std::optional<AutoPlayer::Target> AutoPlayer::fight_target(WorldMaster& w, Character& hero, bool bossesonly) {
    eng::Vec2 at = hero.global_position();
    Character* best = nullptr;
    float bestd = 1e30f;
    auto consider = [&](Character* c) {
        if (!alive(c) || c == &hero || c->faction == hero.faction || c->worldmasterslavecharacter || unreachable(c))
            return;
        float d = (c->global_position() - at).length();
        if (d < bestd) {
            bestd = d;
            best = c;
        }
    };
    for (auto& h : w.activeboss) consider(h.get());
    if (!best && !bossesonly)
        for (auto& c : w.children()) consider(dynamic_cast<Character*>(c.get()));
    if (!best) return std::nullopt;
    eng::Vec2 foe = best->global_position();
    // A foe in the air is struck from the floor under it, at the top of a jump.
    if (best->airbornemovement) foe.y += 130;
    Weapon wpn = weapon_of(game_variables().player1character);
    if (!wpn.shot) return Target{Goal::Fight, foe, 40, eng::Handle<eng::Node>(best), false};
    if (const float under = under_reach(hero, *best); under > 0)
        return Target{Goal::Fight, foe, under, eng::Handle<eng::Node>(best), false, true};
    // A shot needs room to fly: the shooters keep their distance, on the side
    // the hero is on unless the stage ends there.
    float side = at.x < foe.x ? -1.f : 1.f;
    if (foe.x + side * wpn.standoff < nav_.left() + 64 || foe.x + side * wpn.standoff > nav_.right() - 64) side = -side;
    eng::Vec2 stand = foe + eng::Vec2{side * wpn.standoff, 0};
    return Target{Goal::Fight, stand, wpn.standoff * 0.4f, eng::Handle<eng::Node>(best), false};
}

AutoPlayer::Target AutoPlayer::choose(WorldMaster& w, Character& hero) {
    auto* altar = dynamic_cast<BossAltar*>(w.bossaltar.get());
    auto* portal = dynamic_cast<Portal*>(w.portal.get());
    const bool takeportal = stagesleft_ > 0 || !w.cathedral;
    auto at_portal = [&]() -> Target {
        return {Goal::Portal, portal->global_position(), 24, eng::Handle<eng::Node>(portal), true};
    };
    if (w.stagetype == 1) {
        // The Collector's stage: what can be afforded on the way, then the way out.
        if (auto side = nearest_chest(w, hero)) return *side;
        if (portal) return at_portal();
        return {};
    }
    if (!altar) return portal ? at_portal() : Target{};
    if (!altar->open) {
        double onstage = double(frame_ - stagestart_) * tree()->physics_dt();
        if (onstage < kChestSeconds)
            if (auto side = nearest_chest(w, hero)) return *side;
        return {Goal::Altar, altar->global_position(), 40, eng::Handle<eng::Node>(altar), true};
    }
    if (w.bossevent) {
        if (auto boss = fight_target(w, hero, true)) return *boss;
        // Nothing to hunt yet: hold the ground by the altar.
        return {Goal::Fight, altar->global_position(), 200, eng::Handle<eng::Node>(altar), false};
    }
    if (!w.cleared) return {Goal::Altar, altar->global_position(), 200, eng::Handle<eng::Node>(altar), false};
    if (altar->itemcollection) {
        // A reward in front of the hero is taken; else the hero steps to one,
        // and to the other one after a while.
        if (altar->item1collect || altar->item2collect)
            return {Goal::Reward, hero.global_position(), 1000, eng::Handle<eng::Node>(altar), true};
        if (goal_ != Goal::Reward) rewardsince_ = frame_;
        if (double(frame_ - rewardsince_) * tree()->physics_dt() > kRewardSeconds) flip_reward();
        eng::Vec2 reward = altar->global_position() +
                           eng::Vec2{rewardside_ ? BossAltar::kItem2Rest.x : BossAltar::kItem1Rest.x, 0};
        return {Goal::Reward, reward, 16, eng::Handle<eng::Node>(altar), true};
    }
    if (w.cathedral && !takeportal) {
        if (auto boss = fight_target(w, hero, true)) return {Goal::FinalBoss, boss->at, boss->reach, boss->node, false};
        for (AzulMeteorite* m : all_of<AzulMeteorite>(w))
            if (m->enabled) return {Goal::Meteorite, m->global_position(), 8, eng::Handle<eng::Node>(m), false};
        for (VethrimOneSpawn* s : all_of<VethrimOneSpawn>(w))
            return {Goal::FinalBoss, s->global_position(), 120, eng::Handle<eng::Node>(s), false};
        return {};
    }
    for (WorldItem* item : all_of<WorldItem>(w))
        if (!item->taken && item->is_on_floor() && !unreachable(item) &&
            (item->global_position() - hero.global_position()).length() < 900 * near_goal(item))
            return {Goal::Item, item->global_position(), kItemReach, eng::Handle<eng::Node>(item), item->azul};
    if (portal) return at_portal();
    return {};
}

// --- fighting ---------------------------------------------------------------------------------------------


bool AutoPlayer::strikes(Character& hero, Character& foe, int dir, float lift) const {
    return strikes_from(hero, foe, dir, hero.global_position() - eng::Vec2{0, lift});
}

bool AutoPlayer::strikes_from(Character& hero, Character& foe, int dir, eng::Vec2 at, float reach) const {
    Weapon wpn = weapon_of(game_variables().player1character);
    eng::Rect2 r = hurt_bounds(foe);
    if (!wpn.shot) {
        if (!hero.HitBox || hero.HitBox->shapes.empty()) return false;
        const int facing = hero.sprite && hero.sprite->flip_h ? -1 : 1;
        eng::Rect2 box = hero.HitBox->global_bounds();
        box.pos += at - hero.global_position();
        if (dir != facing) box.pos.x = 2 * at.x - box.right();
        return box.intersects(r);
    }
    const float x0 = at.x + float(dir) * wpn.muzzle, y0 = at.y + wpn.height;
    const float nearx = dir > 0 ? r.left() - x0 : x0 - r.right();
    const float farx = dir > 0 ? r.right() - x0 : x0 - r.left();
    // The middle of the foe ahead of the muzzle: a shot from inside it flies off.
    if (farx <= r.size.x / 2 || nearx > wpn.range * reach) return false;
    // A place to shoot from is chosen where the shots fly straight into the
    // foe; from elsewhere a shot is worth firing if the spread may graze it.
    const float band = reach < 1 ? wpn.radius : wpn.radius + wpn.spread * std::max(0.f, nearx + r.size.x / 2);
    if (y0 < r.top() - band || y0 > r.bottom() + band) return false;
    // A shot stops at the first wall.
    if (nearx > 0 && tree()) {
        eng::Rect2 bullet{{x0 - 2, y0 - 2}, {4, 4}};
        if (tree()->physics().sweep(bullet, {float(dir) * nearx, 0}, std::nullopt)) return false;
    }
    return true;
}

// Whether the floor goes on for a few strides either way, and for `behind`
// cells at the hero's back, with no ledge to fall off.
bool AutoPlayer::wide_floor(Character& hero, int behind) const {
    auto p = nav_.place_at(hero.global_position());
    if (!p) return false;
    const int back = hero.sprite && hero.sprite->flip_h ? 1 : -1;
    for (int d = -std::max(kWideFloorCells, behind); d <= std::max(kWideFloorCells, behind); ++d) {
        const bool needed = std::abs(d) <= kWideFloorCells || d * back > 0;
        if (needed && !nav_.stand_x({p->cx + d, p->fy})) return false;
    }
    return true;
}

// How high a jump from feet standing there gets before a ceiling stops it.
float AutoPlayer::jump_rise(eng::Vec2 feet) const {
    const HeroMotion& m = nav_.motion();
    const float apex = m.gravity > 0 ? m.jumpspeed * m.jumpspeed / (2 * m.gravity) : 0;
    if (!tree() || apex <= 0) return apex;
    eng::Rect2 body{feet + m.shape.pos, m.shape.size};
    body.size.y -= 1;  // standing on the floor is not a contact
    auto hit = tree()->physics().sweep(body, {0, -apex}, feet.y + m.shape.bottom());
    return hit ? apex * hit->t : apex;
}

void AutoPlayer::watch_swings(WorldMaster& w, Character& hero) {
    for (auto& h : w.activeboss) {
        Character* boss = h.get();
        if (!alive(boss)) continue;
        const float gap = swing_gap(*boss, hero);
        auto seen = std::find_if(swinggaps_.begin(), swinggaps_.end(), [&](auto& g) { return g.first == boss; });
        if (seen == swinggaps_.end())
            swinggaps_.emplace_back(boss, gap);
        else
            seen->second = std::max(seen->second, gap);
    }
}

bool AutoPlayer::is_boss(const Character& c) const {
    WorldMaster* w = world_.get();
    return w && std::any_of(w->activeboss.begin(), w->activeboss.end(), [&](auto& h) { return h.get() == &c; });
}

float AutoPlayer::under_reach(Character& hero, Character& boss) const {
    if (nounder_ || boss.airbornemovement || !weapon_of(game_variables().player1character).standsunder) return 0;
    auto seen = std::find_if(swinggaps_.begin(), swinggaps_.end(), [&](auto& g) { return g.first == &boss; });
    if (seen == swinggaps_.end()) return 0;  // not a boss
    const float gap = std::max(seen->second, swing_gap(boss, hero));
    return gap >= kUnderGap ? gap : 0;
}

// 0 where the attack reaches the foe from feet standing there, from the floor
// or from the top of a jump; else how far the place is from the stand point.
float AutoPlayer::firing_distance(Character& hero, Character& foe, eng::Vec2 feet, const Target& t) const {
    const float away = 1 + std::max(0.f, std::fabs(feet.x - t.at.x) - t.reach) + std::fabs(feet.y - t.at.y) * 2;
    if (auto p = nav_.place_at(feet); p && std::find(badplaces_.begin(), badplaces_.end(), *p) != badplaces_.end())
        return away;
    if (t.under) {
        const bool inside = std::fabs(feet.x - t.at.x) <= t.reach && std::fabs(feet.y - t.at.y) <= Navigator::kCell;
        return inside && (strikes_from(hero, foe, 1, feet) || strikes_from(hero, foe, -1, feet)) ? 0 : away;
    }
    const int dir = foe.global_position().x < feet.x ? -1 : 1;
    // A place is chosen with some of the range to spare: the hero stops a little off it.
    const Weapon wpn = weapon_of(game_variables().player1character);
    const float reach = wpn.shot ? std::min(kPlannedReach, kPlannedRange / wpn.range) : kPlannedReach;
    if (strikes_from(hero, foe, dir, feet, reach)) return 0;
    // A hero that stands under a boss shoots one on a ledge overhead from the
    // ledge, not from a jump: the arrows, loosed as the jump turns, strike the ledge as often.
    if (foe.global_position().y < feet.y - 64 && !(wpn.standsunder && !foe.airbornemovement && is_boss(foe))) {
        if (strikes_from(hero, foe, dir, feet - eng::Vec2{0, jump_rise(feet) / 2}, reach)) return 0;
    }
    return away;
}

// The foe worth the attacks now: the boss while hunting one, else whatever can be struck.
Character* AutoPlayer::engaged(WorldMaster& w, Character& hero, bool hunting, bool bossesonly) {
    eng::Vec2 at = hero.global_position();
    const float reach = weapon_of(game_variables().player1character).shot ? 320 : 140;
    Character* best = nullptr;
    float bestd = 1e30f;
    auto consider = [&](Character* c, float maxd) {
        if (!alive(c) || c == &hero || c->faction == hero.faction || c->worldmasterslavecharacter || unreachable(c))
            return;
        eng::Vec2 d = c->global_position() - at;
        if (std::fabs(d.x) > maxd || std::fabs(d.y) > 260) return;
        if (!strikes(hero, *c, 1) && !strikes(hero, *c, -1)) return;
        if (d.length() < bestd) {
            bestd = d.length();
            best = c;
        }
    };
    if (hunting) {
        for (auto& h : w.activeboss) consider(h.get(), 1e9f);
        if (best) return best;
    }
    if (!bossesonly)
        for (auto& c : w.children()) consider(dynamic_cast<Character*>(c.get()), reach);
    if (best || !hunting) return best;
    if (auto boss = fight_target(w, hero, true)) return static_cast<Character*>(boss->node.get());
    return nullptr;
}

int AutoPlayer::unhurt_steps() const { return int(kUnhurtSeconds / tree()->physics_dt()); }

// Counts the steps of attacking a foe since its last wound; true once that is too long.
// A wound is any loss of health, so a boss that regenerates does not hide the hits.
bool AutoPlayer::unwounded(Character& foe) {
    const bool wounded = &foe == foe_.get() && foe.health < foehealth_;
    if (&foe != foe_.get() || wounded) foesteps_ = 0;
    foe_ = eng::Handle<Character>(&foe);
    foehealth_ = foe.health;
    return ++foesteps_ > unhurt_steps();
}

// A foe the attacks do not hurt is left alone for a while; a boss is struck
// from other places first.
bool AutoPlayer::leave_unhurt(Character& hero, Character& foe, bool boss) {
    foesteps_ = 0;
    hold_attack(false);
    auto place = nav_.place_at(hero.global_position());
    if (boss && place && badplaces_.size() < kBadPlaces) {
        badplaces_.push_back(*place);
        log("no wound from here foe=" + foe.assetpath + " " + where(hero));
        // What keeps it from harm may be among the foes walked past: they are fought again.
        if (weapon_of(game_variables().player1character).pressesboss) wayfightsteps_ = 0;
        route_ = {};
        replan_ = 0;
        return false;
    }
    unhurt_.push_back(&foe);
    log("unhurt foe=" + foe.assetpath + " " + where(hero));
    return false;
}

void AutoPlayer::hold_attack(bool down) {
    hold("Basic_Attack", down);
    // Held with the basic attack, a skill goes off whenever it is ready.
    hold("Skill1", down);
    hold("Skill3", down);
}

bool AutoPlayer::fight(WorldMaster& w, Character& hero, bool bossesonly) {
    const bool hunting = goal_ == Goal::Fight || goal_ == Goal::FinalBoss;
    Character* foe = engaged(w, hero, hunting, bossesonly);
    hold("Basic_Attack", false);
    if (!foe) {
        jumpstrike_ = false;
        hold_attack(false);
        return false;
    }
    const bool boss = std::find(w.activeboss.begin(), w.activeboss.end(), eng::Handle<Character>(foe)) != w.activeboss.end();
    foughtboss_ = boss;
    const int facing = hero.sprite && hero.sprite->flip_h ? -1 : 1;
    const Weapon wpn = weapon_of(game_variables().player1character);
    eng::Vec2 d = foe->global_position() - hero.global_position();
    if (!hero.is_on_floor()) {
        if (!jumpstrike_) {
            hold_attack(false);
            return false;
        }
        // A jump at a foe overhead: the attack goes when it lines up.
        hold("Move_Left", false);
        hold("Move_Right", false);
        hold_attack(strikes(hero, *foe, facing));
        unwounded(*foe);
        return true;
    }
    jumpstrike_ = false;
    if (const float under = under_reach(hero, *foe);
        under > 0 && (std::fabs(d.x) > under || std::fabs(d.y) > Navigator::kCell)) {
        // On the way under the boss: the shots wait till the hero is there.
        hold_attack(false);
        return false;
    }
    const bool now = strikes(hero, *foe, facing), turned = !now && strikes(hero, *foe, -facing);
    auto place = nav_.place_at(hero.global_position());
    if (boss && place && std::find(badplaces_.begin(), badplaces_.end(), *place) != badplaces_.end()) {
        // No wound came from here: the hero moves on to strike from elsewhere.
        hold_attack(false);
        return false;
    }
    if ((now || turned) && unwounded(*foe)) return leave_unhurt(hero, *foe, boss);
    hold("Move_Left", false);
    hold("Move_Right", false);
    if (now && boss && wpn.shot && d.y < 0 && !hero.movementinputlock &&
        !strikes_from(hero, *foe, facing, hero.global_position(), kStraightShot)) {
        // Shots from the floor would only graze a boss overhead: from a jump they fly straight into it.
        const float lift = jump_rise(hero.global_position()) / 2;
        if (strikes_from(hero, *foe, facing, hero.global_position() - eng::Vec2{0, lift}, kStraightShot)) {
            hold_attack(false);
            tap("Jump");
            jumpstrike_ = true;
            return true;
        }
    }
    if (now) {
        turnsteps_ = 0;
        hold_attack(true);
        // The skill that throws the hero about is kept for a boss, on a floor wide enough for it.
        const bool roomy = wide_floor(hero, wpn.backcells);
        hold("Skill2", hunting && wpn.skill2 && roomy);
        if (wpn.backcells && !(roomy && hunting)) hold("Skill3", false);
        return true;
    }
    hold_attack(false);
    if (turned) {
        if (hero.movementinputlock) return true;
        // One step of walking turns the hero; pressed against a wall it does not.
        if (++turnsteps_ > 20) {
            turnsteps_ = 0;
            unhurt_.push_back(foe);
            return false;
        }
        hold(facing > 0 ? "Move_Left" : "Move_Right", true);
        return true;
    }
    turnsteps_ = 0;
    // Overhead within a jump's reach: straight up, striking at the right height.
    // Struck through the upper half of the jump, so the attack has time to land.
    if (d.y < 0 && !hero.movementinputlock && ++jumpclock_ % 20 == 0) {
        const float lift = jump_rise(hero.global_position()) / 2;
        if (foe == foe_.get() && foesteps_ > unhurt_steps()) return leave_unhurt(hero, *foe, boss);
        if (strikes(hero, *foe, facing, lift)) {
            tap("Jump");
            jumpstrike_ = true;
            return true;
        }
        if (strikes(hero, *foe, -facing, lift)) {
            hold(facing > 0 ? "Move_Left" : "Move_Right", true);
            return true;
        }
    }
    // A skill that finds the foe on its own is worth a cast from anywhere near.
    const bool seek = hunting && wpn.seeking && d.length() < 700;
    hold("Skill1", seek);
    hold("Skill3", seek && (!wpn.backcells || wide_floor(hero, wpn.backcells)));
    return false;
}

// --- getting there ----------------------------------------------------------------------------------------

void AutoPlayer::follow_move(Character& hero) {
    if (!hero.is_on_floor()) leftfloor_ = true;
    float input = move_input(*move_, movestep_, leftfloor_, airsteps_);
    hold("Move_Left", input < 0);
    hold("Move_Right", input > 0);
    if (move_->jump && movestep_ == 0) tap("Jump");
    if (leftfloor_) ++airsteps_;
    ++movestep_;
}

void AutoPlayer::travel(Character& hero, const Target& t) {
    eng::Vec2 at = hero.global_position();
    floorsteps_ = hero.is_on_floor() ? floorsteps_ + 1 : 0;
    if (move_) {
        bool landed = hero.is_on_floor() && movestep_ > 0 && leftfloor_;
        // A jump that did not leave the floor is not walked out to its end.
        bool failed = move_->jump && !leftfloor_ && movestep_ >= 4;
        if (!landed && !failed && movestep_ <= move_->steps + 60) {
            follow_move(hero);
            return;
        }
        move_.reset();
        replan_ = 0;
    }
    if (!hero.is_on_floor()) {
        hold("Move_Left", false);
        hold("Move_Right", false);
        return;
    }
    // A foe is hunted to a place from which the attack reaches it.
    auto* foe = t.goal == Goal::Fight || t.goal == Goal::FinalBoss ? dynamic_cast<Character*>(t.node.get()) : nullptr;
    bool arrived = !foe && std::fabs(at.x - t.at.x) <= t.reach && std::fabs(at.y - t.at.y) <= 64;
    const bool side = t.goal == Goal::Chest || t.goal == Goal::Item || t.goal == Goal::Display;
    auto place = nav_.place_at(at);
    if (!arrived && place && (--replan_ <= 0 || route_.steps.empty())) {
        if (foe)
            route_ = nav_.route(*place, [&](eng::Vec2 feet) { return firing_distance(hero, *foe, feet, t); });
        else
            route_ = nav_.route(*place, t.at, t.reach);
        // Without a way there the whole stage was searched: not again so soon.
        replan_ = route_.exact ? kReplanSteps : kReplanSteps * 16;
        if (t.under && !route_.exact) {
            nounder_ = true;
            log("no way under foe=" + foe->assetpath + " " + where(hero));
        }
    }
    if (place) {
        auto here = std::find_if(route_.steps.begin(), route_.steps.end(), [&](auto& s) { return s.from == *place; });
        if (here != route_.steps.end())
            route_.steps.erase(route_.steps.begin(), here);
        else if (!route_.steps.empty() && !(route_.steps.back().to == *place))
            replan_ = 0;
    }
    if (!arrived && place && route_.steps.empty() && !route_.exact) {
        // As near as the hero can get: a side goal is dropped after a while.
        if (side || t.goal == Goal::Reward) {
            if (++stillsteps_ > int(kGiveUpSeconds / tree()->physics_dt())) {
                log(std::string("unreachable goal=") + goal_name(t.goal) + " " + where(hero));
                stillsteps_ = 0;
                if (side)
                    giveup_.push_back(t.node.get());
                else
                    flip_reward();  // the other one, then
            }
        }
    } else {
        stillsteps_ = 0;
    }
    // A foe no place strikes that hardly moves is held by the terrain, one on
    // a ledge by a wall most often: the hero walks off toward the middle of
    // the stage and draws it out.
    if (foe && place && !route_.exact) {
        const eng::Vec2 f = foe->global_position();
        if (outofreach_++ == 0) foespan_ = {f, {0, 0}};
        foespan_ = foespan_.merged({f, {0, 0}});
    } else {
        outofreach_ = 0;
    }
    if (outofreach_ > int(kGiveUpSeconds / tree()->physics_dt())) {
        outofreach_ = 0;
        if (foespan_.size.x + foespan_.size.y < Navigator::kCell) {
            const float middle = (nav_.left() + nav_.right()) / 2;
            stepoutx_ = at.x + (middle < at.x ? -1.f : 1.f) * kDrawOutCells * Navigator::kCell;
            stepoutuntil_ = frame_ + int(kDrawOutSeconds / tree()->physics_dt());
            log("out of reach foe=" + foe->assetpath + " " + where(hero));
        }
    }
    if (arrived && side && ++arrivedsteps_ > int(kGiveUpSeconds / tree()->physics_dt())) {
        giveup_.push_back(t.node.get());
        log(std::string("no answer goal=") + goal_name(t.goal) + " " + where(hero));
    }
    if (arrived && !side && t.interact && ++arrivedsteps_ > int(kStepOutSeconds / tree()->physics_dt())) {
        // A prop that opened with the hero already inside it has not seen the
        // hero come: out of it and back in.
        arrivedsteps_ = 0;
        if (t.goal == Goal::Reward) {
            // Walking over to the other reward enters its area.
            flip_reward();
            return;
        }
        int dir = at.x <= t.at.x ? -1 : 1;
        if (place && !nav_.stand_x({place->cx + 4 * dir, place->fy})) dir = -dir;
        stepoutx_ = at.x + float(dir) * 4 * Navigator::kCell;
        stepoutuntil_ = frame_ + int(1 / tree()->physics_dt());
    }
    if (!arrived) arrivedsteps_ = 0;
    if (frame_ < stepoutuntil_) {
        hold(stepoutx_ < at.x ? "Move_Left" : "Move_Right", std::fabs(stepoutx_ - at.x) > 8);
        return;
    }
    const float stride = float(nav_.motion().speed * nav_.motion().dt);
    if (foe && place && route_.steps.empty() && route_.exact) {
        // In place: the attacks take it from here. Feet a little off the
        // place's own stand (against a wall, over a ledge) step onto it first.
        const float x = nav_.stand_x(*place).value_or(at.x);
        const bool there = std::fabs(x - at.x) <= stride * 0.5f || firing_distance(hero, *foe, at, t) <= 0;
        hold("Move_Left", !there && x < at.x);
        hold("Move_Right", !there && x > at.x);
        return;
    }
    if (arrived || (place && route_.steps.empty())) {
        float dx = t.at.x - at.x;
        bool close = std::fabs(dx) <= std::min(t.reach, 6.f) || arrived;
        hold("Move_Left", !close && dx < 0);
        hold("Move_Right", !close && dx > 0);
        if (arrived && t.interact && frame_ % 12 == 0) tap("Interact");
        return;
    }
    if (!place) {
        // Off the map of places (on a prop's ledge, say): walk toward the goal.
        hold("Move_Left", t.at.x < at.x);
        hold("Move_Right", t.at.x > at.x);
        return;
    }
    // Walk to where the next move starts, or along the floor to the end of the route.
    const Navigator::Step* next = nullptr;
    for (auto& s : route_.steps)
        if (s.move) {
            next = &s;
            break;
        }
    float goalx = next ? nav_.stand_x(next->from).value_or(at.x) : nav_.stand_x(route_.steps.back().to).value_or(at.x);
    float dx = goalx - at.x;
    // A jump starts from a settled stand: on the step of a landing it does not go off.
    if (next && next->from == *place && std::fabs(dx) <= stride * 0.6f && floorsteps_ >= 2) {
        move_ = *next->move;
        movestep_ = airsteps_ = 0;
        leftfloor_ = false;
        route_.steps.erase(route_.steps.begin(), route_.steps.begin() + (next - route_.steps.data()) + 1);
        follow_move(hero);
        return;
    }
    hold("Move_Left", dx < -stride * 0.5f);
    hold("Move_Right", dx > stride * 0.5f);
}

}  // namespace vethrim
