/*
 * Registers, under each prop's class name, a maker that builds the prop from JSON. A maker
 * constructs the prop with its defaults, lets the read helpers overwrite what the data names,
 * checks some of the results and returns the node as a base pointer. Complaints collect in a
 * Problems list, which is reported under the asset's path once the maker is done, so a field of
 * the wrong type keeps its default and the prop is still built.
 */
#include "game/world/props/PropClasses.h"

#include <functional>
#include <map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/io/Assets.h"
#include "game/effects/LightFlicker.h"
#include "game/world/props/AzulDustPile.h"
#include "game/world/props/BossAltar.h"
#include "game/world/props/CathedralProps.h"
#include "game/world/props/LaunchPad.h"
#include "game/world/props/Portal.h"
#include "game/world/props/Soul.h"
#include "game/world/props/UnlockProp.h"
#include "game/world/props/Chest.h"
#include "game/world/props/ItemDisappear.h"
#include "game/world/props/StandingProp.h"
#include "game/world/props/WorldItem.h"
// Collector's displays and the Collector
#include "game/world/props/Collector.h"
#include "game/world/props/CollectorsDisplay.h"
// Shrines, pools and the Azul locus
#include "game/world/props/AzulLocus.h"
#include "game/world/props/Shrine.h"
#include "game/world/props/StabilizingPool.h"

