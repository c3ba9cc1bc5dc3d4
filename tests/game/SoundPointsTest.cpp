// What the player hears: each hero's swings and casts, jumps and landings,
// footsteps, deaths, the mobs' wind-ups, blows and shots (by where they are),
// and the menu's focus moves, presses and backs, each played by name through
// the audio server.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/PhysicsFixture.h"
#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/io/Assets.h"
#include "game/Sounds.h"
#include "game/carriers/LinearProjectile.h"
#include "game/carriers/StaticDOTProjectile.h"
#include "game/characters/Character.h"
#include "game/characters/SoundNode.h"
#include "game/characters/mobs/BeholderLaser.h"
#include "game/ui/widgets/Button.h"
#include "game/ui/widgets/FocusNavigator.h"
#include "support/GameFixture.h"

using namespace vethrim;

namespace {

// An audio server that writes down every sound asked of it, and keeps each
// started sound playing, at the volume last given it, until it is stopped.
struct Listener : eng::AudioServer {
    // heard, volumes, pans and voices run in parallel: entry i of each belongs to the same
    // request. They are appended together in play_sound and emptied together in forget, and the
    // tests rely on that when they look up a volume by a name's index.
    std::vector<std::string> heard;
    std::vector<float> volumes, pans;
    std::vector<eng::Voice> voices;
    // An entry exists just as long as its voice plays, so membership alone answers voice_playing.
    std::map<uint64_t, float> playing;  // volume now, by voice
    // The base server hands out the voice first, since its id is the key under which the sound is
    // tracked. The volume and pan written down are those asked for by the caller.
    eng::Voice play_sound(const std::string& path, eng::SoundKind kind, const eng::SoundPlay& how) override {
        eng::Voice v = AudioServer::play_sound(path, kind, how);
        heard.push_back(path);
        volumes.push_back(how.volume);
        pans.push_back(how.pan);
        voices.push_back(v);
        playing[v.id] = how.volume;
        return v;
    }
    // A voice that is not in the map is left out, so a late volume change cannot bring a stopped
    // sound back to life.
    void set_voice(eng::Voice v, float volume, float) override {
        if (auto it = playing.find(v.id); it != playing.end()) it->second = volume;
    }
    void stop_voice(eng::Voice v) override { playing.erase(v.id); }
    bool voice_playing(eng::Voice v) const override { return playing.count(v.id) > 0; }
    int count(const std::string& path) const { return int(std::count(heard.begin(), heard.end(), path)); }
    // Gives the first request for the path, or heard.size() when there is none, so callers check
    // count before using it as an index.
    size_t index(const std::string& path) const { return size_t(std::find(heard.begin(), heard.end(), path) - heard.begin()); }
    // Clears the record of requests but not playing: a sound started earlier goes on and can still
    // be followed by its voice.
    void forget() { heard.clear(), volumes.clear(), pans.clear(), voices.clear(); }
};

class SoundPoints : public vethrim::testing::GameFixture {
protected:
    eng::SceneTree tree;
    Listener ears;

    void SetUp() override {
        GameFixture::SetUp();
        eng::set_audio(&ears);
        // Three open rows above one solid row, 120 columns wide: a flat floor with nothing to bump
        // into on the way.
        physics_test::add_terrain(tree.root(), {std::string(120, '.'), std::string(120, '.'), std::string(120, '.'),
                                                std::string(120, '#')}, {0, 192});
    }
    void TearDown() override {
        // Must come before the members are destroyed. ears is declared after tree and so goes
        // first; nodes torn down with the tree would otherwise reach a server that no longer
        // exists.
        eng::set_audio(nullptr);
        // Input is shared by the whole program, so an action still held when a test stops early
        // would leak into the next one.
        eng::input().release_all();
        GameFixture::TearDown();
    }
    // Builds a prefab whose root must be a Character, since the cast is not checked at run time.
    // The position is set before the node joins the tree, so it enters at its place. The tree owns
    // it; the pointer returned is good until the node is freed.
    Character* add(const std::string& asset, float x, float y = 288) {
        auto n = eng::assets().instance(asset);
        EXPECT_NE(n, nullptr) << asset;
        auto* c = static_cast<Character*>(n.get());
        c->position = {x, y};
        tree.root()->add_child(std::move(n));
        return c;
    }
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) tree.run_fixed_frame();
    }
    // A mob's attack as its controller starts it.
    void attack(Character* mob, const std::string& animation) {
        // The state is entered before the animation starts, the order this helper keeps for each
        // attack in these tests.
        mob->Attack_State(1.0);
        mob->animation->play(animation);
    }
    // A crawler out of its spawn at `x` starts its attack: its wind-up is all that is heard.
    Character* growl_at(float x) {
        // Sixty steps bring it out of its spawn, and forget drops what was heard meanwhile. The
        // wind-up then comes in the single step after the attack starts, so callers can read
        // volumes[0] and pans[0] as its own.
        Character* mob = add("CHARACTERS/Mobs/Crawler/Crawler", x);
        step(60);
        ears.forget();
        attack(mob, "Basic_Attack-1");
        step();
        return mob;
    }
    // Takes steps + 1 frames: the extra one lets the release be seen, so that the next press
    // counts as a new one.
    void hold(const char* action, int steps) {
        eng::input().action_press(action);
        step(steps);
        eng::input().action_release(action);
        step();
    }
};

