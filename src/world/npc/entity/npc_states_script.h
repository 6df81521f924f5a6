#pragma once
/// A developer's label over a creature's model, switched per layer from the debug tools.
#include <memory>

#include "engine/scene/component.h"

namespace torv::world {

class BaseNpc;

class NpcStatesScript : public Component {
public:
    /// What the label reads while a creature is set.
    static constexpr const char* kText = "Wrong!";
    static constexpr int kFontSize = 18;

    void SetMaster(std::weak_ptr<BaseNpc> master) { Master = std::move(master); }
    /// The text drawn this frame, empty without a creature.
    const char* GetText() const { return Master.expired() ? "" : kText; }
    /// Draws the label, in blue, centred on the creature's point on the screen.
    void OnGUI() override;

    std::weak_ptr<BaseNpc> Master;
};

}  // namespace torv::world
