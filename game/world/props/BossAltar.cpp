/*
 * Takes an altar from the Interact press to the collected reward. Proximity areas set flags, and a
 * physics frame turns a fresh press into either activation or collection. Activation starts a
 * timer whose timeout hands the event to the WorldMaster; after that, named calls arriving through
 * call() drive the charge bar, the souls, the rewards and the opening of collection. Reward keys
 * have to be set before collection is switched on, because an item without a key stays hidden.
 * Cosmetic motion and fades run separately in _process.
 */
#include "game/world/props/BossAltar.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/io/Assets.h"
#include "game/GameSettings.h"
#include "game/GameVariables.h"
#include "game/characters/CollisionLayers.h"
#include "game/catalogues/ItemPictures.h"
#include "game/world/WorldMaster.h"
#include "game/world/props/InteractableProp.h"
#include "game/world/props/WorldItem.h"

namespace vethrim {

namespace {

// Y grows downward here, so the negative gravity makes the flames rise.
eng::ParticleEmitter* flame(eng::Node& parent, const std::string& name, eng::Vec2 at) {
    auto* f = parent.make_child<eng::ParticleEmitter>(name);
    f->position = at;
    f->amount = 18;
    f->lifetime = 0.5;
    f->speed_min = 30;
    f->speed_max = 70;
    f->gravity = {0, -120};
    f->size_start = 7;
    f->emission_box = {6, 2};
    f->color_start = eng::Color::from_hex("#c58cff");
    f->color_end = eng::Color::from_hex("#5a2bd6").with_alpha(0);
    return f;
}

// Builds a hidden, centred prompt. The controller labels ask for rich text because their button is
// shown as a picture inside the text, which Toggle later swaps.
eng::Label* prompt(eng::Node& parent, const std::string& name, eng::Vec2 at, bool rich) {
    auto* l = parent.make_child<eng::Label>(name);
    l->position = at;
    l->align = eng::Align::Center;
    l->size = 20;
    l->rich = rich;
    l->visible = false;
    return l;
}

// Out-of-range tiers take the nearest colour: -1 gives the first, 7 gives the third.
eng::Color tier_look(int tier) {
    static const eng::Color colors[] = {eng::Color::from_hex("#e8e8e8"), eng::Color::from_hex("#5fd35f"),
                                        eng::Color::from_hex("#ff5a4a")};
    return colors[std::clamp(tier, 0, 2)];
}

// Quadratic ease in and out over [0, 1].
double ease_in_out(double t) { return t < 0.5 ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t); }

}  // namespace

// The node's position is the centre of the bar, so half the size is taken off to find its corner.
// The share is clamped and a maximum of zero counts as empty, which avoids a division by zero.
// With value 15 of 60 the share is 0.25, and a bar 120 wide is filled for 30.
void AltarChargeBar::_draw(eng::DrawList& out) {
    eng::Vec2 at = global_position() - size * 0.5f;
    out.add(eng::RectCmd{{at, size}, back}, z_index);
    double share = max_value > 0 ? std::clamp(value / max_value, 0.0, 1.0) : 0.0;
    out.add(eng::RectCmd{{at, {float(size.x * share), size.y}}, fill}, z_index);
}

