#pragma once
/// One step of a merge chain in the chain screen: an element or creature that the player has
/// never had (a lock), has found but not looked at here (waiting for a tap), or knows (its
/// picture, name, level, quality and description). The component sits on the step's template
/// and finds its panels by path.
#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "engine/scene/node.h"

namespace torv::screens {

class ChainItem final : public Component {
public:
    static void Describe(ComponentFields<ChainItem>&) {}

    enum class State { UnDiscover = 0, Discovered = 1, Unlocked = 2 };

    static constexpr std::string_view kUnDiscoverPath = "UnDiscover";
    static constexpr std::string_view kDiscoveredPath = "Discovered";
    static constexpr std::string_view kUnlockedPath = "Unlocked";
    static constexpr std::string_view kArrowPath = "Arrow";
    static constexpr std::string_view kActorPath = "Actor";
    static constexpr std::string_view kUnDiscoverNamePath = "UnDiscover/NameText";
    static constexpr std::string_view kUnDiscoverDesPath = "UnDiscover/DesText";
    static constexpr std::string_view kDiscoveredLevelPath = "Discovered/LevelText";
    static constexpr std::string_view kDiscoveredDesPath = "Discovered/DesText";
    static constexpr std::string_view kUnlockedLevelPath = "Unlocked/LevelText";
    static constexpr std::string_view kUnlockedNamePath = "Unlocked/NameText";
    static constexpr std::string_view kUnlockedDesPath = "Unlocked/DesText";
    static constexpr std::string_view kQualityPath = "Unlocked/Quality";
    static constexpr std::string_view kQualityTextPath = "Unlocked/Quality/Text";
    /// One badge per quality, from quality 1 up.
    static constexpr std::array<std::string_view, 6> kQualitySprites = {"ui/quality_1", "ui/quality_2", "ui/quality_3",
                                                                        "ui/quality_4", "ui/quality_5", "ui/quality_6"};

    using ClickAction = std::function<void(ChainItem&)>;

    /// Fills the step from the element or creature row of `id` and shows `state`.
    void Init(int id, State state, bool showUnDiscoverDes, bool showArrow, ClickAction onClick);
    /// Stores the state and shows its panel.
    void Refresh(State state);
    /// The unlock burst and the chime of the step's quality.
    void PlayUnlock();
    void PlayQualityAnim();
    void PlayEntryAnim();
    void PlayShakeAnim();
    void OnClick();

    int ID() const { return _id; }
    State GetState() const { return _state; }
    bool IsNpc() const { return _isNpc; }
    int GetQualityId() const { return _qualityId; }
    /// The badge shown for the step's quality, clamped to the ones there are.
    static std::string_view QualitySprite(int qualityId);

private:
    Ref<Node> Child(std::string_view path) const;
    void SetText(std::string_view path, const std::string& text) const;
    std::string NpcDescription() const;

    State _state = State::UnDiscover;
    bool _showUnDiscoverDes = false;
    bool _isNpc = false;
    std::string _npcModel;
    std::string _name, _des, _level, _quality;
    int _qualityId = 0;
    int _id = 0;
    ClickAction _onClick;
};

}  // namespace torv::screens
