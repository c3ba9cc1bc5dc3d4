/*
 * Keeps one icon per mutation key, lays the icons out in right-aligned rows and shows the hover
 * box of the icon under the pointer. Keys come from the director's signal or from the run's saved
 * order, and both go through Add_Mutation, which makes an icon or, for a key already shown, has
 * the icons re-read their stacks. Changes to the list end in a new layout. The per-frame step
 * picks the hovered icon, which the drawing step then reads.
 */
#include "game/ui/PlayerPanelMutations.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "game/GameVariables.h"
#include "game/ui/HUD.h"
#include "game/world/WorldMaster.h"

namespace vethrim {

// Top right, under the stage number.
MutationRow::MutationRow() : ui::Widget("MutationRow", {1880 - kPerRow * (kIcon + kGap) + kGap, 80}) {
    // One full row: 8 * 54 - 6 = 426 wide, so from x 1454 the row ends at 1880. Further rows hang
    // below this size.
    size = {kPerRow * (kIcon + kGap) - kGap, kIcon};
}

void MutationRow::_ready() {
    // Only the nearest WorldMaster above the row is connected. Without one, the row still shows
    // the saved order but gets no new keys.
    for (eng::Node* n = eng::Node::parent(); n; n = n->parent()) {
        if (auto* w = dynamic_cast<WorldMaster*>(n)) {
            w->Add_Mutation_Icon.connect(this, [this](const std::string& key) { Add_Mutation(key); });
            break;
        }
    }
    if (!game_variables().mutationorder.empty()) Regenerate_Mutations();
}

MutationIcon* MutationRow::icon(const std::string& key) const {
    for (auto& h : mutationicons)
        if (h && h->mutationkey == key) return h.get();
    return nullptr;
}

void MutationRow::Add_Mutation(const std::string& key) {
    // A repeated key makes no second icon. Layout follows the refresh because an icon whose stacks
    // fell to 0 leaves a gap.
    if (icon(key)) {
        refresh.emit();
        layout();
        return;
    }
    auto* made = make_child<MutationIcon>();
    mutationicons.emplace_back(made);
    // The icon is listed, given its row and connected before Set_Sprite, because after that call
    // it may already be queued for deletion.
    made->parent = eng::Handle<MutationRow>(this);
    refresh.connect(made, [made] { made->Update_Label(); });
    made->Set_Sprite(key);
    // A key whose stacks are gone has just left again; it must not come back into the order.
    if (!made->is_queued_for_deletion()) {
        auto& order = game_variables().mutationorder;
        // During a rebuild the key is already in the order, so the search prevents a duplicate.
        if (std::find(order.begin(), order.end(), key) == order.end()) order.push_back(key);
    }
    layout();
}

void MutationRow::Regenerate_Mutations() {
    // Add_Mutation may drop keys from the order while we walk it.
    auto order = game_variables().mutationorder;
    for (auto& key : order) Add_Mutation(key);
}

void MutationRow::Remove_Icon(MutationIcon* gone) {
    // Handles whose icon is already gone are dropped in the same pass.
    std::erase_if(mutationicons, [gone](const eng::Handle<MutationIcon>& h) { return !h || h.get() == gone; });
    layout();
}

void MutationRow::layout() {
    std::vector<MutationIcon*> shown;
    for (auto& h : mutationicons)
        if (h && !h->is_queued_for_deletion()) shown.push_back(h.get());
    // Rows read left to right and keep to the right edge, under the stage number.
    for (size_t i = 0; i < shown.size(); ++i) {
        // With 11 icons the second row holds 3, so it starts at 426 - 3 * 54 + 6 = 270 and its
        // last icon ends at 426, flush with the full row above.
        size_t row = i / kPerRow, inrow = std::min<size_t>(kPerRow, shown.size() - row * kPerRow);
        float start = size.x - float(inrow) * (kIcon + kGap) + kGap;
        shown[i]->position = {start + float(i % kPerRow) * (kIcon + kGap), float(row) * (kIcon + kGap)};
    }
}

void MutationRow::_process(double) {
    // Cleared every frame, so no hover box stays behind when the pointer leaves the icons or is
    // hidden.
    hovered_ = nullptr;
    auto* hud = dynamic_cast<HUD*>(eng::Node::parent());
    if (hud && hud->pointerhidden) return;
    eng::Vec2 at = eng::input().mouse_position();
    for (auto& h : mutationicons)
        if (h && !h->is_queued_for_deletion() && h->rect().contains(at)) hovered_ = h;
}

void MutationRow::_draw(eng::DrawList& out) {
    if (MutationIcon* h = hovered_.get()) {
        eng::Rect2 r = h->rect();
        draw_hover_box(out, {r.right(), r.bottom()}, h->Tooltip, false);
    }
}

}  // namespace vethrim
