// Elite modifiers of mobs (commander, diseased, erupting, armored, Azulborne)
// and the disease debuff their hits leave. The state and timers of an elite
// live in a small companion under the character's effects companion, made on
// first need, so an ordinary mob carries none of it.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/physics/Area.h"
#include "engine/render/Nodes2D.h"

namespace vethrim {

class Character;

class EliteEffects : public eng::Node {
public:
    EliteEffects();

    bool mortarelite = false;
    double basemortartimeout = 5.0;
    double mortartimeout = 5.0;  // drawn in [basemortartimeout / 4, basemortartimeout] on creation
    bool armoredelite = false;
    double basearmoredduration = 5.0, armoredduration = 5.0;
    bool disabled = false;
    double commanderradius = 320;
    int mortarvolley = 3;

    // Looks: a stream of particles each, the commander's ring on the ground and
    // the mark above a diseased hero's head.
    eng::ParticleEmitter* Azulborne = nullptr;
    eng::ParticleEmitter* Commander = nullptr;
    eng::ParticleEmitter* Mortar = nullptr;
    eng::ParticleEmitter* Armored = nullptr;
    eng::ParticleEmitter* Diseased = nullptr;
    eng::ParticleEmitter* DiseasedDebuff = nullptr;
    eng::Sprite* CommanderRing = nullptr;
    eng::Area* CommanderArea = nullptr;

    Character* character() const;

    void Update_Mortar(int active);
    void Fire_Mortar();
    void Update_Armored();
    void Add_Armored_Stack(int count);
    void Remove_Armored_Stack();
    void Start_Commander_Aura();
    void Disable_Debuff(bool ignored = true);
    // Stops and starts the diseased hero's mark.
    void Show_Disease(bool active);

    void _process(double dt) override;

private:
    void aura_entered(eng::Area* area);
    void aura_exited(eng::Area* area);
    // The hurt boxes this aura has inspired, with their owners.
    struct Inspired {
        eng::Area* area;
        eng::Handle<Character> owner;
    };
    std::vector<Inspired> inspired_;
    bool armoredconnected_ = false;
};

// The elite companion of `c`, made on first need.
EliteEffects* elite_effects(Character& c);

// Turns `c` into the elite of that key of the elite table ("commander",
// "diseased", "erupting", "armored", "azulborne"); false for an unknown key.
bool apply_elite(Character& c, const std::string& key);

// The look of each elite: the sprite tint and outline that replace its own.
struct EliteLook {
    eng::Color tint;
    eng::Color outline;
};
EliteLook elite_look(const std::string& key);

}  // namespace vethrim