// Builds the child nodes and their fixed looks. Signals and anything that needs the world wait for
// _ready.
BossAltar::BossAltar() : eng::Node("BossAltar") {
    Body = make_child<eng::Sprite>("Sprite");
    Body->shape = eng::PlaceholderShape::Pillar;
    Body->size = {120, 70};
    Body->offset = {0, -35};
    Body->base_color = eng::Color::from_hex("#5a4a6e");
    Body->outline = eng::Color::from_hex("#1c1326");
    InteractionArea = make_child<eng::Area>("InteractionArea");
    InteractionArea->collision_layer = layers::Props;
    InteractionArea->collision_mask = layers::HeroHurtBox;
    // Reaches 80 to each side of the altar and from its foot up to 120 above it.
    InteractionArea->add_rect({-80, -120, 160, 120});
    Label = prompt(*this, "Label", {0, -200}, false);
    ControllerLabel = prompt(*this, "ControllerLabel", {0, -200}, true);

    Gem = make_child<eng::Sprite>("Gem");
    Gem->shape = eng::PlaceholderShape::Diamond;
    Gem->size = {30, 40};
    Gem->position = {0, -110};
    Gem->base_color = eng::Color::from_hex("#b07cff");
    Gem->outline = eng::Color::from_hex("#2a1250");
    // The swing in _process is computed from this resting place each frame instead of being added
    // to the current position, so it can't drift.
    gemrest = Gem->position;
    GemLight = Gem->make_child<eng::Light2D>("GemLight");
    GemLight->color = eng::Color::from_hex("#c9a2ff");
    GemLight->radius = 160;
    GemParticle = Gem->make_child<eng::ParticleEmitter>("GemParticle");
    GemParticle->amount = 24;
    GemParticle->gravity = {0, 0};
    GemParticle->color_start = eng::Color::from_hex("#e2ccff");
    IdleParticles = make_child<eng::ParticleEmitter>("IdleParticles");
    IdleParticles->position = {0, -80};
    IdleParticles->amount = 6;
    IdleParticles->lifetime = 1.4;
    IdleParticles->speed_min = 8;
    IdleParticles->speed_max = 20;
    IdleParticles->gravity = {0, -15};
    IdleParticles->color_start = eng::Color::from_hex("#9c7cd6");
    IdleParticles->color_end = eng::Color::from_hex("#9c7cd6").with_alpha(0);
    ActiveParticles = make_child<eng::ParticleEmitter>("ActiveParticles");
    ActiveParticles->position = {0, -40};
    ActiveParticles->amount = 40;
    ActiveParticles->lifetime = 1.0;
    ActiveParticles->emission_box = {60, 4};
    ActiveParticles->gravity = {0, -160};
    ActiveParticles->color_start = eng::Color::from_hex("#b07cff");
    ActiveParticles->color_end = eng::Color::from_hex("#3a1880").with_alpha(0);
    ActiveParticlesSmall = make_child<eng::ParticleEmitter>("ActiveParticlesSmall");
    ActiveParticlesSmall->position = {0, -110};
    ActiveParticlesSmall->amount = 20;
    ActiveParticlesSmall->size_start = 3;
    ActiveParticlesSmall->gravity = {0, -40};
    BrazierFire = flame(*this, "BrazierFire", {-56, -72});
    BrazierFire2 = flame(*this, "BrazierFire2", {56, -72});
    BrazierLight = make_child<eng::Light2D>("BrazierLight");
    BrazierLight->position = {-56, -80};
    BrazierLight->color = eng::Color::from_hex("#b07cff");
    BrazierLight->radius = 120;
    BrazierLight2 = make_child<eng::Light2D>("BrazierLight2");
    BrazierLight2->position = {56, -80};
    BrazierLight2->color = BrazierLight->color;
    BrazierLight2->radius = 120;
    ChargeBar = make_child<AltarChargeBar>("ChargeBar");
    ChargeBar->position = {0, -170};
    StartEvent = make_child<eng::Timer>("StartEvent", 2.0, true);
    AltarStart = make_child<SoundNode>("AltarStart", "AUDIO/AltarStart", eng::SoundKind::Other);
    AltarStart->placed = true;
    ItemPickup = make_child<SoundNode>("ItemPickup", "AUDIO/ItemPickup", eng::SoundKind::Pickup);
    ItemPickup->placed = true;

    auto item = [this](const std::string& name, eng::Vec2 at) {
        auto* s = make_child<eng::Sprite>(name);
        s->position = at;
        s->size = {40, 40};
        s->shape = eng::PlaceholderShape::Icon;
        return s;
    };
    Item1 = item("Item1", kItem1Rest);
    Item2 = item("Item2", kItem2Rest);
    // A reward area is 120 wide and centred on its item: the first covers x from -136 to -16, the
    // second from 16 to 136, leaving a gap of 32 between them. Both start disabled, so walking
    // past before the rewards are out selects nothing.
    auto area = [this](const std::string& name, float x) {
        auto* a = make_child<eng::Area>(name);
        a->collision_layer = layers::Props;
        a->collision_mask = layers::HeroHurtBox;
        a->add_rect({x - 60, -140, 120, 140});
        a->set_disabled(true);
        return a;
    };
    Item1Area = area("Item1Area", kItem1Rest.x);
    Item2Area = area("Item2Area", kItem2Rest.x);
    TextHelper = make_child<eng::Node>("TextHelper");
    Item1Label = prompt(*TextHelper, "Item1Label", {kItem1Rest.x, -230}, false);
    Item2Label = prompt(*TextHelper, "Item2Label", {kItem2Rest.x, -230}, false);
    Item1ControllerLabel = prompt(*TextHelper, "Item1ControllerLabel", {kItem1Rest.x, -230}, true);
    Item2ControllerLabel = prompt(*TextHelper, "Item2ControllerLabel", {kItem2Rest.x, -230}, true);
}

