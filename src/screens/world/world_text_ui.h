#pragma once
/// The short texts that float over the board: merge praise, the five-merge bonus, points,
/// currency, dragon power, new items, creature speech and notices. Each shows its first parameter
/// in "Scale/Text", lives 3 s of game time and closes itself; the world label helper opens them
/// and animates "Scale".
#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>

#include "ui/core/scene_ui.h"

namespace torv::screens {

class WorldTextUI : public ui::SceneUI {
public:
    /// How long a floating text stays, in seconds of game time.
    static constexpr float kLifeSeconds = 3.0f;
    /// The canvas order of a floating text; the praise and bonus texts draw above it.
    static constexpr int kTextOrder = 5;
    static constexpr int kPraiseOrder = 10;

    /// The animated child that carries the text.
    Ref<Node> GetScaleTrans() const { return _scaleTrans; }

    /// Closes the text once its life is over, stopping the tweens on "Scale" and on itself.
    virtual void PlayAnimAndClose();
    virtual void SetCanvasOrder(int order);

protected:
    void OnOpen(const ui::UIParams& paramsList) override;
    void OnCanvasPropertyReady() override;

    Ref<Node> _scaleTrans;
    /// Where the opener put the text.
    glm::vec3 _restPosition{0};
};

/// Merge praise and the bonus notice: always above the other texts, each popping by its template's
/// clip.
class WorldPraiseTextUI : public WorldTextUI {
public:
    void SetCanvasOrder(int order) override;

protected:
    void OnOpen(const ui::UIParams& paramsList) override;

private:
    std::shared_ptr<const void> _clips;
};

// The six looks of the combo praise; they differ only in their templates.
class WorldComboTextUI0 final : public WorldPraiseTextUI {};
class WorldComboTextUI1 final : public WorldPraiseTextUI {};
class WorldComboTextUI2 final : public WorldPraiseTextUI {};
class WorldComboTextUI3 final : public WorldPraiseTextUI {};
class WorldComboTextUI4 final : public WorldPraiseTextUI {};
class WorldComboTextUI5 final : public WorldPraiseTextUI {};
class WorldBonusTextUI final : public WorldPraiseTextUI {};

class WorldPointTextUI final : public WorldTextUI {};
class WorldDragonTextUI final : public WorldTextUI {};
/// A new thing's name. A lesson's mask that comes up while it shows hides it: wider than the
/// mask's hole, it would lie half in the light and half in the dark.
/// It stays inside the screen and clear of the columns of buttons down its sides. Named while an
/// older name still shows where it would stand (a merge's product and the next find of its chain),
/// it stands above that one instead of over it, and it stands clear of a lesson's tip.
class WorldNewItemTextUI final : public WorldTextUI {
protected:
    void OnOpen(const ui::UIParams& paramsList) override;
    void OnTick(float deltaTime) override;

private:
    /// The order of opening: a name yields only to those opened before it.
    std::uint64_t _opened = 0;
};
/// A creature's speech bubble. It follows its creature, but never past the screen's sides: a
/// creature at the edge of the view keeps its whole bubble in sight instead of a cut-off scrap.
class WorldNpcTalkTextUI final : public WorldTextUI {
protected:
    void OnTick(float deltaTime) override;
};
/// A notice that an action cannot be done (no room, no free creature, the store full). Tapped
/// again while its words still rise from the same place, it starts afresh instead of laying a
/// second copy over the first. Like a new thing's name, it stays inside the screen and clear of
/// the columns of buttons down its sides.
class WorldSceneTextUI final : public WorldTextUI {
public:
    /// Notices closer than this, in world units, stand at the same place.
    static constexpr float kSamePlace = 1.0f;

protected:
    void OnCanvasPropertyReady() override;
    void OnTick(float deltaTime) override;

private:
    /// Where the opener put it, in the world, before it was moved into sight.
    glm::vec3 RestInWorld() const;
};
class WorldStorageTextUI final : public WorldTextUI {};

/// A currency gain, in the currency's own text colours: (text, currency).
class WorldCurrencyTextUI final : public WorldTextUI {
protected:
    void OnOpen(const ui::UIParams& paramsList) override;
};

}  // namespace torv::screens
