/*
 * Runs a talking merchant and the bubble that speaks for him. Collector keeps a line drawn from
 * fixed tables by stage, hero and a percentage roll, and emits it through Send_Text_Line when the
 * hero enters DialogueArea or when TextCooldown ends. DialogBox receives it in Set_Text and goes
 * through typing, holding and erasing, driven by _physics_process and its own Timer. The signal is
 * the only path from merchant to bubble, and the bubble borrows a base line when it is given an
 * empty one.
 */
#include "game/world/props/Collector.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/render/TextMetrics.h"
#include "game/GameVariables.h"
#include "game/characters/CollisionLayers.h"

namespace vethrim {

namespace {

// The list must hold at least one line: four lines draw an index from 0 to 3, while an empty list
// would ask for a range ending at -1.
const std::string& pick(const std::vector<std::string>& lines) {
    return lines[size_t(eng::rng().randi_range(0, int(lines.size()) - 1))];
}

}  // namespace

// --- the speech bubble ----------------------------------------------------------------------------

DialogBox::DialogBox() : eng::Node("DialogBox") {
    z_index = 40;
    Panel = make_child<eng::Sprite>("Panel");
    Panel->shape = eng::PlaceholderShape::Box;
    Panel->size = kMinSize;
    Panel->base_color = eng::Color::from_hex("#120a1e").with_alpha(0.85f);
    Panel->outline = eng::Color::from_hex("#c9a2ff");
    Text = make_child<eng::Label>("Text");
    Text->position = {0, -30};
    Text->align = eng::Align::Center;
    Text->size = 18;
    Text->color = eng::Color::from_hex("#f0e6ff");
    Timer = make_child<eng::Timer>("Timer", 4.0, true);
    visible = false;
}

void DialogBox::_ready() {
    // The holding time is over. A spoken line has `active` set, so it goes over to erasing, with
    // clock_ zeroed so that no time left from typing counts towards the first erased character.
    Timer->timeout.connect(this, [this] {
        if (active) {
            active = false;
            erasing = true;
            typing = false;
            clock_ = 0;
        } else {
            start_typing();
        }
    });
}

// A new line may cut in on one still being typed, held or erased, because start_typing resets all
// of that state.
void DialogBox::Set_Text(const std::string& text) {
    line = text;
    start_typing();
    active = true;
}

void DialogBox::start_typing() {
    // With no text the bubble falls back to the first base line, so base_lines must never be
    // empty.
    if (line.empty()) line = Collector::base_lines().front();
    fit_to_line();
    // A hold still running for the previous line would otherwise time out in the middle of the new
    // one and start erasing it.
    Timer->stop();
    shown = 0;
    clock_ = 0;
    typing = true;
    erasing = false;
    visible = true;
    refresh();
}

// Tabs indent by four spaces; the font has no tab stop.
static std::string expand_tabs(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '\t')
            out += "    ";
        else
            out += c;
    }
    return out;
}

void DialogBox::fit_to_line() {
    // The bubble grows around the whole line before it is typed, so no line
    // ever leaves it; the text hangs from the bubble's top edge.
    eng::Vec2 m = eng::text_metrics().measure(expand_tabs(line), Text->size);
    Panel->size = {std::max(kMinSize.x, m.x + 2 * kPad.x), std::max(kMinSize.y, m.y + 2 * kPad.y)};
    // Centres the text in the bubble's height. Text 50 high in a bubble 96 high starts at -48 + 23
    // = -25, leaving 23 above and below.
    Text->position = {0, -Panel->size.y * 0.5f + (Panel->size.y - m.y) * 0.5f};
}

// The cut is made on the raw line and tabs are expanded afterwards, so `shown` never counts the
// added spaces: a tab is one typing step that reveals four spaces at once.
void DialogBox::refresh() { Text->text = expand_tabs(line.substr(0, shown)); }

void DialogBox::_physics_process(double dt) {
    if (!typing && !erasing) return;
    clock_ += dt;
    // One step length serves the whole call, since typing ends in the hold and erasing begins only
    // from the timer, so the loop never passes from one to the other.
    double step = typing ? kTypeStep : kEraseStep;
    while (clock_ >= step && (typing || erasing)) {
        // Unused time stays in clock_ for the next call: 0.1 s of typing reveals two characters
        // and keeps 0.02 s.
        clock_ -= step;
        if (typing) {
            if (shown < line.size()) ++shown;
            if (shown >= line.size()) {
                typing = false;
                Timer->start();
            }
        } else {
            if (shown > 0) --shown;
            if (shown == 0) {
                erasing = false;
                visible = false;
            }
        }
    }
    refresh();
}

// --- the Collector -----------------------------------------------------------------------------------

