// The passing parts of the in-run overlay: the stage title banner (also the
// new-mutation banner), the item popup, the unlock slide-in and the boss bar.
// They only draw and animate; the HUD runs their sequences and queues.
#pragma once
#include <optional>
#include <string>

#include "engine/anim/Tween.h"
#include "engine/core/Timer.h"
#include "engine/render/DrawList.h"
#include "game/ui/widgets/Label.h"
#include "game/ui/widgets/Theme.h"
#include "game/ui/widgets/Widget.h"

namespace vethrim {

class PanelGauge;

// Over the stage, the HUD texts and the player panel; under the menus and the fades.
inline constexpr int kPopupZ = 150;
// An unlock is the run's biggest reward: its slide-in shows over the end-of-run screen too.
inline constexpr int kUnlockZ = ui::kMenuZ + 60;

// A part whose opacity and horizontal place its own tween animates; a new
// animation replaces the running one, so a restart never fights an old fade.
class PopupWidget : public ui::Widget {
public:
    PopupWidget(std::string name, eng::Vec2 pos, eng::Vec2 size, int depth = kPopupZ);

    float opacity = 1;
    const int depth;  // drawing depth of the backing; the texts lie just above it
    eng::Tween* Tween = nullptr;

    void Animate_Opacity(float from, float to, double seconds);
    void Animate_X(float from, float to, double seconds);

protected:
    ui::Label* text(const char* name, eng::Vec2 pos, float fontsize, eng::Vec2 box, eng::Align align);
    // The labels take the widget's opacity every frame.
    void apply_opacity(ui::Label* label, const eng::Color& base);
    void backing(eng::DrawList& out, const eng::Rect2& r, float alpha) const;
};

class StageName : public PopupWidget {
public:
    StageName();
    ui::Label* StageTitle = nullptr;
    ui::Label* StageSubTitle = nullptr;
    eng::Timer* StageTitleTimer = nullptr;
    void _process(double dt) override;
    void _draw(eng::DrawList& out) override;
};

class ItemPopup : public PopupWidget {
public:
    ItemPopup();
    ui::Label* ItemTitle = nullptr;
    ui::Label* ItemDescription = nullptr;
    eng::Timer* ItemTitleTimer = nullptr;
    void _process(double dt) override;
    void _draw(eng::DrawList& out) override;
};

class UnlockMenu : public PopupWidget {
public:
    UnlockMenu();
    ui::Label* ItemName = nullptr;
    ui::Label* ItemUnlockDesc = nullptr;
    eng::Timer* ItemFadeTimer = nullptr;
    std::optional<eng::SpriteCmd> icon;  // the item, relic or hero unlocked
    eng::Color rim;                      // tier colour of what was unlocked
    void _process(double dt) override;
    void _draw(eng::DrawList& out) override;
    static constexpr float kWidth = 560, kHeight = 150;
};

class BossBox : public ui::Widget {
public:
    BossBox();
    PanelGauge* ProgressBar = nullptr;
    ui::Label* BossHealth = nullptr;
    ui::Label* BossTitle = nullptr;
    ui::Label* BossSubtitle = nullptr;
    // Whether the gauge and its texts show.
    bool shown() const;
    void Show(bool on);
    void _draw(eng::DrawList& out) override;
};

}  // namespace vethrim
