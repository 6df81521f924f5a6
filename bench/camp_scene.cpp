/*
 * Builds a seeded field of sprite nodes as a drawing load and moves part of it each frame. Start
 * opens the art bundles, creates a camera, then hangs tiles, items and creatures under one board
 * node, keeping references to the creatures alone. Tick walks the creatures through those
 * references, so nothing moves until Start has filled them. The seed is set before anything is
 * placed, which makes the layout repeat from run to run.
 */
#include "camp_scene.h"

#include <fmt/format.h>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/net/http.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/node.h"

namespace torv {

namespace {

// Items use orders 0 to 4 and creatures 10 to 17, so the ranges stay apart; an item of more than
// ten parts would reach into the creatures' orders.
constexpr int kTileOrder = -100, kItemOrder = 0, kCreatureOrder = 10;
constexpr float kWalkRadius = 0.5f;

void AddSprite(const Ref<Node>& node, const char* sprite, int order) {
    auto renderer = node->Add<SpriteRenderer>();
    renderer->SetSprite(sprite);
    renderer->SetSortingOrder(order);
}

// The braces fix the evaluation order, x before y, so a given seed yields the same points whatever
// the compiler.
glm::vec2 OnTheField() {
    return {Random::Range(0.0f, static_cast<float>(CampScene::kTileColumns)) - CampScene::kTileColumns / 2.0f,
            Random::Range(0.0f, static_cast<float>(CampScene::kTileRows)) - CampScene::kTileRows / 2.0f};
}

}  // namespace

void CampScene::Start() {
    Random::Seed(1);
    HttpClient::Default();  // live, as in the game, so that its per-frame update is measured too
    // Art is optional: if initialization fails or a bundle does not open, the nodes are still
    // built.
    if (const auto error = Bundles::Initialize(Bundles::PackedFolderBesideProgram(), {}); error.empty()) {
        for (const char* bundle : kBundles)
            if (auto opened = Bundles::Open(bundle); opened.handle) _bundles.push_back(std::move(opened.handle));
    }
    Node::Create("Main Camera")->Add<Camera>();

    auto board = Node::Create("Board");
    auto tiles = Node::Create("Tiles", board);
    for (int y = 0; y < kTileRows; ++y)
        for (int x = 0; x < kTileColumns; ++x) {
            auto tile = Node::Create(fmt::format("{},{}", x, y), tiles);
            // The halving is in integers: 50 columns run from -25 to 24.
            tile->SetLocalPosition(glm::vec2(x - kTileColumns / 2, y - kTileRows / 2));
            AddSprite(tile, (x + y) % 2 ? "test/tile_grass_a" : "test/tile_grass_b", kTileOrder);
        }

    static constexpr const char* kPartSprites[kItemParts] = {"fx/glow", "test/crate", "test/sprout", "ui/icon_coin",
                                                             "ui/red_dot"};
    auto items = Node::Create("Items", board);
    for (int i = 0; i < kItems; ++i) {
        auto item = Node::Create(fmt::format("item {}", i), items);
        item->SetLocalPosition(OnTheField());
        for (int p = 0; p < kItemParts; ++p)
            AddSprite(Node::Create(kPartSprites[p], item), kPartSprites[p], kItemOrder + p);
    }

    static constexpr const char* kPieceSprites[kCreaturePieces] = {
        "test/creature_wing_far",   "test/creature_tail",      "test/creature_limbs_far", "test/creature_body",
        "test/creature_limbs_near", "test/creature_wing_near", "test/creature_head",      "test/creature_eyelids"};
    auto creatures = Node::Create("Creatures", board);
    for (int c = 0; c < kCreatures; ++c) {
        auto creature = Node::Create(fmt::format("creature {}", c), creatures);
        creature->SetLocalPosition(OnTheField());
        for (int p = 0; p < kCreaturePieces; ++p) {
            auto piece = Node::Create(fmt::format("piece {}", p), creature);
            piece->SetLocalPosition(glm::vec2(0, 0.1f * static_cast<float>(p)));
            AddSprite(piece, kPieceSprites[p], kCreatureOrder + p);
        }
        _creatures.push_back(creature);
    }
}

void CampScene::Tick(float) {
    if (!_moving) return;
    const auto t = static_cast<float>(Clock::Time());
    for (size_t i = 0; i < _creatures.size(); ++i) {
        const float phase = t + static_cast<float>(i);
        const glm::vec3 at = _creatures[i]->GetLocalPosition();
        // Adding up a velocity of constant length 0.5 whose direction turns one radian a second
        // traces a circle of about 0.5 units in radius. The index offsets the phase, so the
        // creatures do not step in unison.
        _creatures[i]->SetLocalPosition(glm::vec2(at.x + kWalkRadius * std::cos(phase) * Clock::DeltaTime(),
                                                  at.y + kWalkRadius * std::sin(phase) * Clock::DeltaTime()));
        // Relies on children keeping their creation order, which makes child 1 the tail of
        // kPieceSprites. It swings between -10 and 10, three times per circle.
        _creatures[i]->GetChild(1)->SetLocalAngle(10 * std::sin(phase * 3));
    }
}

}  // namespace torv
