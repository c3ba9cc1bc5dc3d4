/*
 * Runs a ground strike as an animation: Set_Variables snaps it to the floor and plays "Normal", a
 * key in that animation calls Hit_Check by name, and the end of the animation removes the carrier.
 */
#include "game/carriers/GroundProjectile.h"

#include "game/characters/CollisionLayers.h"

namespace vethrim {

GroundProjectile::GroundProjectile() : GroundCarrier("GroundProjectile") {
    sprite->shape = eng::PlaceholderShape::Triangle;
    sprite->size = {24, 40};
    sprite->offset = {0, -20};
    HitArea->set_disabled(true);  // the strike hits through its InteractArea only
    InteractArea = make_child<eng::Area>("InteractArea");
    // The box spans y from -48 to 0, so it stands on the origin, which Snap_To_Ground puts on the
    // floor.
    InteractArea->add_rect({-16, -48, 32, 48});
    InteractArea->collision_layer = layers::Carriers;
    InteractArea->collision_mask = layers::HurtBox;
    InteractArea->monitorable = false;
    animation = make_child<eng::AnimationPlayer>("AnimationPlayer");
    animation->target = eng::Handle<eng::Node>(this);
    // The default animation lasts 0.6 seconds and strikes at 0.25. An animation supplied by a
    // prefab needs its own "Hit_Check" key, or the strike deals no damage.
    animation->load_library(nlohmann::json{
        {"Normal", {{"length", 0.6}, {"keys", {{{"time", 0.25}, {"call", "Hit_Check"}, {"args", nlohmann::json::array()}}}}}}});
    animation->animation_finished.connect(static_cast<eng::Node*>(this), [this](const std::string&) { queue_free(); });
}

void GroundProjectile::configure(const nlohmann::json& data, std::vector<std::string>& problems) {
    GroundCarrier::configure(data, problems);
    if (!data.contains("animations")) return;
    if (data["animations"].is_object()) animation->load_library(data["animations"]);
    else problems.push_back("\"animations\" is not an object");
}

void GroundProjectile::Set_Variables(double proc, double damagemod, double weight, double knockback, Character* src,
                                     eng::Vec2 location) {
    set_coefficients(proc, damagemod, weight, knockback);
    damage = 0;  // a strike always hits with its source's damage
    Connect_Damage(src);
    // Without ground the carrier is already queued for removal, so the animation and its strike
    // never start.
    if (Snap_To_Ground(location)) animation->play("Normal");
}

void GroundProjectile::Hit_Check() {
    if (!live) return;
    Targets targets = enemies_in(InteractArea);
    if (!targets.empty()) Send_Damage(targets);
}

// Lets the animation key reach Hit_Check by its text name. Renaming the method means changing this
// string and the animation data too; other names go to the base class.
bool GroundProjectile::call(const std::string& method, const nlohmann::json& args) {
    if (method == "Hit_Check") {
        Hit_Check();
        return true;
    }
    return GroundCarrier::call(method, args);
}

}  // namespace vethrim
