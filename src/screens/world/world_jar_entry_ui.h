#pragma once
/// The popup over a jar: the time left before the jar goes, as text and as a bar. A tap on it or
/// on the jar asks whether to buy what is inside for gems; buying breaks the jar open.
#include <memory>

#include "core/framework/events/subscriptions.h"
#include "ui/core/scene_ui.h"

namespace torv::core {
class ClickElementEvent;
class PopElementEvent;
}  // namespace torv::core
namespace torv::ui {
enum class MessageBoxButton : int;
}
namespace torv::world {
class ElementJarEntity;
}

namespace torv::screens {

class WorldJarEntryUi final : public ui::SceneUI {
public:
    WorldJarEntryUi() { SetPermanent(false); }

    void OnClick();
    void OnMsgBoxBtnClick(ui::MessageBoxButton e);
    void RefreshInfo();

protected:
    /// (the jar, its full time in seconds).
    void OnOpen(const ui::UIParams& paramsList) override;
    void OnClose() override;
    void OnTick(float deltaTime) override;

private:
    void OnClickElement(const core::ClickElementEvent& e);
    void OnPopElementEvent(const core::PopElementEvent& e);
    void UnlockElement();
    /// After the break: the gems are checked again before anything leaves the board.
    static void CheckUnlockElement(const std::weak_ptr<world::ElementJarEntity>& weak);

    std::weak_ptr<world::ElementJarEntity> _item;
    float _time = 0;
    float _totalTime = 0;
    int _elementId = 0;
    core::Subscriptions _subscriptions;
};

}  // namespace torv::screens