TEST_F(SoundPoints, EveryHeroIsHeardSwingingAndCasting) {
    struct Case {
        const char* hero;
        const char* attack;
        const char* skill1;
        const char* skill3;
    };
    const Case cases[] = {
        {"Wayfarer", "AUDIO/SwordSwing", "AUDIO/Shot", "AUDIO/PowerUp"},
        {"Azulmancer", "AUDIO/Fireball", "AUDIO/Firestorm", "AUDIO/Missile"},
        {"Marauder", "AUDIO/HeavySwing", "AUDIO/RockSpikes", "AUDIO/WarCry"},
        {"BountyHunter", "AUDIO/Blunderbuss", "AUDIO/Shot", "AUDIO/MortarLaunch"},
        {"Hashashim", "AUDIO/BladeSwing", "AUDIO/Throw", "AUDIO/Dash"},
        {"Pathfinder", "AUDIO/BowShot", "AUDIO/EnergyArrow", "AUDIO/Volley"},
    };
    for (const Case& c : cases) {
        Character* hero = add(std::string("CHARACTERS/Players/") + c.hero + "Main", 600);
        // Two steps settle the hero in the tree before the first input.
        step(2);
        hold("Basic_Attack", 2);
        // The pause lets one action run out before the next is pressed, so that a swing does not
        // swallow a cast.
        step(60);
        hold("Skill1", 2);
        step(60);
        hold("Skill3", 2);
        step(90);
        for (const char* sound : {c.attack, c.skill1, c.skill3})
            EXPECT_GE(ears.count(sound), 1) << c.hero << " makes no " << sound;
        // The node goes in the following step, and the record is cleared after it. Some heroes
        // share a sound, such as AUDIO/Shot, so one left over would let a silent hero pass.
        hero->queue_free();
        step();
        ears.forget();
    }
}

TEST_F(SoundPoints, TheHeroIsHeardJumpingLandingAndRunningQuietly) {
    Character* hero = add("CHARACTERS/Players/WayfarerMain", 600);
    step(30);
    EXPECT_EQ(ears.count("AUDIO/Land"), 0) << "standing still makes no sound";
    hold("Jump", 1);
    EXPECT_EQ(ears.count("AUDIO/Jump"), 1);
    // Bounded at 120 steps, so a hero who never comes down fails the count below instead of
    // hanging the test.
    for (int i = 0; i < 120 && !hero->is_on_floor(); ++i) step();
    step();
    EXPECT_EQ(ears.count("AUDIO/Land"), 1);

    ears.forget();
    // Three to five footsteps in sixty steps means one about every 12 to 20 steps.
    hold("Move_Right", 60);
    const int steps = ears.count("AUDIO/Footstep");
    EXPECT_GE(steps, 3) << "a second of running";
    EXPECT_LE(steps, 5);
    // The volume at index i belongs to the sound at index i, so other sounds in the record are
    // passed over.
    for (size_t i = 0; i < ears.heard.size(); ++i) {
        if (ears.heard[i] == "AUDIO/Footstep") {
            EXPECT_LT(ears.volumes[i], 0.2f) << "footsteps stay in the background";
        }
    }
}

TEST_F(SoundPoints, MobsAndBossesAreHeardDying) {
    for (bool boss : {false, true}) {
        Character* mob = add("CHARACTERS/Mobs/Crawler/Crawler", 300);
        // Both passes use the same prefab, so the flag alone decides which death sound is due.
        mob->boss = boss;
        step(2);
        // Health is set directly, without a blow, so no hit sound joins the record; the death is
        // noticed in the next step.
        mob->health = 0;
        step();
        EXPECT_EQ(ears.count(boss ? "AUDIO/BossDeath" : "AUDIO/MobDeath"), 1);
        step();
        // Counts every sound since the mob was added, so a repeated death or any other sound fails
        // too.
        EXPECT_EQ(ears.heard.size(), 1u) << "a death is heard once";
        ears.forget();
    }
}

