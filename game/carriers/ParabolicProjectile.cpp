/*
 * Throws a carrier in an arc that passes through terrain while rising and collides with it while
 * falling. Set_Variables picks the launch velocity; carrier_step adds gravity, and the first
 * downward step switches to descent and may split off pieces. Terrain or a Character of another
 * faction ends the flight in Explode, which deals the blast, if there is one, and starts the
 * despawn delay. Once live is false, steps and contacts do nothing.
 */
#include "game/carriers/ParabolicProjectile.h"

#include <cmath>
#include <numbers>

#include "engine/core/Random.h"
#include "engine/io/Assets.h"
#include "game/characters/Character.h"
#include "game/characters/CollisionLayers.h"
#include "game/characters/SoundNode.h"

namespace vethrim {

namespace {
constexpr double kDegrees = std::numbers::pi / 180.0;
}

ParabolicProjectile::ParabolicProjectile() : Carrier("ParabolicProjectile") {
    auto& rng = eng::rng();
    launchspeed = rng.randf_range(600, 800);
    spinrate = rng.randf_range(-720, 720);
    sprite->shape = eng::PlaceholderShape::Blade;
    Shadow = make_child<eng::Sprite>("Shadow");
    Shadow->shape = eng::PlaceholderShape::Circle;
    Shadow->size = {14, 5};
    Shadow->base_color = eng::Color(0, 0, 0, 0.35f);
    Explosion = add_emitter("Explosion", false);
    Sound = add_sound("Sound");
}

void ParabolicProjectile::list_fields(std::vector<CarrierField>& out) {
    Carrier::list_fields(out);
    out.push_back({"selectedlaunchspeed", &selectedlaunchspeed});
    out.push_back({"splitprojectiles", &splitprojectiles});
    out.push_back({"splitnumber", &splitnumber});
    out.push_back({"explosion", &explosion});
    out.push_back({"explosionmultiplier", &explosionmultiplier});
    out.push_back({"hideshadow", &hideshadow});
    out.push_back({"randomrotation", &randomrotation});
    out.push_back({"directionalrotation", &directionalrotation});
    out.push_back({"armdelay", &armdelay});
}

// The blast area is built here and not in the constructor because its size depends on prefab data
// and on values that Split assigns before adding a piece to the world.
void ParabolicProjectile::_ready() {
    if (!explosion || BlastArea) return;
    float radius = 8;
    if (!HitArea->shapes.empty()) {
        const auto& s = HitArea->shapes.front();
        // A box counts as a circle of half its longer side: 20 by 12 gives 10, and an
        // explosionmultiplier of 3 makes a blast radius of 30.
        radius = s.kind == eng::Shape2D::Kind::Circle ? s.radius : std::max(s.rect.size.x, s.rect.size.y) / 2;
    }
    BlastArea = make_child<eng::Area>("BlastArea");
    BlastArea->add_circle({0, 0}, radius * float(explosionmultiplier));
    BlastArea->collision_layer = 0;
    BlastArea->collision_mask = HitArea->collision_mask & ~layers::Terrain;
    BlastArea->monitorable = false;
}

void ParabolicProjectile::Set_Variables(double proc, double damagemod, double weight, double knockback,
                                        Character* damagesource, std::optional<eng::Vec2> targetposition,
                                        double totaldamage, eng::Vec2 startposition) {
    set_coefficients(proc, damagemod, weight, knockback);
    damage = totaldamage;
    Connect_Damage(damagesource);
    set_global_position(startposition);
    auto& rng = eng::rng();
    float dx = targetposition ? targetposition->x - startposition.x : 0;
    if (targetposition && dx != 0) {
        double hs = selectedlaunchspeed != 0 ? selectedlaunchspeed : launchspeed;
        // The horizontal speed takes the sign of dx, so the flight time t is always positive. A dx
        // of -350 at speed 700 gives hs -700 and t 0.5.
        hs = dx < 0 ? -std::fabs(hs) : std::fabs(hs);
        double t = dx / hs;
        // Solves the fall equation for the vertical speed that reaches a point 50 px above the
        // target after t seconds. The dx test above keeps t from being zero here.
        double vy = ((targetposition->y - 50) - startposition.y - 0.5 * kGravity * t * t) / t;
        // Upward speed is capped at what gravity cancels in one second, so the rise lasts no
        // longer than that. A throw that would need more falls short of its target.
        velocity = {float(hs), float(std::max(vy, -kGravity))};
    } else {
        // No target, or one straight above or below: a random lob.
        velocity = {float(rng.randf_range(-200, 200)), float(rng.randf_range(-1000, -600))};
    }
    leftward_ = velocity.x < 0;
    if (directionalrotation) sprite->flip_h = leftward_;
}

void ParabolicProjectile::carrier_step(double dt) {
    if (!live) return;
    velocity.y += float(kGravity * dt);
    if (!descending && velocity.y > 0) start_descent();
    if (!live) return;
    collide_terrain = descending;  // rising, it passes through platforms and walls
    velocity = move_and_slide(velocity);
    if (descending && (is_on_floor() || is_on_wall() || is_on_ceiling())) {
        Explode();
        return;
    }
    // Random spin takes precedence over directional spin; with neither set, the look follows the
    // path.
    if (randomrotation) {
        rotation += float(spinrate * kDegrees * dt);
        apply_rotation();
    } else if (directionalrotation) {
        // 720 degrees per second is two full turns, or 12 degrees in a step of 1/60 second. The
        // direction was fixed at launch, so a later change in velocity doesn't reverse the spin.
        rotation += float((leftward_ ? -720 : 720) * kDegrees * dt);
        apply_rotation();
    } else {
        face(velocity);
    }
    // Only contacts with Characters wait for this delay; hitting terrain while falling explodes
    // the carrier regardless.
    if (armdelay > 0) armdelay -= dt;
    // The shadow marks where it would land.
    auto ground = ground_below(global_position(), 900);
    Shadow->visible = ground.has_value();
    // The shadow is a child, so it needs the distance and not the world height: ground at 500
    // under a carrier at 320 puts it at y 180.
    if (ground) Shadow->position = {0, *ground - global_position().y};
}

void ParabolicProjectile::start_descent() {
    descending = true;
    HitArea->collision_mask |= layers::Terrain;
    if (splitprojectiles) Split();
}

void ParabolicProjectile::Split() {
    // Halving comes before the copies are made, so this carrier and its pieces all hit at half
    // strength. With a coefficient of 1 and three pieces, four carriers fly on at 0.5 each.
    damagecoef *= 0.5;
    eng::Node* world = parent();
    if (!world) return;
    auto& rng = eng::rng();
    float sign = velocity.x < 0 ? -1.f : 1.f;
    for (int i = 0; i < splitnumber; ++i) {
        std::unique_ptr<eng::Node> node;
        if (!assetpath.empty()) node = eng::assets().instance(assetpath);
        auto* piece = dynamic_cast<ParabolicProjectile*>(node.get());
        // A plain carrier stands in when there is no asset path or the prefab yields another kind.
        if (!piece) node = std::make_unique<ParabolicProjectile>(), piece = static_cast<ParabolicProjectile*>(node.get());
        // The prefab may have switched splitting on again; without this, each piece would split in
        // turn.
        piece->splitprojectiles = false;
        piece->explosion = explosion;
        piece->explosionmultiplier = explosionmultiplier;
        piece->armdelay = armdelay;
        piece->set_coefficients(proccoef, damagecoef, weightcoef, knockbackcoef);
        piece->damage = damage;
        piece->Connect_Damage(source.get());
        // Connect_Damage takes the faction from the source, so this carrier's own faction is set
        // after it.
        piece->faction = faction;
        // The piece is not yet in the world, so its position is given relative to the parent it
        // will get.
        piece->position = global_position() - world->global_position();
        // Pieces lose up to 300 of horizontal speed: at 500 they get 200 to 500, while at 100 some
        // fly backwards. Zero vertical speed starts them at the top of their arc.
        piece->velocity = {velocity.x - sign * float(rng.randf_range(0, 300)), 0};
        world->add_child(std::move(node));
    }
}

void ParabolicProjectile::on_area_entered(eng::Area* area) {
    Character* owner = owner_of(area);
    // The health test is left out on purpose of the condition: a Character at zero health still
    // stops the carrier.
    if (!live || armdelay > 0 || !other_faction(owner)) return;
    if (explosion) {
        Explode();  // the blast hits everything in reach, the owner included
    } else {
        // Exploding first clears live, so nothing set off by the damage can make this carrier hit
        // again.
        Explode();
        Send_Damage({owner});
    }
}

void ParabolicProjectile::Explode() {
    // Terrain and a Character can be met in the same step, and this lets only the first of them
    // cause a blast.
    if (!live) return;
    if (explosion && BlastArea) {
        // Measured, not listed: a mortar that bursts on its first step has no overlaps listed yet.
        Targets targets = enemies_touching(BlastArea);
        if (!targets.empty()) Send_Damage(targets);
    }
    HitArea->monitoring = false;
    live = false;
    velocity = {};
    rotation = 0;
    apply_rotation();
    Explosion->restart();
    Explosion->emitting = true;
    if (hideshadow) Shadow->visible = false;
    sprite->visible = false;
    Sound->play();
    // Two seconds leave time for the burst and the sound before removal.
    DespawnTimer->start(2.0);
}

}  // namespace vethrim