WorldMaster* BossAltar::world() const { return world_of(this); }

// Puts the altar in its idle state, builds the prompt texts and connects the signals. Without a
// world the altar still shows prompts, but the bar keeps its default maximum and souls go
// unreported.
void BossAltar::_ready() {
    Item1->visible = Item2->visible = false;
    for (auto* l : {Item1Label, Item2Label, Item1ControllerLabel, Item2ControllerLabel, Label, ControllerLabel})
        l->visible = false;
    ChargeBar->visible = false;
    BrazierFire->emitting = BrazierFire2->emitting = false;
    BrazierLight->enabled = BrazierLight2->enabled = false;
    set_effects(false);
    GemLight->enabled = false;

    usekey.clear();
    auto binds = eng::input().bindings("Interact");
    // The keyboard prompt uses the first binding, and only if it is a key; otherwise usekey stays
    // empty.
    if (!binds.empty() && binds[0].type == eng::InputType::Key) usekey = eng::Input::key_name(binds[0].code);
    Set_Use_Button();
    Label->text = key_prompt(usekey, "ACTIVATE");
    ControllerLabel->text = button_prompt(usebutton, "ACTIVATE");
    Item1ControllerLabel->text = Item2ControllerLabel->text = button_prompt(usebutton, "\nCOLLECT");

    if (WorldMaster* w = world()) {
        // Collect_Soul only emits this signal; the connection here is what carries the soul to the
        // world.
        soulcollected.connect(w, [w](bool boss) { w->Soul_Collected(boss); });
        w->soulcatch = eng::Handle<eng::Node>(Gem);
        w->Switch_Control_Display.connect(this, [this](bool s) { Toggle(s); });
        controller = w->controller;
        // The bar's maximum must equal the boss timer's full length, since Update_Altar_Charge
        // subtracts the time left from it.
        ChargeBar->max_value = w->BossTimer->wait_time;
    }
    StartEvent->timeout.connect(this, [this] { Start_Boss_Event(); });
    // Hiding the HUD suppresses the prompt but not the interaction, so interactable is set either
    // way. Once the altar is open, entering does nothing.
    InteractionArea->area_entered.connect(this, [this](eng::Area* a) {
        if (open || !is_hero_area(a)) return;
        if (!game_settings().get_bool("Graphics", "hidehud")) (controller ? ControllerLabel : Label)->visible = true;
        interactable = true;
    });
    // Leaving is ignored while the countdown runs, so the "GET READY..." text stays up;
    // Start_Boss_Event then hides it and clears interactable itself.
    InteractionArea->area_exited.connect(this, [this](eng::Area* a) {
        if (!is_hero_area(a) || !StartEvent->is_stopped()) return;
        Label->visible = ControllerLabel->visible = false;
        interactable = false;
    });
    Item1Area->area_entered.connect(this, [this](eng::Area* a) { if (is_hero_area(a)) select_item(1); });
    Item2Area->area_entered.connect(this, [this](eng::Area* a) { if (is_hero_area(a)) select_item(2); });
    Item1Area->area_exited.connect(this, [this](eng::Area* a) { if (is_hero_area(a)) deselect_item(1); });
    Item2Area->area_exited.connect(this, [this](eng::Area* a) { if (is_hero_area(a)) deselect_item(2); });
}

