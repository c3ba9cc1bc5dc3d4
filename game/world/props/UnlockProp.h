// A prop that unlocks one fixed item or hero when used; it stays dark and
// silent when that is unlocked already.
#pragma once
#include <string>

#include "game/characters/SoundNode.h"
#include "game/world/props/InteractableProp.h"

namespace vethrim {

class UnlockProp : public InteractableProp {
public:
    UnlockProp();

    std::string itemkey;
    std::string type = "item";  // "item" or "character"
    std::string labeltext;
    SoundNode* UnlockSound = nullptr;

    bool already_unlocked() const;
    void Unlock_Item();
    void Boss_Altar_Toggle(bool) override {}

    void _ready() override;

protected:
    void Use() override { Unlock_Item(); }
};

}  // namespace vethrim
