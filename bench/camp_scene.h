#pragma once
/// A scene shaped like a busy camp: 2,500 tiles, 1,500 items of six nodes and 60 creatures of
/// eight pieces that walk about, drawn with the test art (placeholders where it is not packed).
#include <vector>

#include "engine/app/app.h"
#include "engine/assets/bundles.h"
#include "engine/scene/ref.h"

namespace torv {

class Node;

class CampScene final : public AppDelegate {
public:
    static constexpr int kTileColumns = 50, kTileRows = 50;
    static constexpr int kItems = 1500, kItemParts = 5;  // a root and five drawn parts
    static constexpr int kCreatures = 60, kCreaturePieces = 8;

    /// The packed pictures the scene draws.
    static constexpr const char* kBundles[] = {"art/test", "art/fx", "art/ui"};

    void Start() override;
    void Tick(float dt) override;

    /// Creatures walk while moving; a still scene changes nothing from frame to frame.
    void SetMoving(bool moving) { _moving = moving; }

private:
    std::vector<BundleHandle> _bundles;
    std::vector<Ref<Node>> _creatures;
    bool _moving = true;
};

}  // namespace torv
