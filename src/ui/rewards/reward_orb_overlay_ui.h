#pragma once
/// The reward tray: a small overlay into which each reward flies as a picture from where it was
/// earned and lands with a burst. It shows up to three pictures; older rewards wait behind them.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/anim/ease.h"
#include "ui/core/base_ui.h"

namespace torv {
class ClipPlayer;
}

namespace torv::ui {

/// The flight of a reward picture, set on the tray's template.
class RewardOrbOverlayUIAnimProperty : public Component {
public:
    static void Describe(ComponentFields<RewardOrbOverlayUIAnimProperty>& fields);

    Ease AnimCurveX = Ease::InQuad;
    Ease AnimCurveY = Ease::OutQuad;
    Ease AnimCurveScale = Ease::OutBack;
    float duration = 0.6f;
};

class RewardOrbOverlayUI final : public BaseUI {
public:
    /// The list positions on display, overwritten in turn.
    static constexpr int DisplayReplaceInterval = 3;
    static constexpr glm::vec2 AnimTemplateDefaultSize{90, 90};
    static constexpr std::string_view AnimAddReward = "RewardOrbOverlayUI_AddReward";
    static constexpr std::string_view AnimAppear = "RewardOrbOverlayUI_Appear";

    RewardOrbOverlayUI() {
        SetDepthMode(UIDepthMode::Top);
        SetDepthIndex(200);
    }

    /// Opens the tray with its content at that world point.
    static Ref<RewardOrbOverlayUI> OpenAtSpecificWorldPos(glm::vec3 worldPos);

    void AddReward(int id, std::optional<glm::vec2> worldPos = std::nullopt,
                   std::optional<glm::vec2> startSize = std::nullopt);
    void AddRewardNoAnim(int id);
    void RemoveRewardById(int id);
    /// Counted from the newest end: 0 is the last in the list.
    void RemoveRewardByIndex(int index);
    void Show();
    void Hide();

    const std::vector<int>& GetRewardIds() const { return _rewardIds; }
    /// The layout now active, or -1 when none is.
    int GetActiveLayout() const;
    /// The first three positions are on display; a full display overwrites them in turn and the
    /// one it replaces waits at position 3. Returns the slot the id took.
    static int InsertToRewardList(std::vector<int>& ids, int id);

protected:
    /// (optional: a world position, as a vec3).
    void OnOpen(const UIParams& paramsList) override;

private:
    void Refresh();
    void PlayClip(std::string_view name);

    Ref<RewardOrbOverlayUIAnimProperty> _animProperty;
    Ref<ClipPlayer> _animation;
    Ref<Node> _uiActorAnimTemplate;
    glm::vec2 _animTargetLocalPos{0};
    Ref<Node> _contentTransform;
    std::vector<Ref<Node>> _layoutTransforms;
    std::vector<std::vector<Ref<Node>>> _actorTransforms;
    std::vector<int> _rewardIds;
    Ref<Node> _effectGainReward;
    Ref<Node> _effectLoop;
    std::vector<Ref<Node>> _animActorPool;
    std::shared_ptr<const void> _clips;
};

}  // namespace torv::ui
