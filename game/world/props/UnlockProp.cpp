/*
 * Offers one unlock and shuts itself off when there is nothing left to give. _ready writes the
 * label and tests already_unlocked; Use runs Unlock_Item, which records the unlock and stops the
 * prop reacting. itemkey, type and labeltext must be set before _ready reads them.
 */
#include "game/world/props/UnlockProp.h"

#include "game/GameSettings.h"
#include "game/characters/RunQueries.h"

namespace vethrim {

UnlockProp::UnlockProp() : InteractableProp("UnlockProp") {
    sprite->shape = eng::PlaceholderShape::Star;
    sprite->size = {48, 48};
    sprite->offset = {0, -32};
    sprite->base_color = eng::Color::from_hex("#ffd84a");
    sprite->outline = eng::Color::from_hex("#5a3f00");
    glow->color = eng::Color::from_hex("#ffe48a");
    UnlockSound = make_child<SoundNode>("UnlockSound", "AUDIO/Unlock", eng::SoundKind::Pickup);
    UnlockSound->placed = true;
}

// Any type other than "character" is treated as an item, here and in Unlock_Item alike.
bool UnlockProp::already_unlocked() const {
    if (type == "character") return game_settings().character_unlocked(itemkey);
    return !item_locked(itemkey);
}

void UnlockProp::_ready() {
    InteractableProp::_ready();
    // One label, set in the asset, for keyboard and gamepad alike.
    Label->text = ControllerLabel->text = labeltext;
    Hide_Prompts();
    if (already_unlocked()) {
        disabled = true;
        Stop_Reacting();
    }
}

void UnlockProp::Unlock_Item() {
    sprite->frame = 1;
    glow->enabled = false;
    if (type == "character")
        Unlock_Character(itemkey);
    else
        vethrim::Unlock_Item(itemkey);
    Stop_Reacting();
    UnlockSound->play();
}

}  // namespace vethrim
