/*
 * Steers a soul from its start point to its target and pays out its worth when it arrives.
 * Set_Variables must run first: it places the soul, ties Add_Soul to the receiver's named method
 * and sets active, without which _process does nothing. After arrival the hidden node waits out
 * its Timer before it is freed.
 */
#include "game/world/props/Soul.h"

#include <nlohmann/json.hpp>

#include "game/Sounds.h"

namespace vethrim {

Soul::Soul() : eng::Node("Soul") {
    Sprite = make_child<eng::Sprite>("Sprite");
    Sprite->shape = eng::PlaceholderShape::Circle;
    Sprite->size = {14, 14};
    Sprite->base_color = eng::Color::from_hex("#c8e6ff");
    Sprite->outline = eng::Color::from_hex("#5a8cff");
    Trail = make_child<eng::ParticleEmitter>("Trail");
    Trail->amount = 20;
    Trail->lifetime = 0.4;
    Trail->speed_min = 0;
    Trail->speed_max = 15;
    Trail->gravity = {0, 0};
    Trail->size_start = 6;
    Trail->color_start = eng::Color::from_hex("#9cc8ff");
    Trail->color_end = eng::Color::from_hex("#9cc8ff").with_alpha(0);
    // Half a second outlasts the trail's 0.4 s particles, so the last of them can fade before the
    // soul goes.
    Timer = make_child<eng::Timer>("Timer", 0.5, true);
}

void Soul::_ready() {
    Timer->timeout.connect(this, [this] { queue_free(); });
}

void Soul::Set_Variables(eng::Node* t, eng::Node*, eng::Vec2 startlocation, eng::Node* signalconnection,
                         const std::string& signalname, bool isboss) {
    target = eng::Handle<eng::Node>(t);
    set_global_position(startlocation);
    boss = isboss;
    if (boss) Sprite->size = Sprite->size * 2.0f;
    if (signalconnection) {
        // The handle is looked up at each emit, so a receiver that died during the flight is
        // skipped.
        eng::Handle<eng::Node> receiver(signalconnection);
        Add_Soul.connect(signalconnection, [receiver, signalname](int worth) {
            if (eng::Node* r = receiver.get()) r->call(signalname, nlohmann::json::array({worth}));
        });
    }
    active = true;
}

void Soul::_process(double dt) {
    // A soul whose target is gone stays where it is.
    eng::Node* t = target.get();
    if (!active || !t) return;
    eng::Vec2 to = t->global_position() - global_position();
    if (to.length() <= arrival) {
        // Cleared first: _process still runs while the Timer counts, and must not pay twice.
        active = false;
        Add_Soul.emit(boss ? 2 : 1);
        play(sfx::Soul);
        Trail->emitting = false;
        Sprite->visible = false;
        Timer->start();
        return;
    }
    eng::Vec2 want = to.normalized() * float(speed);
    // With speed 500 and steer 0.2, a soul at rest reaches 100 after one frame and 180 after two.
    velocity += (want - velocity) * float(steer);
    eng::Vec2 step = velocity * float(dt);
    // Never fly past the target in one step.
    if (step.length() >= to.length()) step = to;
    position += step;
}

}  // namespace vethrim