TEST_F(SoundPoints, AMobsAttackIsHeardWindingUpThenStriking) {
    struct Case {
        const char* mob;
        const char* animation;
        const char* windup;  // heard in the step the attack starts, alone
        const char* strike;  // heard later in the attack
    };
    const Case cases[] = {
        {"Crawler/Crawler", "Basic_Attack-1", "AUDIO/GrowlWindup", "AUDIO/Bite"},
        {"Beastman/BeastmanRunt", "Basic_Attack-2", "AUDIO/GrowlWindup", "AUDIO/AxeThrow"},
        {"Hornet/BileHornet", "Basic_Attack-1", "AUDIO/BuzzWindup", "AUDIO/Spit"},
        {"Wraith/WraithPriest", "Basic_Attack-2", "AUDIO/WailWindup", "AUDIO/WitchFire"},
        {"Beastman/Giant", "Skill_1", "AUDIO/BossRoar", "AUDIO/AxeThrow"},
        {"Yeti/Cyclops", "Skill_2", "AUDIO/BossRoar", "AUDIO/Blizzard"},
        {"VethrimOne/VethrimOne", "Skill_3", "AUDIO/ArcaneCharge", "AUDIO/AzulCross"},
    };
    for (const Case& c : cases) {
        Character* mob = add(std::string("CHARACTERS/Mobs/") + c.mob, 600);
        step(60);  // out of its spawn
        ears.forget();
        attack(mob, c.animation);
        step();
        // Compares the whole record, so the strike coming in the same step would fail as surely as
        // a missing wind-up.
        EXPECT_EQ(ears.heard, std::vector<std::string>{c.windup}) << c.mob << " " << c.animation;
        step(100);
        EXPECT_GE(ears.count(c.strike), 1) << c.mob << " " << c.animation;
        // Still one after 101 steps: the wind-up is not repeated while the attack runs on.
        EXPECT_EQ(ears.count(c.windup), 1) << c.mob << " " << c.animation;
        mob->queue_free();
        step();
    }
}

TEST_F(SoundPoints, EveryMobAttackStartsWithAWindUp) {
    // The player reads an attack coming by its sound: every attack and skill
    // of every mob and boss says so in its first key frame.
    const std::filesystem::path mobs = std::filesystem::path(VETHRIM_ASSET_DIR) / "CHARACTERS/Mobs";
    // Counted so that the test cannot pass on an empty search: with no prefabs found, no
    // expectation inside the loops would run.
    int attacks = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(mobs)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        const auto prefab = nlohmann::json::parse(in);
        if (!prefab.contains("animations")) continue;
        for (const auto& [name, animation] : prefab["animations"].items()) {
            // rfind with position 0 matches only at the start of the name, so Basic_Attack-2 and
            // Skill_1 are taken and other animations are left out.
            if (name.rfind("Basic_Attack", 0) != 0 && name.rfind("Skill_", 0) != 0) continue;
            ++attacks;
            bool windup = false;
            // One Play_Sound key at time 0 is enough, wherever it stands in the list. An animation
            // without keys falls back to an empty array and so fails the check.
            for (const auto& key : animation.value("keys", nlohmann::json::array()))
                windup |= key["time"] == 0 && key["call"] == "Play_Sound";
            EXPECT_TRUE(windup) << entry.path().filename() << " " << name;
        }
    }
    EXPECT_GE(attacks, 40);
}

