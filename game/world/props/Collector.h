// The Collector, the merchant of the Collector's stage, and its speech
// bubble: a line chosen when it is created, spoken when the hero comes near,
// and a fresh line after each pause.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/Signal.h"
#include "engine/core/Timer.h"
#include "engine/physics/Area.h"
#include "engine/render/Nodes2D.h"

namespace vethrim {

// Types a line one character at a time, holds it, then erases it.
class DialogBox : public eng::Node {
public:
    DialogBox();

    eng::Sprite* Panel = nullptr;
    eng::Label* Text = nullptr;
    eng::Timer* Timer = nullptr;  // the holding time once the line is typed

    std::string line;
    size_t shown = 0;  // characters visible
    bool active = false;
    bool typing = false;
    bool erasing = false;

    static constexpr double kTypeStep = 0.04;
    static constexpr double kEraseStep = 0.01;
    static constexpr eng::Vec2 kMinSize{420, 96};
    static constexpr eng::Vec2 kPad{18, 14};

    void Set_Text(const std::string& text);

    void _ready() override;
    // Fixed steps, so a long first frame after loading does not type the line at once.
    void _physics_process(double dt) override;

private:
    void start_typing();
    void fit_to_line();
    void refresh();
    double clock_ = 0;
};

class Collector : public eng::Node {
public:
    Collector();

    eng::Sprite* Body = nullptr;
    eng::Area* DialogueArea = nullptr;
    eng::Timer* TextCooldown = nullptr;
    DialogBox* Dialog = nullptr;

    std::string line;

    eng::Signal<const std::string&> Send_Text_Line;

    static const std::vector<std::string>& base_lines();
    static const std::vector<std::string>& humor_lines();
    static const std::vector<std::string>& intro_lines();
    static const std::map<std::string, std::vector<std::string>>& hero_lines();

    // The opening line of a visit: the Azulmancer's own on the first visit.
    static std::string First_Line(int stage, const std::string& hero);
    // A later line by a draw r in [0, 99]: base below 70, humor to 89, the hero's own above.
    static std::string Line_For(int r, const std::string& hero);
    void Choose_Line();
    void Next_Line();

    void _ready() override;
};

}  // namespace vethrim