// Lets other code drive the altar by method name. The table is built on the first call and shared
// by every altar; a name it doesn't handle goes on to the base node.
bool BossAltar::call(const std::string& method, const nlohmann::json& args) {
    using eng::arg;
    static const eng::MethodTable<BossAltar> table = [] {
        eng::MethodTable<BossAltar> t;
        t.add("Update_Altar_Charge", [](BossAltar& b, const nlohmann::json& a) { b.Update_Altar_Charge(arg(a, 0, 0.0)); });
        t.add("Collect_Soul", [](BossAltar& b, const nlohmann::json& a) { b.Collect_Soul(arg(a, 0, 1)); });
        t.add("Set_Item_1", [](BossAltar& b, const nlohmann::json& a) { b.Set_Item_1(arg(a, 0, 0)); });
        t.add("Set_Item_2", [](BossAltar& b, const nlohmann::json& a) { b.Set_Item_2(arg(a, 0, 0)); });
        t.add("Toggle_Item_Collection",
              [](BossAltar& b, const nlohmann::json& a) { b.Toggle_Item_Collection(arg(a, 0, false)); });
        t.add("End_Boss_Event", [](BossAltar& b, const nlohmann::json&) { b.End_Boss_Event(); });
        return t;
    }();
    return table.call(*this, method, args) || eng::Node::call(method, args);
}

// The controller prompt looks at the second binding of Interact. If there is none, or it isn't a
// joypad button, the "not assigned" picture is used.
void BossAltar::Set_Use_Button() {
    auto binds = eng::input().bindings("Interact");
    if (binds.size() > 1 && binds[1].type == eng::InputType::JoyButton)
        usebutton = controller_button_texture(binds[1].code);
    else
        usebutton = controllernotassigned;
}

// Switching to the controller looks the button up again, as the binding may have changed. The old
// picture name is saved first because Set_Use_Button overwrites it and replace_picture needs both
// names. Switching back only clears the flag that decides which label the next prompt uses.
void BossAltar::Toggle(bool state) {
    controller = state;
    if (!state) return;
    std::string shown = usebutton;
    Set_Use_Button();
    for (eng::Label* l : {ControllerLabel, Item1ControllerLabel, Item2ControllerLabel}) replace_picture(l, shown, usebutton);
}

// The gem's light is left out on purpose of this switch's callers: Start_Boss_Event turns it on
// separately, and End_Boss_Event leaves it burning.
void BossAltar::set_effects(bool active) {
    ActiveParticles->emitting = ActiveParticlesSmall->emitting = GemParticle->emitting = active;
}

// --- the event ------------------------------------------------------------------------------

void BossAltar::Activate_Altar() {
    // Nothing in this class sets open back to false, so a second activation ends here.
    if (open) return;
    open = true;
    // The countdown text uses the plain label for keyboard and controller alike, so the controller
    // prompt has to make way for it.
    ControllerLabel->visible = false;
    Label->text = "GET READY...";
    Label->visible = true;
    StartEvent->start();
    AltarStart->play();
    WorldMaster* w = world();
    // In the cathedral the music plays on at this point; CathedralLighten stops it later, when the
    // hero enters its trigger.
    if (w && !w->cathedral) w->Stop_World_Music();
}