TEST_F(SoundPoints, AMobIsHeardAttackingAndDyingByHowFarItIsFromTheView) {
    ears.set_listener({600, 288}, {960, 540});
    struct Case {
        float x;
        float least, most;  // loudness of its wind-up, relative to one in view
    };
    // The view's centre plus its half width: sounds are in view up to x = 1560.
    const float edge = 600 + 960;
    const Case cases[] = {
        {700, 1, 1},                                                // in view
        {edge + eng::AudioServer::kHearingMargin / 2, 0.2f, 0.3f},  // just off screen: faint
        {edge + eng::AudioServer::kHearingMargin + 10, 0, 0},       // far off: not heard
    };
    // Filled by the first row, which therefore has to stay first; the other rows are measured
    // against it.
    float in_view = 0;
    for (const Case& c : cases) {
        Character* mob = growl_at(c.x);
        // Nothing may have been heard, and then volumes is empty, so the count is checked before
        // the first entry is read.
        float heard = ears.count("AUDIO/GrowlWindup") ? ears.volumes[0] : 0.0f;
        if (c.x == 700) in_view = heard;
        ASSERT_GT(in_view, 0);
        // The one percent allows for rounding. In the far row both bounds are 0, so the sound must
        // be missing altogether.
        EXPECT_GE(heard, c.least * in_view * 0.99f) << c.x;
        EXPECT_LE(heard, c.most * in_view * 1.01f) << c.x;
        mob->health = 0;
        step();
        // A death follows the same rule as an attack: heard faintly just off screen, not at all
        // far away.
        EXPECT_EQ(ears.count("AUDIO/MobDeath"), c.most > 0 ? 1 : 0) << "its death, at " << c.x;
        mob->queue_free();
        step();
    }
    ears.clear_listener();
}

TEST_F(SoundPoints, ACrowdAttackingAtOnceIsHeardAsAFewBlows) {
    std::vector<Character*> crowd;
    const char* kinds[] = {"Crawler/Crawler", "Beastman/BeastmanRunt", "Beastman/BeastmanAlpha", "Yeti/Yeti",
                           "Crawler/QuillBeast", "Wraith/Wraith"};
    // Four of each of the six kinds, ten units apart from 400 to 630, so that many equal attacks
    // start in the same step.
    for (int i = 0; i < 24; ++i) crowd.push_back(add(std::string("CHARACTERS/Mobs/") + kinds[i % 6], 400 + 10.0f * i));
    step(60);
    ears.forget();
    for (Character* mob : crowd) attack(mob, "Basic_Attack-1");
    for (int s = 0; s < 60; ++s) {
        // Marks where this step's sounds begin, so the limit is checked step by step and not over
        // the whole fight.
        const size_t before = ears.heard.size();
        step();
        std::vector<std::string> now(ears.heard.begin() + long(before), ears.heard.end());
        EXPECT_LE(int(now.size()), kWorldSoundsPerStep) << "step " << s;
        // Sorting brings equal names together, which lets adjacent_find see any repeat within the
        // step.
        std::sort(now.begin(), now.end());
        EXPECT_EQ(std::adjacent_find(now.begin(), now.end()), now.end()) << "one sound twice in step " << s;
    }
    // The limits above would also hold in silence, so these counts make sure that something of the
    // crowd gets through.
    EXPECT_GE(ears.count("AUDIO/GrowlWindup"), 1);
    EXPECT_GE(ears.count("AUDIO/Bite") + ears.count("AUDIO/MobSwing") + ears.count("AUDIO/MobHeavySwing"), 2)
        << "the blows are heard";
}

TEST_F(SoundPoints, AMobsShotIsHeardWhereItLands) {
    auto n = eng::assets().instance("CHARACTERS/Mobs/Hornet/AcidBall");
    ASSERT_NE(n, nullptr);
    auto* ball = static_cast<LinearProjectile*>(tree.root()->add_child(std::move(n)));
    ball->position = {600, 200};
    ball->velocity = {0, 600};  // straight down onto the floor
    // Stops as soon as the ball is spent, and after 120 steps at the latest, so a shot that misses
    // the floor fails below.
    for (int i = 0; i < 120 && ball->live; ++i) step();
    EXPECT_FALSE(ball->live);
    ASSERT_EQ(ears.count("AUDIO/AcidSplash"), 1);
    // Minus 10 dB as a factor is 10 to the power of -0.5, about 0.316.
    EXPECT_NEAR(ears.volumes[0], std::pow(10.0f, -10 / 20.0f), 0.01f) << "at the level its prefab gives";
}

