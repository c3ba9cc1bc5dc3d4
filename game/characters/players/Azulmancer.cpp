/*
 * Carries out the hero's attacks when animation key frames call for them. The constructor binds
 * key-frame names to methods, and the skill overrides begin the casts whose animations reach those
 * frames. Shots and walls are created as carriers in the stage with the hero as their source,
 * using the coefficients held per skill. Flame walls continue by signal, each asking this
 * controller for the next, while the blink measures its free path with two ray probes and a body
 * sweep before it moves the hero.
 */
#include "game/characters/players/Azulmancer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/MethodTable.h"
#include "engine/core/SceneTree.h"
#include "engine/io/Assets.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/carriers/CarrierClasses.h"
#include "game/carriers/SeekingProjectile.h"
#include "game/characters/CollisionLayers.h"
#include "game/characters/players/AzulmancerCarriers.h"
#include "game/characters/players/AzulmancerLook.h"
#include "game/characters/players/WayfarerShadow.h"
#include "game/world/WorldMaster.h"

namespace vethrim {

Azulmancer::Azulmancer() : PlayerController("Azulmancer", {.disablestopsskill2cast = true, .skill3cooldown = 10}) {
    add_tunables({{"basicattackspeed", &basicattackspeed}, {"skill2castdistance", &skill2castdistance},
                 {"skill2stopmargin", &skill2stopmargin}, {"skill2lowerprobe", &skill2lowerprobe},
                 {"skill2upperprobe", &skill2upperprobe}});
    key_frame("Launch_Basic_Attack_Projectile", &Azulmancer::Launch_Basic_Attack_Projectile);
    key_frame("Create_Flame_Wall", [this](const nlohmann::json& args) {
        // Arguments are direction, location and wall number. A location without exactly two
        // numbers becomes Vec2{}, which does no harm for direction 0, where it is not read.
        auto loc = eng::arg(args, 1, std::vector<float>{0, 0});
        eng::Vec2 location = loc.size() == 2 ? eng::Vec2{loc[0], loc[1]} : eng::Vec2{};
        Create_Flame_Wall(eng::arg(args, 0, 0), location, eng::arg(args, 2, 0));
    });
    key_frame("Skill_2_Cast", &Azulmancer::Skill_2_Cast);
    key_frame("Skill_3_Projectile", &Azulmancer::Skill_3_Projectile);
    basicattack.damage = 2.5;
    skill3 = {1.2, 1, 1, 0.8};

    // A single shot has no combo to time.
    remove_child(BasicAttackComboTimer);
    // Cleared so that nothing reaches the removed timer through the old pointer.
    BasicAttackComboTimer = nullptr;

    Skill2RayCast = terrain_probe("Skill2RayCast", {float(skill2castdistance), 0});
    Skill2RayCast2 = terrain_probe("Skill2RayCast2", {float(skill2castdistance), 0});
    look = make_child<AzulmancerLook>();
}

void Azulmancer::Connect_Hero() {
    ignore_own_parts(Skill2RayCast);
    ignore_own_parts(Skill2RayCast2);
}

// --- basic attack: the fireball ------------------------------------------------------

void Azulmancer::Launch_Basic_Attack_Projectile() {
    if (!parent) return;
    auto* ball = spawn_carrier<AzulmancerFireball>(stage(), fireballpath, "fireball");
    if (!ball) return;
    ball->Set_Variables(basicattack.proc, basicattack.damage, basicattack.weight, basicattack.knockback,
                        facing() * basicattackspeed, parent);
    if (look) look->Cast_Flash();
}

// --- skill 1: the marching flame walls -------------------------------------------------

void Azulmancer::Create_Flame_Wall(int dir, eng::Vec2 location, int amount) {
    if (!parent) return;
    eng::Vec2 at;
    int direction;
    // A chain starts 32 px ahead of the hero. Later walls arrive with a location already 32 px
    // past the previous wall and gain another 32 here, so walls stand 64 px apart: from a hero at
    // x 100 facing right, at 132, 196 and 260.
    if (dir == 0) {
        direction = facing();
        at = global_position() + eng::Vec2{32.f * float(direction), 0};
    } else {
        direction = dir > 0 ? 1 : -1;
        at = location + eng::Vec2{32.f * float(direction), 0};
    }
    auto* wall = spawn_carrier<AzulmancerSkill1>(stage(), wallpath, "flame wall");
    if (!wall) return;
    wall->Set_Variables(skill1.proc, skill1.damage, skill1.weight, skill1.knockback, parent, at, amount, direction);
    // This link keeps the chain going: the wall emits NewWall with its direction, a point and the
    // next number, and this same method builds the successor. The wall itself decides when the
    // chain ends.
    wall->NewWall.connect(this, [this](int d, eng::Vec2 loc, int n) { Create_Flame_Wall(d, loc, n); });
}

// --- skill 2: the blink --------------------------------------------------------------------

void Azulmancer::Skill_2() {
    begin_cast(Skill2CastTimer, "Skill_2");
    parent->movementinputlock = true;  // the drive is left as it was
}

// The result is signed, negative to the left, and 0 when the way is blocked at once. It moves
// nothing, but it does reposition both probes.
double Azulmancer::Blink_Length() {
    if (!parent || !Skill2RayCast->is_inside_tree()) return 0;
    const float face = float(facing());
    const eng::Rect2 body = parent->shape;
    // Measured from the leading edge of the body, so a stop 10 px short of a
    // wall leaves the whole body outside it.
    const float edge = face > 0 ? body.right() : body.left();
    const float reach = float(skill2castdistance);
    for (auto [ray, y] : {std::pair{Skill2RayCast, skill2lowerprobe}, std::pair{Skill2RayCast2, skill2upperprobe}}) {
        ray->position = {edge, float(y)};
        ray->cast_to = {face * reach, 0};
        ray->enabled = true;
        // The probes are enabled only for this measurement, so they must be cast now; their last
        // result would belong to an older position.
        ray->force_raycast_update();
    }
    const float from = parent->global_position().x + edge;
    float length = face * reach, margin = 0;
    bool blocked = false;
    for (eng::RayCast* ray : {Skill2RayCast, Skill2RayCast2}) {
        if (!ray->is_colliding()) continue;
        float offset = ray->collision_point().x - from;
        // Offsets carry the sign of the facing, so the nearer hit is the smaller one to the right
        // and the larger one to the left. Hits at 120 and 90 give 90, and the 10 px margin leaves
        // a blink of 80.
        length = !blocked ? offset : (face > 0 ? std::min(length, offset) : std::max(length, offset));
        blocked = true;
        margin = -face * float(skill2stopmargin);
    }
    Skill2RayCast->enabled = false;
    Skill2RayCast2->enabled = false;
    // Never backward: pressed against a wall the blink goes nowhere.
    float move = face > 0 ? std::max(0.f, length + margin) : std::min(0.f, length + margin);

    // The body between the probes (a ledge at chest height) must not end up inside terrain.
    if (move != 0 && tree()) {
        eng::Rect2 box = parent->global_shape();
        box.size.y -= 1;  // standing on the floor is not a contact
        if (auto hit = tree()->physics().sweep(box, {move, 0}, std::nullopt)) {
            // `t` is the fraction of the move made before contact: a move of 80 stopped at 0.5
            // leaves 40, and 30 after the margin.
            float clear = move * hit->t;
            move = face > 0 ? std::max(0.f, clear - float(skill2stopmargin)) : std::min(0.f, clear + float(skill2stopmargin));
        }
    }
    return move;
}

void Azulmancer::Skill_2_Cast() {
    if (!parent) return;
    eng::Vec2 from = parent->global_position();
    if (eng::Node* world = stage()) {
        if (auto made = eng::assets().instance(shadowpath)) {
            // The stage takes ownership of the shadow; `n` is only a borrowed pointer. This comes
            // before the move so that the shadow copies the sprite at the starting point.
            eng::Node* n = world->add_child(std::move(made));
            n->set_global_position(from);
            if (auto* shadow = dynamic_cast<WayfarerShadow*>(n)) shadow->Copy(*parent->sprite);
        }
    }
    // Measured from where the hero still stands, so it has to precede the change of position.
    double move = Blink_Length();
    parent->set_global_position(from + eng::Vec2{float(move), 0});
    if (look) look->Blink(from, parent->global_position());
}

// --- skill 3: the seeking missiles -----------------------------------------------------------

void Azulmancer::Skill_3() { begin_still_cast(Skill3CastTimer, "Skill_3"); }

void Azulmancer::Skill_3_Projectile() {
    if (!parent) return;
    auto* missile = spawn_carrier<SeekingProjectile>(stage(), missilepath, "seeking projectile");
    if (!missile) return;
    // One missile per key frame; a volley comes from the animation calling this repeatedly.
    missile->Set_Variables(skill3.proc, skill3.damage, skill3.weight, skill3.knockback, parent, 0);
    if (look) look->Cast_Flash();
}

}  // namespace vethrim