// Runs when the StartEvent timer ends. The visuals change over first, then the world is told to
// begin the event.
void BossAltar::Start_Boss_Event() {
    BrazierFire->emitting = BrazierFire2->emitting = true;
    BrazierLight->enabled = BrazierLight2->enabled = true;
    IdleParticles->emitting = false;
    set_effects(true);
    // Only the alpha is cleared. The gem node remains, keeps swinging, and is still what the
    // world's soulcatch refers to.
    Gem->modulate = Gem->modulate.with_alpha(0);
    GemLight->enabled = true;
    interactable = false;
    if (WorldMaster* w = world()) w->Start_Boss_Altar_Event();
    Label->visible = false;
}

void BossAltar::End_Boss_Event() { set_effects(false); }

void BossAltar::Update_Altar_Charge(double timeleft) {
    ChargeBar->visible = true;
    // Turns remaining time into elapsed time: with a maximum of 60 and 45 left, the bar stands at
    // 15, a quarter full.
    ChargeBar->value = ChargeBar->max_value - timeleft;
}

// A value of 2 means a boss's soul; any other number is reported as an ordinary mob's.
void BossAltar::Collect_Soul(int boss) { soulcollected.emit(boss == 2); }

// --- rewards -----------------------------------------------------------------------------------

std::string BossAltar::Item_Randomization(int rarity) const {
    // Draws uniformly from the items available at this rarity. An empty list gives an empty key,
    // which keeps the reward hidden and stops it from being spawned. The two rewards are drawn
    // independently, so with equal tiers both can be the same item.
    auto choices = game_variables().available_items(rarity);
    if (choices.empty()) return {};
    return choices[size_t(eng::rng().randi_range(0, int(choices.size()) - 1))];
}

void BossAltar::show_item(eng::Sprite* item, const std::string& key, double& fade) {
    // The reward wears the item's own picture, as in the panel and the journal;
    // the rim tells its tier.
    eng::SpriteCmd look = item_sprite(key);
    item->texture = look.path;
    item->shape = look.shape;
    item->base_color = look.base_color;
    // A key without a record leaves the sprite's frame and outline as they were.
    if (const ItemRecord* r = game_variables().item(key)) {
        item->frame = r->frame;
        item->outline = tier_look(r->tier);
    }
    // Setting the clock to 0 starts the fade that _process runs; a negative clock means idle. It
    // counts from here, not from the moment the item becomes visible, so a reward revealed a
    // second or more later appears at full strength.
    item->modulate = item->modulate.with_alpha(0);
    fade = 0;
}

void BossAltar::Set_Item_1(int tier) {
    item1key = Item_Randomization(tier);
    show_item(Item1, item1key, item1fade);
}

void BossAltar::Set_Item_2(int tier) {
    item2key = Item_Randomization(tier);
    show_item(Item2, item2key, item2fade);
}

// Opens or closes the choice of rewards. The flag is set before the areas are enabled, because
// select_item ignores entries while it is false. Closing also deselects both items, so no collect
// flag survives to be acted on by a later press.
void BossAltar::Toggle_Item_Collection(bool toggle) {
    itemcollection = toggle;
    Item1->visible = toggle && !item1key.empty();
    Item2->visible = toggle && !item2key.empty();
    Item1Area->set_disabled(!toggle);
    Item2Area->set_disabled(!toggle);
    BrazierFire->emitting = BrazierFire2->emitting = toggle;
    BrazierLight->enabled = BrazierLight2->enabled = toggle;
    if (!toggle) {
        deselect_item(1);
        deselect_item(2);
    }
}

void BossAltar::select_item(int which) {
    if (!itemcollection) return;
    // At most one reward is selected at a time. A hero touching both areas gets the one entered
    // last.
    deselect_item(which == 1 ? 2 : 1);
    (which == 1 ? item1collect : item2collect) = true;
    eng::Label* key = which == 1 ? Item1Label : Item2Label;
    eng::Label* pad = which == 1 ? Item1ControllerLabel : Item2ControllerLabel;
    key->text = key_prompt(usekey, "\nCOLLECT");
    (controller ? pad : key)->visible = true;
}