TEST_F(SoundPoints, ASoundIsPlacedLeftOrRightByWhereItStandsInTheView) {
    // The view spans 240..2160; at its edge the far speaker plays about 30/70 of the near one.
    ears.set_listener({1200, 288}, {960, 540});
    struct Case {
        float x;
        float pan;
    };
    // The pan grows evenly with the distance from the centre at 1200: 720 is half way to the left
    // edge and gets half the edge pan, while 2360 lies past the right edge and is held at the full
    // edge pan.
    const Case cases[] = {{240, -eng::AudioServer::kEdgePan}, {720, -eng::AudioServer::kEdgePan / 2}, {1200, 0},
                          {2160 + 200, eng::AudioServer::kEdgePan}};  // beyond the edge: never harder
    for (const Case& c : cases) {
        Character* mob = growl_at(c.x);
        ASSERT_EQ(ears.count("AUDIO/GrowlWindup"), 1) << c.x;
        EXPECT_NEAR(ears.pans[0], c.pan, 1e-3f) << c.x;
        mob->queue_free();
        step();
    }
    // Panning only turns the far side down. With the near side at 1, a share of 0.3 for the far
    // side means a gain of about 0.43, as 0.43 / 1.43 is 0.3.
    const eng::StereoGains centre = eng::stereo_gains(0), left = eng::stereo_gains(-eng::AudioServer::kEdgePan);
    EXPECT_EQ(centre.left, 1);
    EXPECT_EQ(centre.right, 1);
    EXPECT_EQ(left.left, 1) << "the near side keeps its loudness";
    EXPECT_NEAR(left.right / (left.left + left.right), 0.3f, 0.01f);

    // A prop the hero uses is placed by its side too, and heard in full wherever it is.
    auto* chest = tree.root()->make_child<SoundNode>("Chest", "AUDIO/ChestOpen");
    chest->placed = true;
    // A whole hearing margin beyond the left edge, where a mob would have faded; the pan is held
    // at the edge value and the volume stays 1.
    chest->position = {240 - eng::AudioServer::kHearingMargin, 288};
    ears.forget();
    chest->play();
    ASSERT_EQ(ears.heard.size(), 1u);
    EXPECT_NEAR(ears.pans[0], -eng::AudioServer::kEdgePan, 1e-3f);
    EXPECT_FLOAT_EQ(ears.volumes[0], 1);

    // The hero's own sounds stay centred wherever the hero stands.
    add("CHARACTERS/Players/WayfarerMain", 300);
    // Lets the hero settle on the floor first, so the jump can start and earlier sounds are out of
    // the record.
    step(30);
    ears.forget();
    hold("Jump", 1);
    ASSERT_EQ(ears.count("AUDIO/Jump"), 1);
    // The hero stands near the left edge of the view, so a sound placed like a mob's would come
    // out clearly to the left.
    EXPECT_EQ(ears.pans[ears.index("AUDIO/Jump")], 0);
    ears.clear_listener();
}

TEST_F(SoundPoints, ABurningFieldSoundsUntilItGoesOutFadingAsItDoes) {
    auto n = eng::assets().instance("WORLD/ITEM-EFFECTS/CleansingWand");
    ASSERT_NE(n, nullptr);
    auto* field = static_cast<StaticDOTProjectile*>(tree.root()->add_child(std::move(n)));
    field->Set_Variables(0, 0, 0, 0, nullptr, 0, {600, 250});
    step();
    ASSERT_EQ(ears.heard.size(), 1u) << "it sounds from the start";
    // The field's own voice is kept, so that the loop below follows this one sound through its
    // whole life.
    const eng::Voice voice = ears.voices[0];
    const float full = ears.volumes[0];
    ASSERT_TRUE(ears.voice_playing(voice));
    float last = full;
    bool quieter = false;
    // The limit of 600 steps ends the loop even if the sound never stops, and the last checks then
    // report it.
    for (int i = 0; i < 600 && ears.voice_playing(voice); ++i) {
        step();
        // The voice may end within the step. It has to be checked before the lookup below, because
        // indexing the map with a missing id would add an entry and make the voice count as
        // playing again.
        if (!ears.voice_playing(voice)) break;
        const float now = ears.playing[voice.id];
        // Measured against the step before, so the volume may hold or fall but not swell; the
        // small factor allows for rounding.
        EXPECT_LE(now, last * 1.001f) << "step " << i;
        quieter |= now < full * 0.5f;
        last = now;
        // Until the last tick has been dealt the sound keeps its first volume, so the fade belongs
        // to the time after the burning.
        if (field->ticks < StaticDOTProjectile::kTicks) {
            EXPECT_FLOAT_EQ(now, full) << "full while it burns";
        }
    }
    EXPECT_TRUE(quieter) << "its fade is heard";
    // 24 dB down is a factor of about 0.063, which is under the tenth asked for here.
    EXPECT_LT(last, full * 0.1f) << "about 24 dB down at the end";
    EXPECT_FALSE(ears.voice_playing(voice)) << "it stops when the field is gone";
    EXPECT_EQ(ears.heard.size(), 1u) << "one loop, never restarted";
}

