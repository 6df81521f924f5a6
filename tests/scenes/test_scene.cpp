#include "test_scene.h"

#include <fmt/format.h>
#include <fstream>
#include <sstream>

#include "engine/anim/particles.h"
#include "engine/anim/skeleton.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/node.h"
#include "engine/window/window.h"

namespace torv {

namespace {

constexpr float kPlayZoomSize = 6.4f;  // half the view's height in units: 100 px a unit at 1280 px
constexpr int kTileOrder = -100, kCreatureOrder = 10, kBurstOrder = 20, kDialogOrder = 1000;

/// The creature's eight pieces on a small rig, with an idle bob and a flap of the wings.
constexpr const char* kCreatureRig = R"(
<rig name="test_creature">
  <bone name="root"/>
  <bone name="body" parent="root" y="0.35"/>
  <bone name="head" parent="body" x="0.12" y="0.38"/>
  <bone name="wing_far" parent="body" x="-0.1" y="0.2"/>
  <bone name="wing_near" parent="body" x="-0.05" y="0.18"/>
  <bone name="tail" parent="body" x="-0.3" y="-0.05"/>
  <slot name="wing_far" bone="wing_far" attachment="wing_far"/>
  <slot name="tail" bone="tail" attachment="tail"/>
  <slot name="limbs_far" bone="body" attachment="limbs_far"/>
  <slot name="body" bone="body" attachment="body"/>
  <slot name="limbs_near" bone="body" attachment="limbs_near"/>
  <slot name="wing_near" bone="wing_near" attachment="wing_near"/>
  <slot name="head" bone="head" attachment="head"/>
  <slot name="eyelids" bone="head" attachment="eyelids"/>
  <skin name="default">
    <piece slot="wing_far" name="wing_far" sprite="test/creature_wing_far"/>
    <piece slot="tail" name="tail" sprite="test/creature_tail"/>
    <piece slot="limbs_far" name="limbs_far" sprite="test/creature_limbs_far" y="-0.25"/>
    <piece slot="body" name="body" sprite="test/creature_body"/>
    <piece slot="limbs_near" name="limbs_near" sprite="test/creature_limbs_near" y="-0.25"/>
    <piece slot="wing_near" name="wing_near" sprite="test/creature_wing_near"/>
    <piece slot="head" name="head" sprite="test/creature_head"/>
    <piece slot="eyelids" name="eyelids" sprite="test/creature_eyelids"/>
  </skin>
  <clip name="idle" length="1.8" loop="true">
    <bone name="body">
      <translate><key t="0" v="0,0" ease="InOutSine"/><key t="0.9" v="0,0.04" ease="InOutSine"/><key t="1.8" v="0,0"/></translate>
    </bone>
    <bone name="wing_near">
      <rotate><key t="0" v="-25" ease="InOutSine"/><key t="0.17" v="25" ease="InOutSine"/><key t="0.33" v="-25"/></rotate>
    </bone>
    <bone name="wing_far">
      <rotate><key t="0" v="25" ease="InOutSine"/><key t="0.17" v="-25" ease="InOutSine"/><key t="0.33" v="25"/></rotate>
    </bone>
  </clip>
</rig>)";

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void ReportErrors(const std::vector<ContentError>& errors) {
    for (const auto& e : errors) Log::Error("{}:{}: {}", e.file, e.line, e.reason);
}

Ref<Node> Sprite(std::string name, const Ref<Node>& parent, const char* sprite, glm::vec2 at, int order) {
    auto node = Node::Create(std::move(name), parent);
    node->SetLocalPosition(at);
    auto renderer = node->Add<SpriteRenderer>();
    renderer->SetSprite(sprite);
    renderer->SetSortingOrder(order);
    return node;
}

}  // namespace

void TestScene::Start() {
    auto camera = Node::Create("Main Camera");
    camera->Add<Camera>()->SetOrthographicSize(kPlayZoomSize);
    BuildBoard();
    BuildDialog();
}

void TestScene::BuildBoard() {
    auto board = Node::Create("Board");
    for (int y = 0; y < kRows; ++y)
        for (int x = 0; x < kColumns; ++x) {
            const char* ground = (x + y) % 5 == 0 ? "test/tile_dirt"
                                 : (x + y) % 2    ? "test/tile_grass_a"
                                                  : "test/tile_grass_b";
            Sprite(fmt::format("tile {},{}", x, y), board, ground,
                   glm::vec2(static_cast<float>(x - kColumns / 2) + 0.5f, static_cast<float>(y - kRows / 2)),
                   kTileOrder);
        }
    Sprite("Sprout", board, "test/sprout", {-2.5f, 2}, 0);
    Sprite("Bud", board, "test/bud", {2.5f, 2}, 0);
    Sprite("Crate", board, "test/crate", {0, 3}, 0);
    BuildCreature(board);
    BuildBurst(board);
}

void TestScene::BuildCreature(const Ref<Node>& board) {
    ReportErrors(Rigs::Load(kCreatureRig, "test_creature.xml"));
    auto creature = Node::Create("Creature", board);
    creature->SetLocalPosition(glm::vec2(-1.5f, -2.5f));
    auto skeleton = creature->Add<Skeleton>();
    skeleton->SetSortingOrder(kCreatureOrder);
    skeleton->SetRig("test_creature");
    skeleton->Play("idle", true);
}

void TestScene::BuildBurst(const Ref<Node>& board) {
    const auto preset = _content / "effects" / "presets" / "sparkle_burst.xml";
    ReportErrors(Effects::LoadPreset(ReadText(preset), preset.string()));
    ReportErrors(Effects::Load("test_burst", R"(<effect preset="sparkle_burst"/>)", "test_burst.xml"));
    auto at = Node::Create("Burst", board);
    at->SetLocalPosition(glm::vec2(1.5f, -2.5f));
    _burst = ParticleSystem::Spawn("test_burst", at);
    if (_burst) _burst->SetSortingOrder(kBurstOrder);
}

void TestScene::BuildDialog() {
    // TODO(canvas): kit widgets (a panel with a ribbon title and real buttons) once they land;
    // until then the dialog is drawn with plain sprites.
    auto dialog = Node::Create("Dialog");
    dialog->SetLocalPosition(glm::vec2(0, 0.5f));
    Sprite("Panel", dialog, "ui/panel", {0, 0}, kDialogOrder);
    Sprite("Ribbon", dialog, "ui/ribbon", {0, 1.9f}, kDialogOrder + 1);
    Sprite("Close Button", dialog, "ui/button_close", {2.6f, 2.1f}, kDialogOrder + 2);
    Sprite("Confirm Button", dialog, "ui/button_green_96", {1.3f, -1.6f}, kDialogOrder + 2);
    Sprite("Cancel Button", dialog, "ui/button_coral_96", {-1.3f, -1.6f}, kDialogOrder + 2);
}

void TestScene::Tick(float) {
    if (!_burst || Clock::Time() < _nextBurst) return;
    _nextBurst = Clock::Time() + kBurstEvery;
    _burst->Clear();
    _burst->Play();
}

void TestScene::Quit() {
    if (!_shotPath.empty() && _window) _window->SavePng(_shotPath);  // a failure is logged by the window
}

}  // namespace torv