// Hides both the keyboard and the controller label, so it works even if the input device changed
// while the prompt was showing.
void BossAltar::deselect_item(int which) {
    (which == 1 ? item1collect : item2collect) = false;
    (which == 1 ? Item1Label : Item2Label)->visible = false;
    (which == 1 ? Item1ControllerLabel : Item2ControllerLabel)->visible = false;
}

// Turns the selected reward into a real world item, closes the choice and opens the portal. The
// portal opens even when no item could be created, so the run can go on.
void BossAltar::Spawn_Item() {
    WorldMaster* w = world();
    if (!itemcollection || !w) return;
    bool first = item1collect;
    const std::string& key = first ? item1key : item2key;
    std::string why;
    auto node = eng::assets().instance(w->worlditempath, &why);
    // The typed pointer is taken before the node is moved away; it stays valid because the world
    // then owns the same object.
    if (auto* item = dynamic_cast<WorldItem*>(node.get()); item && !key.empty()) {
        // The offsets match kItem1Rest and kItem2Rest, so the item appears where its picture was
        // floating.
        eng::Vec2 at = global_position() + eng::Vec2{first ? -76.0f : 76.0f, -128};
        w->add_child(std::move(node));
        item->set_global_position(at);
        item->Set_Item(key);
    } else if (!why.empty()) {
        eng::log_warn(why);
    }
    // Closing the choice here keeps a second press from taking the other reward.
    Toggle_Item_Collection(false);
    ItemPickup->play();
    w->Spawn_Portal();
}

// --- every frame ----------------------------------------------------------------------------------

void BossAltar::_process(double dt) {
    // The gem and the rewards swing between two heights, easing at each end.
    gemtime = std::fmod(gemtime + dt, 4.0);
    // One swing lasts four seconds, two up and two down. With an amplitude of 10 the gem is 5
    // above its rest after one second and 10 above after two.
    double g = gemtime < 2 ? ease_in_out(gemtime / 2) : 1 - ease_in_out((gemtime - 2) / 2);
    Gem->position = gemrest - eng::Vec2{0, float(gemfloatamplitude * g)};
    itemtime = std::fmod(itemtime + dt, 2.0);
    // The rewards swing around their rest in two seconds: s runs from 0 to 1 and back, and 2 * s -
    // 1 maps that to -1 through 1. With an amplitude of 10 the offset is -10 at the start, 0 after
    // half a second and 10 after one.
    double s = itemtime < 1 ? ease_in_out(itemtime) : 1 - ease_in_out(itemtime - 1);
    float swing = float(itemfloatamplitude * (2 * s - 1));
    // Dividing by the shared amplitude leaves each item its own: 5 against a shared 10 halves the
    // swing. The shared amplitude must not be zero.
    Item1->position = kItem1Rest + eng::Vec2{0, float(item1floatamplitude / itemfloatamplitude) * swing};
    Item2->position = kItem2Rest + eng::Vec2{0, float(item2floatamplitude / itemfloatamplitude) * swing};
    // Squaring the clock makes the fade start slowly: alpha is 0.25 after half a second and 1
    // after a full one. The clock then goes back to -1, which ends the work for that item.
    auto fade_in = [dt](eng::Sprite* item, double& t) {
        if (t < 0) return;
        t = std::min(1.0, t + dt);
        item->modulate = item->modulate.with_alpha(float(t * t));
        if (t >= 1) t = -1;
    };
    fade_in(Item1, item1fade);
    fade_in(Item2, item2fade);
}

void BossAltar::_physics_process(double) {
    if (!eng::input().is_just_pressed("Interact")) return;
    // Collection is tested first, and open is still true by then, so one press can't both take a
    // reward and activate the altar.
    if (itemcollection && (item1collect || item2collect))
        Spawn_Item();
    else if (interactable && !open)
        Activate_Altar();
}

}  // namespace vethrim