const std::vector<std::string>& Collector::base_lines() {
    static const std::vector<std::string> lines{
        "Look, touch... then pay.\n\tThat is the order of things here.",
        "Every trinket on these stands\n\tonce belonged to someone braver than you.",
        "Azul dust, Azulstones... I take both.\n\tI am not proud.",
        "The caverns keep what the surface forgets.\n\tAnd I keep what the caverns keep.",
        "Trade what weighs you down.\n\tMy pedestals are never full.",
        "Prices rise with the depth, traveller.\n\tSo does the quality.",
    };
    return lines;
}

const std::vector<std::string>& Collector::humor_lines() {
    static const std::vector<std::string> lines{
        "I once sold a cursed amulet to a cursed man.\n\tThey cancelled out. Lovely couple.",
        "No refunds. The last one who asked\n\tis now part of my collection.",
        "Why do I live in a cave?\n\tThe rent, traveller. The rent.",
        "A mimic tried to work here once.\n\tKept eating the customers.",
        "Yes, the glow is included in the price.\n\tNo, you cannot buy just the glow.",
    };
    return lines;
}

const std::vector<std::string>& Collector::intro_lines() {
    static const std::vector<std::string> lines{
        "Ah, a visitor! Welcome to my caverns.\n\tMind the dust, it is worth more than you.",
        "Come in, come in. Everything here has a price,\n\tand everything here is for sale.",
        "Another survivor of the surface.\n\tSpend your dust before the world spends you.",
        "Welcome, welcome. I am the Collector.\n\tYou bring the Azul, I bring the wonders.",
    };
    return lines;
}

const std::map<std::string, std::vector<std::string>>& Collector::hero_lines() {
    static const std::map<std::string, std::vector<std::string>> lines{
        {"wayfarer", {"A Wayfarer. Roads end, traveller.\n\tMy prices never do."}},
        {"azulmancer", {"You reek of raw Azul, mage.\n\tCareful, the stones here are listening."}},
        {"marauder", {"Put the axe down, Marauder.\n\tThe pedestals are not the enemy."}},
        {"bounty hunter", {"No bounties on my head, hunter.\n\tI checked. Twice."}},
        {"pathfinder", {"Found your way down here, Pathfinder?\n\tNow find your way to my wares."}},
        {"nomad", {"The sands sent you, nomad.\n\tThe sands always send me customers."}},
    };
    return lines;
}

std::string Collector::First_Line(int stage, const std::string& hero) {
    if (stage == 1) {
        // at() throws if the key is missing, so this entry has to stay in hero_lines as long as it
        // is named here.
        if (hero == "azulmancer") return hero_lines().at("azulmancer").front();
        return pick(intro_lines());
    }
    return Line_For(eng::rng().randi_range(0, 99), hero);
}

std::string Collector::Line_For(int r, const std::string& hero) {
    if (r >= 90) {
        auto it = hero_lines().find(hero);
        // A hero without an entry gets a base line instead of an error. The lookup is exact, so a
        // key must match the hero's name down to its lower case.
        if (it != hero_lines().end() && !it->second.empty()) return pick(it->second);
        return pick(base_lines());
    }
    if (r >= 70) return pick(humor_lines());
    return pick(base_lines());
}

// Only stores the line. Nothing is spoken until the hero enters the area, unlike Next_Line, which
// emits at once.
void Collector::Choose_Line() {
    const auto& gv = game_variables();
    line = First_Line(gv.stage, gv.player1character);
}

void Collector::Next_Line() {
    line = Line_For(eng::rng().randi_range(0, 99), game_variables().player1character);
    Send_Text_Line.emit(line);
}

Collector::Collector() : eng::Node("Collector") {
    Body = make_child<eng::Sprite>("Body");
    Body->shape = eng::PlaceholderShape::Capsule;
    Body->size = {56, 120};
    Body->offset = {0, -60};
    Body->base_color = eng::Color::from_hex("#4b2d6e");
    Body->outline = eng::Color::from_hex("#1a0d29");
    DialogueArea = make_child<eng::Area>("DialogueArea");
    DialogueArea->collision_layer = layers::Props;
    DialogueArea->collision_mask = layers::HeroHurtBox;
    DialogueArea->add_rect({-260, -200, 520, 200});
    // Long enough for a line to finish first: 80 characters take 3.2 s to type, 4 s to hold and
    // 0.8 s to erase, 8 s in all.
    TextCooldown = make_child<eng::Timer>("TextCooldown", 12.0, true);
    Dialog = make_child<DialogBox>();
    Dialog->position = {0, -210};
}

void Collector::_ready() {
    Send_Text_Line.connect(Dialog, [this](const std::string& l) { Dialog->Set_Text(l); });
    Choose_Line();
    DialogueArea->area_entered.connect(this, [this](eng::Area*) {
        // Stepping in and out during the cooldown does not restart the speech. When the cooldown
        // ends, Next_Line speaks without waiting for another entry.
        if (!TextCooldown->is_stopped()) return;
        TextCooldown->start();
        Send_Text_Line.emit(line);
    });
    TextCooldown->timeout.connect(this, [this] { Next_Line(); });
}

}  // namespace vethrim
