/*
 * Tosses an item into the world, draws what it is and gives it to the hero. The constructor sets
 * the toss, one of the randomizing methods or Set_Item fills in the contents, and _ready starts
 * the delay that opens PickupArea. Pickup writes to the shared game variables and the lifetime
 * records and signals the HUD; the node then frees itself, or stays behind holding the hero's
 * former Azul item.
 */
#include "game/world/props/WorldItem.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/io/Assets.h"
#include "game/GameSettings.h"
#include "game/GameVariables.h"
#include "game/Sounds.h"
#include "game/characters/CollisionLayers.h"
#include "game/world/WorldMaster.h"
#include "game/world/props/ItemDisappear.h"

namespace vethrim {

namespace {

const char* const kTierRecords[] = {"commonitems", "uncommonitems", "rareitems"};

// Azul items share one colour whatever their tier; other tiers are clamped so that none reads past
// the table.
eng::Color tier_color(int tier, bool azul) {
    if (azul) return eng::Color::from_hex("#3aa0ff");
    static const eng::Color colors[] = {eng::Color::from_hex("#e8e8e8"), eng::Color::from_hex("#5fd35f"),
                                        eng::Color::from_hex("#ff5a4a")};
    return colors[std::clamp(tier, 0, 2)];
}

}  // namespace

// Rarity 0 gives tier 0 for draws 1 to 75, tier 1 for 76 to 99 and tier 2 for 100 alone. Rarity 1
// gives tier 2 for the ten draws above 90.
int item_tier_for(int rarity, int d) {
    if (rarity <= 0) return d <= 75 ? 0 : d <= 99 ? 1 : 2;
    if (rarity == 1) return d <= 90 ? 1 : 2;
    return 2;
}

WorldItem::WorldItem() : eng::KinematicBody("WorldItem") {
    shape = {-12, -24, 24, 24};
    collision_layer = 0;
    // The body meets terrain alone; the hero finds the item through PickupArea, which has a layer
    // of its own and watches for nothing itself.
    collision_mask = layers::Terrain;
    Outline = make_child<eng::Sprite>("Outline");
    Outline->size = {44, 44};
    Outline->offset = {0, -20};
    Outline->shape = eng::PlaceholderShape::Ring;
    Outline->visible = false;
    Sprite = make_child<eng::Sprite>("Sprite");
    Sprite->size = {36, 36};
    Sprite->offset = {0, -20};
    Sprite->shape = eng::PlaceholderShape::Icon;
    AzulLabel = make_child<eng::Label>("AzulLabel");
    AzulLabel->position = {0, -60};
    AzulLabel->align = eng::Align::Center;
    AzulLabel->size = 18;
    PickupArea = make_child<eng::Area>("PickupArea");
    PickupArea->collision_layer = layers::WorldItems;
    PickupArea->collision_mask = 0;
    PickupArea->monitoring = false;
    PickupArea->add_rect({-20, -40, 40, 40});
    PickupArea->set_disabled(true);
    Timer = make_child<eng::Timer>("Timer", 0.5, true);
    // Thrown to either side at 50 to 100 and up at 400, which against kGravity peaks about 67 px
    // high after a third of a second.
    float h = float(eng::rng().randf_range(50, 100));
    if (eng::rng().randi_range(0, 1) == 1) h = -h;
    velocity = {h, -400};
}

void WorldItem::_ready() {
    Timer->timeout.connect(this, [this] { PickupArea->set_disabled(false); });
    Timer->start();
}

void WorldItem::Item_Tier_Randomization(int chesttier) {
    int d = eng::rng().randi_range(1, 100);
    // Chest tier 3 gives an Azul item of tier 2, chest tier 4 one of tier 3.
    if (chesttier >= 3) {
        azul = true;
        Azul_Randomization(chesttier - 1);
        return;
    }
    itemtier = item_tier_for(chesttier, d);
    Item_Randomization();
}

void WorldItem::Item_Randomization() {
    auto choices = game_variables().available_items(itemtier);
    // With nothing to draw, the item removes itself, and its key stays empty, which Pickup
    // refuses.
    if (choices.empty()) {
        eng::log_warn("no unlocked item of tier " + std::to_string(itemtier) + " to drop");
        queue_free();
        return;
    }
    itemkey = choices[size_t(eng::rng().randi_range(0, int(choices.size()) - 1))];
    Set_Sprite();
}

void WorldItem::Azul_Randomization(int tier) {
    const auto& list = game_variables().azulitemlist;
    itemtier = tier;
    if (list.empty()) {
        queue_free();
        return;
    }
    itemkey = list.at(size_t(eng::rng().randi_range(0, int(list.size()) - 1))).first;
    Set_Azul_Sprite();
}

void WorldItem::Set_Item(const std::string& key) {
    azul = false;
    itemkey = key;
    Set_Sprite();
}

// The record's tier replaces the current one, which is how Set_Item gets its tier. A key without a
// record keeps the frame and tier it had.
void WorldItem::Set_Sprite() {
    if (const ItemRecord* r = game_variables().item(itemkey)) {
        Sprite->frame = r->frame;
        itemtier = r->tier;
    }
    Sprite->base_color = tier_color(itemtier, false);
}

// The tier is not taken from the record here: an Azul item's tier comes from its draw or from the
// hero who held it.
void WorldItem::Set_Azul_Sprite() {
    if (const AzulItemRecord* r = game_variables().azul_item(itemkey)) Sprite->frame = r->frame;
    Sprite->base_color = tier_color(itemtier, true);
}

void WorldItem::Select() {
    selected = true;
    Outline->visible = true;
    if (azul)
        if (const AzulItemRecord* r = game_variables().azul_item(itemkey))
            AzulLabel->text = "Press \"E\" to equip " + r->name + " tier " + std::to_string(itemtier);
}

void WorldItem::Deselect() {
    selected = false;
    Outline->visible = false;
    AzulLabel->text.clear();
}

void WorldItem::Pickup() {
    if (taken || itemkey.empty()) return;
    play(sfx::WorldItemPickup);
    auto& gv = game_variables();
    auto& settings = game_settings();
    WorldMaster* w = world_of(this);
    bool stays = false;
    if (azul) {
        // The held item and its tier are copied before the next lines overwrite them.
        std::optional<std::string> held = gv.player1azulitem;
        int heldtier = gv.player1azultier;
        gv.player1azulitem = itemkey;
        gv.player1azultier = itemtier;
        Update_HUD.emit(itemkey);
        if (w) w->Update_Azul_Upgrade_Cost.emit();
        settings.add_value("LifetimeRecords", "azulitems", 1);
        const AzulItemRecord* r = gv.azul_item(itemkey);
        // Shown before the swap, while itemkey and the sprite still describe the item being taken.
        Show_Pickup_Fade(r ? r->name : itemkey, r ? r->shorttext : "", Sprite->frame);
        if (held && gv.azul_item(*held)) {
            // The old relic lies where the new one was, ready to be swapped back.
            itemkey = *held;
            itemtier = heldtier;
            Set_Azul_Sprite();
            // After a swap, Interact works again only once Select has run, which also writes the
            // old relic's name into the label.
            Deselect();
            stays = true;
        }
    } else {
        settings.add_value("LifetimeRecords", kTierRecords[std::clamp(itemtier, 0, 2)], 1);
        gv.set_item_count(itemkey, gv.item_count(itemkey) + 1);
        // itemorder keeps the order of first pickup; a duplicate raises the count alone.
        if (std::find(gv.itemorder.begin(), gv.itemorder.end(), itemkey) == gv.itemorder.end())
            gv.itemorder.push_back(itemkey);
        Update_HUD.emit(itemkey);
        const ItemRecord* r = gv.item(itemkey);
        Show_Pickup_Fade(r ? r->name : itemkey, r ? r->shorttext : "", Sprite->frame);
    }
    // Azul pickups count here too, each swap included.
    settings.add_value("LifetimeRecords", "items", 1);
    settings.add_value(gv.player1character, "items", 1);
    if (w) w->Update_Player_Level.emit();
    if (!stays) {
        // The node may live on until its queued removal, so taken bars a second pickup meanwhile.
        taken = true;
        PickupArea->set_disabled(true);
        queue_free();
    }
}

void WorldItem::Show_Pickup_Fade(const std::string& title, const std::string& text, int frame) {
    WorldMaster* w = world_of(this);
    eng::Node* holder = w ? static_cast<eng::Node*>(w) : parent();
    if (!holder) return;
    auto node = eng::assets().instance(w ? w->itemfadepath : "EFFECTS/ItemDisappear");
    auto* fade = dynamic_cast<ItemDisappear*>(node.get());
    if (!fade) return;
    // The fade is still reached through this pointer after the move, since only its ownership
    // passes to the holder.
    fade->Set_Item(frame, Sprite->base_color, title, text);
    eng::Vec2 at = global_position() + eng::Vec2{0, -40};
    holder->add_child(std::move(node));
    fade->set_global_position(at);
}

void WorldItem::_physics_process(double dt) {
    if (selected && !taken && eng::input().is_just_pressed("Interact")) {
        Pickup();
        // A swap leaves taken false, so the relic left behind goes on falling if it was in the
        // air.
        if (taken) return;
    }
    if (is_on_floor()) return;
    velocity.y += float(kGravity * dt);
    // Sideways speed loses one percent per step in the air: 100, 99, 98.01.
    velocity.x += (0 - velocity.x) * 0.01f;
    velocity = move_and_slide(velocity);
}

}  // namespace vethrim