TEST_F(SoundPoints, ABeamsHumRisesAndFallsWithItAndEndsWithItsCaster) {
    Character* beholder = add("CHARACTERS/Mobs/Beholder/Beholder", 600, 200);
    auto* laser = beholder->find_child_of_type<BeholderLaser>(true);
    ASSERT_NE(laser, nullptr);
    step(30);
    ears.forget();
    laser->Start(0);
    step();
    ASSERT_EQ(ears.count("AUDIO/BeholderLaser"), 1);
    // The first match is the only one, as the count above shows, so the voice and the starting
    // volume belong to the same hum.
    const eng::Voice hum = ears.voices[ears.index("AUDIO/BeholderLaser")];
    const float start = ears.volumes[ears.index("AUDIO/BeholderLaser")];
    step(5);
    const float casting = ears.playing[hum.id];
    // A rise of 24 dB is a factor of about 15.8, reached within five steps of the start.
    EXPECT_NEAR(casting / start, db_gain(24), 0.5f) << "from -30 up to -6 dB";
    laser->Stop();
    step(15);
    // The same 24 dB down, about 0.063. The voice must still be playing here: once stopped, the
    // lookup would give 0 and miss the tolerance.
    EXPECT_NEAR(ears.playing[hum.id] / casting, db_gain(-24), 0.01f) << "and back down as the beam closes";
    // The faded hum has not ended by itself, so it is the freeing of its caster that has to stop
    // it.
    beholder->queue_free();
    step();
    EXPECT_FALSE(ears.voice_playing(hum)) << "its caster gone, the hum is too";
}

TEST_F(SoundPoints, TheMenuTicksOnMovesAndAnswersPressesAndBacks) {
    auto* menu = tree.root()->add_child(std::make_unique<eng::Node>("Menu"));
    auto* nav = static_cast<ui::FocusNavigator*>(menu->add_child(std::make_unique<ui::FocusNavigator>()));
    auto* play = static_cast<ui::Button*>(menu->add_child(std::make_unique<ui::Button>("Play", "PLAY", eng::Vec2{0, 0}, eng::Vec2{200, 60})));
    auto* quit = static_cast<ui::Button*>(menu->add_child(std::make_unique<ui::Button>("Quit", "QUIT", eng::Vec2{0, 100}, eng::Vec2{200, 60})));
    // Disabled, yet still reachable by focus: the cases below move onto it and press it to no
    // effect.
    quit->disabled = true;
    nav->grab_focus(play);
    step();
    EXPECT_TRUE(ears.heard.empty()) << "focus given by the screen is silent";

    struct Case {
        const char* action;
        const char* heard;  // nullptr: nothing
    };
    // The rows run in order and share one focus: down to Quit, down again with nowhere to go, a
    // press on the disabled Quit, up to Play, a press there, then back. Changing the order changes
    // what each row should hear.
    const Case cases[] = {
        {"ui_down", "AUDIO/MenuMove"},    {"ui_down", nullptr},        // nothing further down
        {"ui_accept", nullptr},           {"ui_up", "AUDIO/MenuMove"},  // a disabled button does not press
        {"ui_accept", "AUDIO/MenuConfirm"}, {"ui_back", "AUDIO/MenuBack"},
    };
    for (const Case& c : cases) {
        ears.forget();
        // Press and release each get a step of their own, so that the second ui_down in a row
        // arrives as a new press and not as one long hold.
        eng::input().action_press(c.action);
        step();
        eng::input().action_release(c.action);
        step();
        // With a sound expected, the whole record must be that one sound, so a press that also
        // ticked as a move would fail.
        if (c.heard)
            EXPECT_EQ(ears.heard, std::vector<std::string>{c.heard}) << c.action;
        else
            EXPECT_TRUE(ears.heard.empty()) << c.action;
    }

    // Escape both opens a menu (the pause) and is "back": the menu that opens
    // in that frame does not answer it.
    menu->visible = false;
    // One step while hidden, so that the menu is seen as closed before the key goes down.
    step();
    ears.forget();
    eng::input().action_press("ui_back");
    // Shown after the press but before the step, so the opening and the key fall in the same
    // frame.
    menu->visible = true;
    step();
    eng::input().action_release("ui_back");
    step();
    // Checked after the release as well, so that letting go of the key does not count as a back
    // either.
    EXPECT_TRUE(ears.heard.empty()) << "the key that opened the menu";
}

}  // namespace
