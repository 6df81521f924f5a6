#pragma once
/// The level map's markers: the presenter that fills one level marker (icon, name, in-progress
/// label, stars) and reports taps on its icon, the camp marker, and the island-style level item
/// that older layouts carry.
#include <array>
#include <functional>
#include <memory>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "core/assets/asset_uri.h"
#include "engine/scene/node.h"

namespace torv {
class Image;
class RectTransform;
class Text;
}  // namespace torv

namespace torv::core {
class ParticleSfx;
}

namespace torv::screens {

/// The picture of a level in the map's icons: the challenge mark while the level is an unfinished
/// challenge, else the element picture its row names.
core::AssetUri GetLevelIcon(int levelId);

class LevelMapPointController {
public:
    /// Fills the marker once, from the level's state now.
    LevelMapPointController(int levelId, Ref<Node> marker);

    std::function<void()> onClick;

    void Refresh();
    void UpdateProgress();
    /// Three side missions are configured and the level is not an unfinished challenge.
    bool HasSubMission() const;
    /// Moves the name and the stars by the base node's offset from the marker.
    void FixProgressAndNamePos(glm::vec3 baseNodeWorldPosition);
    void OnImageClick();

    int GetLevelId() const { return _levelId; }

private:
    const Ref<Node> _transform;
    const int _levelId;
    Ref<RectTransform> _iconRootTrans;
    Ref<Node> _iconUIActor;
    Ref<Text> _nameText;
    Ref<Text> _inProgressText;
    Ref<Node> _inProgressLabel;
    Ref<Node> _progressGo;
    std::array<Ref<Node>, 3> _starGos;
};

/// The camp marker near the bottom of the map; a tap leads back to the camp.
class LevelMapPointCamp {
public:
    LevelMapPointCamp(Ref<Node> parent, glm::vec2 localPosition);

    std::function<void()> OnClick;
    const glm::vec2 LocalPosition;
    Ref<Node> GetObject() const { return _go; }

private:
    void OnContentClick();

    const Ref<Node> _parent;
    Ref<Node> _go;
    /// Stays empty: the camp marker has no level to present.
    std::unique_ptr<LevelMapPointController> _levelMapPointController;
};

/// An island-style level or camp item laid out by hand, with the marker's presentation rules.
class LevelSceneItem : public Component {
public:
    enum class Status { Unlock = 0, Lock = 1 };

    /// Base anchored position of the level icon.
    static constexpr glm::vec2 SpriteDefaultLocalPos{0, -50};
    /// The id of the camp item.
    static constexpr int kCampItemId = -1;

    static void Describe(ComponentFields<LevelSceneItem>& f);
    static void Register();

    Ref<Node> normalLevelGo, campLevelGo, unlockGo, progressGo;
    Ref<Node> pinHolderTrans, starProgressTrans, campLevelTrans;
    Ref<Node> markImage, levelNameText;
    int LevelId = 0;

    void Init(int levelId, Status status) { Refresh(levelId, status); }
    void Refresh(int levelId, Status status);
    void RefreshUnlock(Status status);
    void RefreshProgressStar();
    bool HasSubMission() const;
    core::AssetUri GetLevelIconUri() const;
    void PlayCampSfx();
    void StopCampSfx();
    void OpenEnterLevelUi();
    Ref<Node> GetPinParent() const;
    bool IsCampItem() const { return LevelId == kCampItemId; }
    bool IsChallenge() const { return _isChallenge; }

    void Awake() override;

private:
    void OnLevelClick() {}
    void OnCampClick() {}

    bool _isChallenge = false;
    std::shared_ptr<core::ParticleSfx> _campSfx;
};

}  // namespace torv::screens
