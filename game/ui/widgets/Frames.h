// The nine-slice pictures menus and the HUD are framed in (tools/artgen/frames.py
// draws them), and the command that draws one: a picture missing from the
// asset folder leaves the flat stand-in of fill and edge colours.
#pragma once
#include "engine/render/DrawList.h"

namespace vethrim::ui {

inline constexpr const char* kFramePanel = "SPRITES/UI/Frames/Panel.png";
inline constexpr const char* kFramePage = "SPRITES/UI/Frames/JournalPage.png";
inline constexpr const char* kFrameHud = "SPRITES/UI/Frames/HudPanel.png";
inline constexpr const char* kFrameButton = "SPRITES/UI/Frames/Button.png";
inline constexpr const char* kFrameButtonHover = "SPRITES/UI/Frames/ButtonHover.png";
inline constexpr const char* kFrameButtonDown = "SPRITES/UI/Frames/ButtonDown.png";
inline constexpr const char* kFrameButtonFocus = "SPRITES/UI/Frames/ButtonFocus.png";
inline constexpr const char* kFrameSlot = "SPRITES/UI/Frames/Slot.png";
inline constexpr const char* kFrameSlotDim = "SPRITES/UI/Frames/SlotDim.png";
inline constexpr const char* kFrameBossBar = "SPRITES/UI/Frames/BossBar.png";
inline constexpr const char* kFrameBar = "SPRITES/UI/Frames/Bar.png";  // a rim with a clear middle, over a gauge
inline constexpr const char* kFrameMobBar = "SPRITES/UI/Frames/MobBar.png";  // the same over a mob's health
inline constexpr const char* kFrameGlobe = "SPRITES/UI/Frames/Globe.png";    // drawn whole, over the health globe
inline constexpr const char* kFrameSliderTrack = "SPRITES/UI/Frames/SliderTrack.png";
inline constexpr const char* kFrameSliderKnob = "SPRITES/UI/Frames/SliderKnob.png";
inline constexpr const char* kFrameSliderKnobFocus = "SPRITES/UI/Frames/SliderKnobFocus.png";
inline constexpr const char* kFrameCheckBox = "SPRITES/UI/Frames/CheckBox.png";
inline constexpr const char* kFrameCheckBoxFocus = "SPRITES/UI/Frames/CheckBoxFocus.png";
inline constexpr const char* kFrameCheckMark = "SPRITES/UI/Frames/CheckMark.png";
inline constexpr const char* kFrameCheckMarkDim = "SPRITES/UI/Frames/CheckMarkDim.png";

inline constexpr const char* kFramePictures[] = {
    kFramePanel, kFramePage, kFrameHud, kFrameButton, kFrameButtonHover, kFrameButtonDown, kFrameButtonFocus,
    kFrameSlot, kFrameSlotDim, kFrameBossBar, kFrameBar, kFrameMobBar, kFrameGlobe,
    kFrameSliderTrack, kFrameSliderKnob, kFrameSliderKnobFocus,
    kFrameCheckBox, kFrameCheckBoxFocus, kFrameCheckMark, kFrameCheckMarkDim,
};

inline eng::FrameCmd frame(const char* picture, eng::Rect2 r, eng::Color fill, eng::Color edge, float edge_width = 2,
                           float pixel = 3) {
    return eng::FrameCmd{picture, r, fill, edge, edge_width, pixel};
}

}  // namespace vethrim::ui
