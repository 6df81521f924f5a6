#pragma once
/// A plain dialog that lists rewards as pictures with counts under one confirm button.
#include <memory>
#include <vector>

#include "core/framework/entity/game_entity.h"
#include "ui/core/dialog_ui.h"

namespace torv::ui {

/// One reward of the list: its picture and "x" and its count.
class RewardItem : public core::GameEntity {
public:
    RewardItem(Ref<Node> trans, int elementId, int count);
    void Tick(float) override {}
};

class RewardConfirmUI final : public DialogUI {
public:
    RewardConfirmUI() {
        SetDepthMode(UIDepthMode::Top);
        SetDepthIndex(0);
    }

    int ItemCount() const { return static_cast<int>(_items.size()); }

protected:
    /// (title text number, button text number, element ids, counts: int arrays).
    void OnOpen(const UIParams& paramsList) override;
    void OnClose() override;

private:
    void OnConfirmClick();

    std::vector<int> _elementIds;
    std::vector<int> _elementCounts;
    std::vector<std::shared_ptr<RewardItem>> _items;
};

}  // namespace torv::ui
