/*
 * Turns the Part and Emission descriptions into child nodes and runs the frame step shared by the
 * hero looks. _process packs the hero's state into a Moment and passes it to the subclass's Pose,
 * which can call landing and ease_body for the body's shape.
 */
#include "game/characters/players/HeroLook.h"

#include "game/characters/Character.h"
#include "game/characters/players/PlayerController.h"

namespace vethrim {

eng::Sprite* add_part(eng::Node& owner, const char* name, const Part& p) {
    auto* s = owner.make_child<eng::Sprite>(name);
    s->shape = p.shape;
    s->size = p.size;
    s->base_color = p.color;
    s->outline = p.outline;
    s->z_index = p.z;
    s->offset = p.offset;
    s->visible = p.visible;
    return s;
}

eng::ParticleEmitter* add_emitter(eng::Node& owner, const char* name, const Emission& e) {
    auto* p = owner.make_child<eng::ParticleEmitter>(name);
    p->emitting = e.emitting;
    p->one_shot = e.oneshot;
    p->amount = e.amount;
    p->lifetime = e.lifetime;
    p->position = e.position;
    p->emission_box = e.box;
    p->direction = e.direction;
    p->spread = e.spread;
    p->speed_min = e.speedmin;
    p->speed_max = e.speedmax;
    p->gravity = e.gravity;
    p->size_start = e.sizestart;
    p->size_end = e.sizeend;
    p->square = e.square;
    p->color_start = e.from;
    p->color_end = e.to;
    p->z_index = e.z;
    return p;
}

void HeroLook::_process(double dt) {
    Character* c = owner_character(parent());
    if (!c || !c->sprite) return;
    double length = c->animation->length();
    // An animation of zero length would divide by zero, so it counts as standing at its start.
    double t = length > 0 ? std::clamp(c->animation->position() / length, 0.0, 1.0) : 0;
    Pose({c, c->sprite, c->sprite->flip_h ? -1.f : 1.f, c->animation->current(), t,
          c->current_state == CharacterState::ATTACKING, c->current_state == CharacterState::DEAD},
         dt);
}

float HeroLook::landing(bool airborne, bool attacking, double dt, double duration, bool attacksholdit) {
    if (wasairborne_ && !airborne && (attacksholdit || !attacking)) landsquash_ = duration;
    wasairborne_ = airborne;
    // While an attack holds the squash, this returns before the countdown, so the remaining time
    // is kept for after the attack.
    if (landsquash_ <= 0 || (attacksholdit && attacking)) return 0;
    // Read before the time is taken off, so the first frame gives 1; with a duration of 0.1 and
    // steps of 0.02 the next gives 0.8.
    float k = float(landsquash_ / duration);
    landsquash_ -= dt;
    return k;
}

void HeroLook::ease_body(eng::Sprite& body, eng::Vec2 stretch, float rotation, float ease, bool dead, double dt) {
    // An ease of 1 jumps straight to the pose. Death slows the rotation alone; the stretch still
    // uses the caller's ease.
    body.stretch = body.stretch.lerp(stretch, ease);
    body.rotation += (rotation - body.rotation) * (dead ? std::min(1.f, float(dt * 6)) : ease);
}

}  // namespace vethrim
