/*
 * Stages the approach to the final boss as a chain of signals on the WorldMaster, so these nodes
 * don't refer to one another. Altar_Laser switches the beams. Disable_Boss_Wall both opens the
 * walls and arms the lighting trigger; a hero inside the armed trigger stops the music and starts
 * a timer. Its timeout sets the boss music and emits Start_Boss_Spawn_Timer, on which the spawn
 * point waits out its own timer and brings in the boss. Each node connects in _ready and therefore
 * needs the world by then.
 */
#include "game/world/props/CathedralProps.h"

#include <memory>
#include <vector>

#include "game/characters/Character.h"
#include "game/characters/CollisionLayers.h"
#include "game/world/WorldMaster.h"

namespace vethrim {

namespace {

// Zero gravity keeps the sparks on straight paths. Callers that need them spread along a line
// widen emission_box afterwards.
eng::ParticleEmitter* beam(eng::Node& parent, const std::string& name, eng::Vec2 at) {
    auto* e = parent.make_child<eng::ParticleEmitter>(name);
    e->position = at;
    e->amount = 30;
    e->lifetime = 0.5;
    e->spread = 3.14159f;
    e->gravity = {0, 0};
    e->speed_min = 20;
    e->speed_max = 80;
    e->color_start = eng::Color::from_hex("#bfe0ff");
    e->color_end = eng::Color::from_hex("#3f7cff").with_alpha(0);
    return e;
}

}  // namespace

// --- laser ---------------------------------------------------------------------------------------

CathedralBossAltarLaser::CathedralBossAltarLaser() : eng::Node("CathedralBossAltarLaser") {
    LineBody = make_child<eng::Sprite>("LineBody");
    LineBody->size = {14, 760};
    // The beam is 760 tall and centred 450 above the node, so it runs from 830 to 70 above it. The
    // top and bottom emitters and lights sit at exactly those ends, and 380, the body's emission
    // height, is half the length; change them together.
    LineBody->offset = {0, -450};
    LineBody->base_color = eng::Color(0.55f, 0.8f, 1.0f, 0.85f);
    Body = beam(*this, "Body", {0, -450});
    Body->emission_box = {6, 380};
    TopEmission = beam(*this, "TopEmission", {0, -830});
    BottomEmission = beam(*this, "BottomEmission", {0, -70});
    TopLight = make_child<eng::Light2D>("TopLight");
    TopLight->position = {0, -830};
    TopLight->color = eng::Color::from_hex("#8cc0ff");
    BottomLight = make_child<eng::Light2D>("BottomLight");
    BottomLight->position = {0, -70};
    BottomLight->color = TopLight->color;
}

void CathedralBossAltarLaser::_ready() {
    if (WorldMaster* w = world_of(this)) w->Altar_Laser.connect(this, [this](bool s) { Activate(s); });
    // The constructor doesn't switch the emitters, lights or line off, so the beam is put out here
    // until the world's signal arrives.
    Activate(false);
}

void CathedralBossAltarLaser::Activate(bool state) {
    active = state;
    Body->emitting = TopEmission->emitting = BottomEmission->emitting = state;
    TopLight->enabled = BottomLight->enabled = state;
    LineBody->visible = state;
}

// --- wall ------------------------------------------------------------------------------------------

CathedralWall::CathedralWall() : eng::Node("CathedralWall") {
    LineBody = make_child<eng::Sprite>("LineBody");
    LineBody->base_color = eng::Color(0.45f, 0.7f, 1.0f, 0.55f);
    LineBody->outline = eng::Color::from_hex("#c9e2ff");
    Emission = beam(*this, "Emission", {0, -200});
    Light = make_child<eng::Light2D>("Light");
    Light->position = {0, -200};
    Light->color = eng::Color::from_hex("#6fb4ff");
    Light->radius = 260;
}

// Builds the wall as one column of solid tiles and fits the line and the sparks to it. The size
// comes from rows, which must therefore be set before _ready. With 24 rows the wall is 768 high:
// the body starts at -768 and ends at the node's own height, while the line and sparks are centred
// at -384. The x of -16 centres the 32-wide column on the node.
void CathedralWall::build_body() {
    auto set = std::make_shared<eng::TileSet>();
    set->path = "WORLD/PROPS/CathedralWall";
    set->tiles.push_back({eng::TileCollision::Solid, eng::Color::from_hex("#2f4fa8"), "brick"});
    eng::TerrainGrid grid(1, rows, 32, set);
    for (int y = 0; y < rows; ++y) grid.set_tile(0, y, 1);
    WallBody = make_child<eng::TerrainNode>("WallBody", std::move(grid));
    body_ = eng::Handle<eng::TerrainNode>(WallBody);
    WallBody->position = {-16, -32.0f * float(rows)};
    LineBody->size = {32, 32.0f * float(rows)};
    LineBody->offset = {0, -16.0f * float(rows)};
    Emission->emission_box = {8, 16.0f * float(rows)};
    Emission->position = {0, -16.0f * float(rows)};
}

void CathedralWall::_ready() {
    build_body();
    // Read once here, so lightenabled too has to be set before the node becomes ready.
    Light->enabled = lightenabled;
    if (WorldMaster* w = world_of(this)) w->Disable_Boss_Wall.connect(this, [this] { Disable_Wall(); });
}

// False from the moment the wall is told to open, although the collision itself lasts until the
// end of the frame.
bool CathedralWall::solid() const { return body_ && !body_->is_queued_for_deletion(); }

void CathedralWall::Disable_Wall() {
    // The collision goes at the end of the frame, with the freed body.
    if (eng::TerrainNode* b = body_.get()) b->queue_free();
    // The public pointer is cleared at once so that nobody follows it to the freed body; body_ is
    // what solid() relies on.
    WallBody = nullptr;
    LineBody->visible = false;
    Emission->emitting = false;
    Light->enabled = false;
}

// --- lighting trigger ---------------------------------------------------------------------------------

CathedralLighten::CathedralLighten() : eng::Node("CathedralLighten") {
    Area = make_child<eng::Area>("Area");
    Area->collision_layer = layers::Props;
    Area->collision_mask = layers::HeroHurtBox;
    Area->add_rect({-32, -400, 64, 400});
    Timer = make_child<eng::Timer>("Timer", 3.0, true);
}

void CathedralLighten::_ready() {
    WorldMaster* w = world_of(this);
    Area->area_entered.connect(this, [this](eng::Area* a) { Hero_Entered(a); });
    // The area is connected from the start, but entries are ignored until this signal arms the
    // trigger.
    if (w) w->Disable_Boss_Wall.connect(this, [this] { Arm(); });
    Timer->timeout.connect(this, [w] {
        if (!w) return;
        w->Set_Boss_Music("vethrim one");
        w->Start_Boss_Spawn_Timer.emit();
    });
}

void CathedralLighten::Arm() {
    // A repeated signal must not replay the entry of a hero who is already inside.
    if (armed) return;
    armed = true;
    // A hero already standing in the trigger counts as entering it now.
    std::vector<eng::Area*> inside = Area->overlapping_areas();
    // Entries from before arming were dropped by Hero_Entered, and the area won't report them
    // again while the hero stays inside.
    for (eng::Area* a : inside) Hero_Entered(a);
}

// Climbs from the touching area through its parents to the nearest Character and accepts it only
// if its faction is 0, so other characters don't set off the finale. Each accepted entry counts as
// a pass and starts the timer again; VethrimOneSpawn's enabled flag keeps that from starting a
// second fight.
void CathedralLighten::Hero_Entered(eng::Area* a) {
    WorldMaster* w = world_of(this);
    const Character* c = nullptr;
    for (eng::Node* n = a; n && !c; n = n->parent()) c = dynamic_cast<Character*>(n);
    if (!armed || !c || c->faction != 0 || !w) return;
    ++passes;
    w->Disable_Tint();
    w->Stop_World_Music();
    Timer->start();
}

// --- final-boss spawn point ------------------------------------------------------------------------------

VethrimOneSpawn::VethrimOneSpawn() : eng::Node("VethrimOneSpawn") {
    Timer = make_child<eng::Timer>("Timer", 2.0, true);
}

void VethrimOneSpawn::_ready() {
    if (WorldMaster* w = world_of(this)) w->Start_Boss_Spawn_Timer.connect(this, [this] { Start_Timer(); });
    Timer->timeout.connect(this, [this] { Start_Vethrim_One_Fight(); });
}

void VethrimOneSpawn::Start_Timer() { Timer->start(); }

// Runs once: enabled is cleared before the boss is spawned, so later timeouts return at the top.
// The mutation signal goes out after the spawn call.
void VethrimOneSpawn::Start_Vethrim_One_Fight() {
    if (!enabled) return;
    enabled = false;
    if (WorldMaster* w = world_of(this)) w->Spawn_Vethrim_One(global_position());
    vethrimonemutations.emit();
}

}  // namespace vethrim
