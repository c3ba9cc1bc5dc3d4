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
#include "game/world/props/Portal.h"
#include "game/world/props/WorldItem.h"

namespace vethrim {

namespace {

const char* const kActions[] = {"Move_Left", "Move_Right", "Jump",   "Basic_Attack",
                                "Skill1",    "Skill2",     "Skill3", "Interact"};
const char* const kSkills[] = {"Skill1", "Skill2", "Skill3"};

constexpr int kReplanSteps = 15;
constexpr double kChestSeconds = 45;     // time a stage may spend on chests before the altar
constexpr double kStuckSeconds = 120;    // a goal not reached in this long is reported
constexpr double kGiveUpSeconds = 4;     // standing this long at the nearest place to a side goal
constexpr double kUnhurtSeconds = 8;
constexpr float kShootingDistance = 260;
constexpr float kJumpStrikeHeight = 300;     // attacking this long without a wound

bool ranged(const std::string& hero) { return hero == "azulmancer" || hero == "bounty hunter" || hero == "pathfinder"; }

bool alive(const Character* c) { return c && c->health > 0 && c->current_state != CharacterState::DEAD; }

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

void AutoPlayer::hold(const std::string& action, bool down) {
    bool& h = held_[action];
    if (down == h) return;
    h = down;
    if (down)
        eng::input().action_press(action);
    else
        eng::input().action_release(action);
}

// Pressed for this step only: the next step lets it go, so the next tap is a new press.
void AutoPlayer::tap(const std::string& action) {
    hold(action, true);
    taps_[action] = 1;
}

void AutoPlayer::release_all() {
    for (auto& [action, down] : held_)
        if (down) eng::input().action_release(action);
    held_.clear();
    taps_.clear();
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
    for (auto& [action, n] : taps_)
        if (n > 0 && --n == 0) hold(action, false);
    auto* w = tree() ? dynamic_cast<WorldMaster*>(tree()->current_stage()) : nullptr;
    if (!w || tree()->stage_change_pending()) return;
    if (w != world_.get()) enter_stage(*w);
    if (ended_) return;
    auto* hero = dynamic_cast<Character*>(w->player1.get());
    if (!hero) return;
    HeroMotion m{hero->shape, float(hero->basemovementspeed * hero->movementspeedmodifier), float(hero->jumpspeed),
                 float(hero->gravity), tree()->physics_dt()};
    if (!(m == nav_.motion()) || tree()->physics().terrains().size() != terrains_) {
        nav_.reset(&tree()->physics(), m);
        terrains_ = tree()->physics().terrains().size();
        route_ = {};
        replan_ = 0;
    }
    watch(*w, *hero);
    if (ended_) return;
    // A foe left alone is tried again later: it may have come within reach.
    if (frame_ % int(kUnhurtSeconds * 3 / tree()->physics_dt()) == 0) unhurt_.clear();
    if (!alive(hero) || w->stagechanging || w->victory) {
        for (const char* a : kActions) hold(a, false);
        return;
    }
    Target t = choose(*w, *hero);
    if (t.goal != goal_ || t.node.get() != goalnode_.get()) {
        goal_ = t.goal;
        goalnode_ = t.node;
        goalsince_ = frame_;
        stuckreported_ = false;
        route_ = {};
        replan_ = 0;
    }
    if (!stuckreported_ && double(frame_ - goalsince_) * tree()->physics_dt() > kStuckSeconds) {
        stuckreported_ = true;
        log(std::string("stuck goal=") + goal_name(goal_) + " " + where(*hero));
    }
    if (t.goal == Goal::None || t.goal == Goal::Done) {
        for (const char* a : kActions) hold(a, false);
        return;
    }
    if (!move_ && fight(*w, *hero)) return;
    hold("Basic_Attack", false);
    travel(*hero, t);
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
    altarseen_ = eventseen_ = clearedseen_ = portalseen_ = finalseen_ = leftreported_ = false;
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
        if (d > maxd || d >= bestd) return;
        bestd = d;
        best = Target{g, p, reach, eng::Handle<eng::Node>(n), interact};
    };
    for (WorldItem* item : all_of<WorldItem>(w))
        if (!item->taken && item->is_on_floor()) consider(item, Goal::Item, item->global_position(), 10, item->azul, 900);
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
    if (!ranged(game_variables().player1character))
        return Target{Goal::Fight, foe, 60, eng::Handle<eng::Node>(best), false};
    // A shot needs room to fly: the archers keep their distance.
    eng::Vec2 stand = foe + eng::Vec2{at.x < foe.x ? -kShootingDistance : kShootingDistance, 0};
    return Target{Goal::Fight, stand, 120, eng::Handle<eng::Node>(best), false};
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
        eng::Vec2 reward = altar->global_position() + eng::Vec2{BossAltar::kItem1Rest.x, 0};
        return {Goal::Reward, reward, 16, eng::Handle<eng::Node>(altar), altar->item1collect};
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
            (item->global_position() - hero.global_position()).length() < 900)
            return {Goal::Item, item->global_position(), 10, eng::Handle<eng::Node>(item), item->azul};
    if (portal) return at_portal();
    return {};
}