namespace vethrim {

namespace {

using Problems = std::vector<std::string>;
using json = nlohmann::json;

// One setter per field name; a value of the wrong type is a problem, not a crash.
using FieldSetters = std::map<std::string, std::function<bool(const json&)>>;

// Makes a setter that writes straight into the given field. The field is captured by reference, so
// the setter must not outlive the prop; the makers build their setters in the call to read_fields
// and drop them when it returns. Whole and fractional numbers both pass and are converted to T:
// 2.7 read into an int becomes 2.
template <class T>
std::function<bool(const json&)> set_number(T& field) {
    return [&field](const json& v) {
        if (!v.is_number()) return false;
        field = v.get<T>();
        return true;
    };
}
// Only true and false pass. A 1 or a "true" in quotes is refused, and the field keeps its value.
std::function<bool(const json&)> set_bool(bool& field) {
    return [&field](const json& v) {
        if (!v.is_boolean()) return false;
        field = v.get<bool>();
        return true;
    };
}
// Accepts whatever string it is given; a maker that allows only certain words has to compare the
// result after read_fields.
std::function<bool(const json&)> set_string(std::string& field) {
    return [&field](const json& v) {
        if (!v.is_string()) return false;
        field = v.get<std::string>();
        return true;
    };
}

// Goes through the names in the data, not through the setters, so a misspelled name is reported
// while an absent one quietly keeps its default. A bad entry does not stop the ones after it.
void read_fields(const json& data, const FieldSetters& setters, Problems& problems) {
    if (!data.contains("fields")) return;
    if (!data["fields"].is_object()) {
        problems.push_back("\"fields\" is not an object");
        return;
    }
    for (auto& [name, value] : data["fields"].items()) {
        // For a Soul, "speed": "fast" finds its setter, which refuses the string, and gives a
        // wrong type problem; "sped": 3 finds no setter and is reported as unknown.
        auto it = setters.find(name);
        if (it == setters.end())
            problems.push_back("unknown field \"" + name + "\"");
        else if (!it->second(value))
            problems.push_back("field \"" + name + "\" has the wrong type");
    }
}

// Reads the parts of the look that many props share. glow may be null for a prop without a light,
// and a "glow" entry is then passed over without a report. sprite has no such check, so callers
// must pass a real one.
void read_look(const json& data, eng::Node& node, eng::Sprite* sprite, eng::Light2D* glow, Problems& problems) {
    if (data.contains("name") && data["name"].is_string()) node.set_name(data["name"]);
    if (data.contains("sprite")) {
        if (data["sprite"].is_object())
            sprite->configure(data["sprite"]);
        else
            problems.push_back("\"sprite\" is not an object");
    }
    if (data.contains("glow") && data["glow"].is_object() && glow) {
        const auto& g = data["glow"];
        if (g.contains("color") && g["color"].is_string()) glow->color = eng::Color::from_hex(g["color"], glow->color);
        // The present value serves as the default, so a "glow" that names only a colour leaves
        // radius and energy as the constructor set them.
        glow->radius = g.value("radius", glow->radius);
        glow->energy = g.value("energy", glow->energy);
    }
}

// Swaps the area's shapes for the one box given. [-48, -40, 96, 40] is taken; [0, 0, 96] and [0,
// 0, 96, 0] are reported, the first for its length and the second for its zero height, and the
// constructor's shapes remain.
void read_area(const json& data, eng::Area& area, Problems& problems) {
    if (!data.contains("area")) return;
    const auto& r = data["area"];
    bool ok = r.is_array() && r.size() == 4;
    // ok is tested before the index is used, so a value that is not an array of four is never
    // indexed, and the loop ends at the first entry that is not a number.
    for (size_t i = 0; ok && i < 4; ++i) ok = r[i].is_number();
    if (ok && r[2].get<float>() > 0 && r[3].get<float>() > 0)
        area.shapes = {eng::Shape2D::box({r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()})};
    else
        problems.push_back("\"area\" is not [x, y, w, h]");
}

// The common start for props built on InteractableProp, which supplies the sprite, glow and
// interact area used here. It leaves "fields" to the maker, since those differ by class.
void read_interactable(const json& data, InteractableProp& p, Problems& problems) {
    read_look(data, p, p.sprite, p.glow, problems);
    read_area(data, *p.InteractArea, problems);
}

void warn_all(const std::string& path, const Problems& problems) {
    eng::assets().report_problems(path, problems);
}

// Wraps a maker in the function the registry keeps. make is captured by value because that
// function outlives this call. Problems is created anew for each prop built, so complaints about
// one do not show up under the path of another.
template <class Make>
void add(const std::string& cls, Make make) {
    eng::assets().register_class(cls, [make](const std::string& path, const json& data) {
        Problems problems;
        std::unique_ptr<eng::Node> node = make(data, problems);
        warn_all(path, problems);
        return node;
    });
}

}  // namespace

// The makers read into the concrete type, whose members the helpers need, and convert to a Node
// pointer only on return. Range and word checks come after read_fields because they judge the
// value that the data left behind.
void register_prop_classes() {
    add("Chest", [](const json& data, Problems& problems) {
        auto c = std::make_unique<Chest>();
        read_interactable(data, *c, problems);
        read_fields(data,
                    {{"chestrarity", set_number(c->chestrarity)},
                     {"unlockkey", set_string(c->unlockkey)},
                     {"randomsprite", set_bool(c->randomsprite)},
                     {"reward", set_bool(c->reward)}},
                    problems);
        // Entries that are not strings are skipped. The sprite's base colour is handed over as the
        // fallback, so read_interactable must already have applied the "sprite" entry.
        if (data.contains("looks") && data["looks"].is_array())
            for (auto& l : data["looks"])
                if (l.is_string()) c->looks.push_back(eng::Color::from_hex(l.get<std::string>(), c->sprite->base_color));
        return std::unique_ptr<eng::Node>(std::move(c));
    });
    add("AzulDustPile", [](const json& data, Problems& problems) {
        auto d = std::make_unique<AzulDustPile>();
        read_interactable(data, *d, problems);
        // This prop has no fields to set; the empty table still serves to report each name that
        // the data tries to give it.
        read_fields(data, {}, problems);
        return std::unique_ptr<eng::Node>(std::move(d));
    });
    add("StandingProp", [](const json& data, Problems& problems) {
        auto s = std::make_unique<StandingProp>();
        // A standing prop takes only a look, so "area" and "fields" are not examined here.
        read_look(data, *s, s->sprite, s->glow, problems);
        return std::unique_ptr<eng::Node>(std::move(s));
    });
    add("WorldItem", [](const json& data, Problems& problems) {
        auto w = std::make_unique<WorldItem>();
        read_fields(data, {{"pickupdelay", set_number(w->Timer->wait_time)}}, problems);
        // Zero is allowed and means no delay; -1 is reported and replaced by 0.5.
        if (w->Timer->wait_time < 0) {
            problems.push_back("\"pickupdelay\" is negative");
            w->Timer->wait_time = 0.5;
        }
        return std::unique_ptr<eng::Node>(std::move(w));
    });
    add("LightFlicker", [](const json& data, Problems& problems) {
        auto l = std::make_unique<LightFlicker>();
        read_fields(data, {{"radius", set_number(l->radius)}}, problems);
        // The colour stands beside "fields" and not in it, as the setters handle only numbers,
        // flags and strings.
        if (data.contains("color") && data["color"].is_string())
            l->color = eng::Color::from_hex(data["color"].get<std::string>(), l->color);
        return std::unique_ptr<eng::Node>(std::move(l));
    });
    add("ItemDisappear", [](const json& data, Problems& problems) {
        auto f = std::make_unique<ItemDisappear>();
        // ItemDisappear::_ready passes fadetime to its tween, so the value has to be in place
        // while the prop is still being built.
        read_fields(data, {{"fadetime", set_number(f->fadetime)}}, problems);
        return std::unique_ptr<eng::Node>(std::move(f));
    });
    add("BossAltar", [](const json& data, Problems& problems) {
        auto a = std::make_unique<BossAltar>();
        // The altar passes no light, so a "glow" entry has no effect on it.
        read_look(data, *a, a->Body, nullptr, problems);
        read_fields(data,
                    {{"startdelay", set_number(a->StartEvent->wait_time)},
                     {"itemfloatamplitude", set_number(a->itemfloatamplitude)}},
                    problems);
        // The gem is a sprite of its own, which the "sprite" entry read into Body does not reach.
        if (data.contains("gemcolor") && data["gemcolor"].is_string())
            a->Gem->base_color = eng::Color::from_hex(data["gemcolor"].get<std::string>(), a->Gem->base_color);
        return std::unique_ptr<eng::Node>(std::move(a));
    });
    add("Portal", [](const json& data, Problems& problems) {
        auto p = std::make_unique<Portal>();
        read_interactable(data, *p, problems);
        // The delays go directly into the timers that Portal starts later. For an entrance,
        // opendelay counts twice, once until it hides and once until it is freed: 1.5 gives a life
        // of about 3 s.
        read_fields(data,
                    {{"entrance", set_bool(p->entrance)},
                     {"redportal", set_bool(p->redportal)},
                     {"opendelay", set_number(p->Timer->wait_time)},
                     {"stagedelay", set_number(p->StageTimer->wait_time)}},
                    problems);
        // One colour sets both ends of the particles' life. The end is the same colour at alpha 0,
        // so they fade without shifting hue; without this entry the constructor's pair stays.
        if (data.contains("particles") && data["particles"].is_string()) {
            auto c = eng::Color::from_hex(data["particles"].get<std::string>(), p->PortalSprite->color_start);
            p->PortalSprite->color_start = c;
            p->PortalSprite->color_end = c.with_alpha(0);
        }
        return std::unique_ptr<eng::Node>(std::move(p));
    });
    add("LaunchPad", [](const json& data, Problems& problems) {
        auto l = std::make_unique<LaunchPad>();
        read_look(data, *l, l->Sprite, nullptr, problems);
        // Changes where characters are caught, not what is drawn. A wider pad needs both "area"
        // and "sprite", since neither follows the other.
        read_area(data, *l->LaunchArea, problems);
        read_fields(data, {{"launchspeed", set_number(l->launchspeed)}}, problems);
        return std::unique_ptr<eng::Node>(std::move(l));
    });
    add("UnlockProp", [](const json& data, Problems& problems) {
        auto u = std::make_unique<UnlockProp>();
        read_interactable(data, *u, problems);
        read_fields(data,
                    {{"itemkey", set_string(u->itemkey)},
                     {"type", set_string(u->type)},
                     {"label", set_string(u->labeltext)}},
                    problems);
        // The comparison is exact, so "Item" is reported and becomes "item". After this check the
        // prop holds one of the two words.
        if (u->type != "item" && u->type != "character") {
            problems.push_back("\"type\" is neither \"item\" nor \"character\"; taken as \"item\"");
            u->type = "item";
        }
        return std::unique_ptr<eng::Node>(std::move(u));
    });
    add("Soul", [](const json& data, Problems& problems) {
        auto s = std::make_unique<Soul>();
        read_fields(data, {{"speed", set_number(s->speed)}, {"lingertime", set_number(s->Timer->wait_time)}},
                    problems);
        return std::unique_ptr<eng::Node>(std::move(s));
    });
    add("CathedralBossAltarLaser", [](const json& data, Problems& problems) {
        auto l = std::make_unique<CathedralBossAltarLaser>();
        // As with the dust pile, the empty table makes any field name a reported problem.
        read_fields(data, {}, problems);
        return std::unique_ptr<eng::Node>(std::move(l));
    });
    add("CathedralWall", [](const json& data, Problems& problems) {
        auto w = std::make_unique<CathedralWall>();
        read_fields(data, {{"lightenabled", set_bool(w->lightenabled)}, {"rows", set_number(w->rows)}}, problems);
        // A wall needs at least one row. A 0 is reported and replaced by 24, not raised to 1.
        if (w->rows < 1) {
            problems.push_back("\"rows\" is below 1");
            w->rows = 24;
        }
        return std::unique_ptr<eng::Node>(std::move(w));
    });
    add("CathedralLighten", [](const json& data, Problems& problems) {
        auto l = std::make_unique<CathedralLighten>();
        read_fields(data, {{"delay", set_number(l->Timer->wait_time)}}, problems);
        return std::unique_ptr<eng::Node>(std::move(l));
    });
    add("VethrimOneSpawn", [](const json& data, Problems& problems) {
        auto v = std::make_unique<VethrimOneSpawn>();
        read_fields(data, {{"delay", set_number(v->Timer->wait_time)}}, problems);
        return std::unique_ptr<eng::Node>(std::move(v));
    });
    // Collector's displays and the Collector
    add("CollectorsDisplay", [](const json& data, Problems& problems) {
        auto d = std::make_unique<CollectorsDisplay>();
        read_interactable(data, *d, problems);
        read_fields(data,
                    {{"itemtype", set_string(d->itemtype)},
                     {"manualcontrol", set_bool(d->manualcontrol)},
                     {"manualtier", set_number(d->manualtier)},
                     {"testmode", set_bool(d->testmode)},
                     {"growingcost", set_bool(d->growingcost)},
                     {"itemfloatamplitude", set_number(d->itemfloatamplitude)}},
                    problems);
        // Code that branches on itemtype can count on one of these three words from a display
        // built here.
        if (d->itemtype != "standard" && d->itemtype != "trader" && d->itemtype != "orb") {
            problems.push_back("\"itemtype\" is not \"standard\", \"trader\" or \"orb\"; taken as \"standard\"");
            d->itemtype = "standard";
        }
        return std::unique_ptr<eng::Node>(std::move(d));
    });
    add("Collector", [](const json& data, Problems& problems) {
        auto c = std::make_unique<Collector>();
        read_look(data, *c, c->Body, nullptr, problems);
        // holdtime belongs to the timer inside the dialog, so the Collector's constructor must
        // have created Dialog and its Timer by now.
        read_fields(data,
                    {{"textcooldown", set_number(c->TextCooldown->wait_time)},
                     {"holdtime", set_number(c->Dialog->Timer->wait_time)}},
                    problems);
        // One message covers both timers, but each is mended by itself: a textcooldown of 0 with a
        // holdtime of 2 ends as 12 and 2.
        if (c->TextCooldown->wait_time <= 0 || c->Dialog->Timer->wait_time <= 0) {
            problems.push_back("\"textcooldown\" and \"holdtime\" must be above 0");
            if (c->TextCooldown->wait_time <= 0) c->TextCooldown->wait_time = 12.0;
            if (c->Dialog->Timer->wait_time <= 0) c->Dialog->Timer->wait_time = 4.0;
        }
        return std::unique_ptr<eng::Node>(std::move(c));
    });
    // Shrines, pools and the Azul locus
    add("Shrine", [](const json& data, Problems& problems) {
        auto s = std::make_unique<Shrine>();
        read_interactable(data, *s, problems);
        // The title is written into the label itself, which Shrine keeps hidden until the hero
        // comes near.
        read_fields(data, {{"shrinetype", set_string(s->shrinetype)}, {"title", set_string(s->NameLabel->text)}},
                    problems);
        // Shrine::_ready falls back to "unknown" as well, but only here can the complaint be
        // reported under the asset's path.
        if (s->shrinetype != "unknown" && s->shrinetype != "redlady") {
            problems.push_back("\"shrinetype\" is neither \"unknown\" nor \"redlady\"; taken as \"unknown\"");
            s->shrinetype = "unknown";
        }
        return std::unique_ptr<eng::Node>(std::move(s));
    });
    add("StabilizingPool", [](const json& data, Problems& problems) {
        auto p = std::make_unique<StabilizingPool>();
        read_interactable(data, *p, problems);
        read_fields(data, {{"itemtype", set_string(p->itemtype)}, {"testmode", set_bool(p->testmode)}}, problems);
        // Compared after reading, since set_string lets every word through; "heal" would be
        // reported and become "cleanse".
        if (p->itemtype != "cleanse" && p->itemtype != "calm" && p->itemtype != "upgrade") {
            problems.push_back("\"itemtype\" is not \"cleanse\", \"calm\" or \"upgrade\"; taken as \"cleanse\"");
            p->itemtype = "cleanse";
        }
        // Works as for the portal: the end colour is derived from the start, so the two cannot be
        // set apart from the data.
        if (data.contains("particles") && data["particles"].is_string()) {
            auto c = eng::Color::from_hex(data["particles"].get<std::string>(), p->Particles->color_start);
            p->Particles->color_start = c;
            p->Particles->color_end = c.with_alpha(0);
        }
        return std::unique_ptr<eng::Node>(std::move(p));
    });
    add("AzulLocus", [](const json& data, Problems& problems) {
        auto l = std::make_unique<AzulLocus>();
        read_interactable(data, *l, problems);
        read_fields(data,
                    {{"chestrarity", set_number(l->chestrarity)},
                     {"basespawncredits", set_number(l->basespawncredits)},
                     {"buff", set_string(l->buff)},
                     {"warning", set_number(l->StartTimer->wait_time)},
                     {"countdown", set_number(l->Timer->wait_time)}},
                    problems);
        // Here the two timers are replaced as a pair, unlike the Collector's: a warning of 5 with
        // a countdown of 0 ends as 3 and 60, and the 5 is lost.
        if (l->StartTimer->wait_time <= 0 || l->Timer->wait_time <= 0) {
            problems.push_back("\"warning\" and \"countdown\" must be above 0; taken as 3 and 60");
            l->StartTimer->wait_time = 3;
            l->Timer->wait_time = 60;
        }
        return std::unique_ptr<eng::Node>(std::move(l));
    });
}

}  // namespace vethrim
