// The common frame of every damage carrier: the four hit coefficients, a fixed
// damage, the damage link to the Character that made it (faction and
// `Damage`), its look and hit area, and the live / exploded / removed life.
#pragma once
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Timer.h"
#include "engine/physics/Area.h"
#include "engine/physics/KinematicBody.h"
#include "engine/render/Nodes2D.h"
#include "game/characters/DamageEvent.h"

namespace vethrim {

class SoundNode;

// A tunable of a carrier by name, so a prefab can set it and the dump can show it.
struct CarrierField {
    const char* name;
    std::variant<double*, bool*, int*> value;
};

class Carrier : public eng::KinematicBody, public DamageLink {
public:
    explicit Carrier(std::string name);
    ~Carrier() override;

    double proccoef = 1, damagecoef = 1, weightcoef = 1, knockbackcoef = 1;
    double damage = 0;  // 0: the source's damage × damagecoef at each hit
    bool live = true;
    eng::Vec2 velocity;
    float rotation = 0;  // of the look, radians; the sprite points along its own −y
    std::string assetpath;

    eng::Sprite* sprite = nullptr;
    eng::Area* HitArea = nullptr;
    eng::Timer* DespawnTimer = nullptr;
    eng::Light2D* light = nullptr;  // when the kind or its prefab has one

    // Wires `Damage` to the source's Attack_Damage and takes its faction.
    void Connect_Damage(Character* src) { Set_Source(src); }
    void set_coefficients(double proc, double damagemod, double weight, double knockback);
    // One `Damage` event for these targets with this carrier's numbers.
    void Send_Damage(const Targets& targets);

    // The Character that owns an area (a hurt box), if any.
    static Character* owner_of(const eng::Area* area);
    bool other_faction(const Character* c) const;
    bool is_enemy(const Character* c) const;  // another faction, health above 0
    // Every enemy owning an area that overlaps `area`, once each, in overlap order.
    Targets enemies_in(const eng::Area* area) const;
    // The same, measured now from the shapes themselves: also right in the very
    // step the area entered the world, before its overlap lists are filled.
    Targets enemies_touching(const eng::Area* area) const;

    void face(eng::Vec2 direction);  // turns the look to point along `direction`
    // Whether the straight path between two world points meets solid terrain.
    bool terrain_between(eng::Vec2 from, eng::Vec2 to) const;
    // The ground at or below a world point, within `reach` px.
    std::optional<float> ground_below(eng::Vec2 point, float reach) const;

    // The prefab's data: "fields", "sprite", "body", "areas", "timers", "particles", "sounds", "light".
    virtual void configure(const nlohmann::json& data, std::vector<std::string>& problems);
    virtual void list_fields(std::vector<CarrierField>& out);
    virtual void Explode() {}
    nlohmann::json to_json();
    // How far beyond the terrain a carrier may go before it ends by itself.
    static constexpr float kStageMargin = 2000;
    bool left_stage() const;

protected:
    // The look follows `rotation`.
    void apply_rotation();
    // Hits that arrive through the hit area, and each physics step: kinds override them.
    virtual void on_area_entered(eng::Area* /*area*/) {}
    virtual void carrier_step(double /*dt*/) {}
    // The end of `DespawnTimer`: removal, unless a kind uses it as its lifetime too.
    virtual void on_despawn() { queue_free(); }
    eng::ParticleEmitter* add_emitter(const std::string& name, bool emitting);
    SoundNode* add_sound(const std::string& name);
    // From 0 to -24 dB over `seconds`, heard on the playing sound, which then ends with the carrier.
    void fade_sound(SoundNode* s, double seconds);

public:
    void _physics_process(double dt) final;
};

}  // namespace vethrim