// --- fighting ---------------------------------------------------------------------------------------------

bool AutoPlayer::fight(WorldMaster& w, Character& hero) {
    auto target = fight_target(w, hero, false);
    if (!target) return false;
    eng::Vec2 d = target->node.get()->global_position() - hero.global_position();
    // On the way somewhere else only what stands in the way is fought.
    const bool hunting = goal_ == Goal::Fight || goal_ == Goal::FinalBoss;
    const bool far = hunting && ranged(game_variables().player1character);
    const float reachx = far ? 520 : 110, reachy = far ? 90 : 110;
    // A foe hovering overhead is struck at the top of a jump.
    const bool overhead = d.y < -reachy && d.y > -kJumpStrikeHeight;
    if (std::fabs(d.x) > reachx || (std::fabs(d.y) > reachy && !overhead)) return false;
    if (far && std::fabs(d.x) < kShootingDistance / 3 && !overhead) return false;
    // A foe the attacks do not hurt is left alone after a while.
    auto* foe = static_cast<Character*>(target->node.get());
    if (foe != foe_.get() || foe->health < foehealth_) {
        foe_ = eng::Handle<Character>(foe);
        foehealth_ = foe->health;
        foesteps_ = 0;
    }
    if (++foesteps_ > int(kUnhurtSeconds / tree()->physics_dt())) {
        unhurt_.push_back(foe);
        log("unhurt foe " + where(hero));
        return false;
    }
    hold("Move_Left", false);
    hold("Move_Right", false);
    // Face the target: one step of walking turns the hero.
    bool facingleft = hero.sprite && hero.sprite->flip_h;
    if (std::fabs(d.x) > 8 && (d.x < 0) != facingleft && !hero.movementinputlock) {
        hold(d.x < 0 ? "Move_Left" : "Move_Right", true);
        return true;
    }
    if (overhead && hero.is_on_floor() && !hero.movementinputlock && attackclock_ % 20 == 0) {
        hold("Basic_Attack", false);
        tap("Jump");
        ++attackclock_;
        return true;
    }
    hold("Basic_Attack", true);
    if (++attackclock_ % 45 == 0) tap(kSkills[(attackclock_ / 45) % 3]);
    return true;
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
    if (move_) {
        bool landed = hero.is_on_floor() && movestep_ > 0 && leftfloor_;
        if (!landed && movestep_ <= move_->steps + 60) {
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
    bool arrived = std::fabs(at.x - t.at.x) <= t.reach && std::fabs(at.y - t.at.y) <= 64;
    const bool side = t.goal == Goal::Chest || t.goal == Goal::Item || t.goal == Goal::Display;
    auto place = nav_.place_at(at);
    if (!arrived && place && (--replan_ <= 0 || route_.steps.empty())) {
        route_ = nav_.route(*place, t.at, t.reach);
        // Without a way there the whole stage was searched: not again so soon.
        replan_ = route_.exact ? kReplanSteps : kReplanSteps * 16;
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
        if (side) {
            if (++stillsteps_ > int(kGiveUpSeconds / tree()->physics_dt())) {
                giveup_.push_back(t.node.get());
                log(std::string("unreachable goal=") + goal_name(t.goal) + " " + where(hero));
                stillsteps_ = 0;
            }
        }
    } else {
        stillsteps_ = 0;
    }
    if (arrived && side && ++arrivedsteps_ > int(kGiveUpSeconds / tree()->physics_dt())) {
        giveup_.push_back(t.node.get());
        log(std::string("no answer goal=") + goal_name(t.goal) + " " + where(hero));
    }
    if (!arrived) arrivedsteps_ = 0;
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
    const float stride = float(nav_.motion().speed * nav_.motion().dt);
    if (next && next->from == *place && std::fabs(dx) <= stride * 0.6f) {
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
