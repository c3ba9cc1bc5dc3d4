// The HUD's row of world mutations: one icon per mutation the run has drawn,
// in the order they were first shown, each with its stacks and hover text.
// It is rebuilt from the run state on every stage.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Signal.h"
#include "game/ui/PlayerPanelIcons.h"
#include "game/ui/widgets/Widget.h"

namespace vethrim {

class MutationRow : public ui::Widget {
public:
    MutationRow();

    // The icons in row order.
    std::vector<eng::Handle<MutationIcon>> mutationicons;
    // Every icon re-reads its stacks.
    eng::Signal<> refresh;

    void Add_Mutation(const std::string& key);
    void Regenerate_Mutations();
    // Takes an icon out of the list (it frees itself).
    void Remove_Icon(MutationIcon* icon);
    MutationIcon* icon(const std::string& key) const;

    void _ready() override;
    void _process(double dt) override;
    void _draw(eng::DrawList& out) override;

    static constexpr int kPerRow = 8;
    static constexpr float kIcon = 48, kGap = 6;

private:
    void layout();
    eng::Handle<MutationIcon> hovered_;
};

}  // namespace vethrim
