/*
 * Attaches click handlers that open a popup screen, and removes them again. The tip form turns the
 * tap into a canvas point and puts it ahead of the caller's parameters; the detail form passes the
 * parameters on unchanged. Removal clears every listener on the node itself, including ones added
 * elsewhere, and leaves its children alone.
 */
#include "ui/helpers/tips_helper.h"

#include "core/audio/audio_manager.h"
#include "design_data/constants/configure.h"
#include "ui/core/ui_manager.h"
#include "ui/helpers/ui_helper.h"
#include "ui/rewards/element_detail_ui.h"

namespace torv::ui {

using design_data::Configure;

void TipsHelper::AddTips(const Ref<Node>& target, const ScreenType& type, UIParams params) {
    // The handler stores this pointer, not a copy, so `type` has to outlive the handler.
    const ScreenType* screen = &type;
    UIHelper::AddEvent(
        target, target.Get(), DataCallback([screen, params = std::move(params)](const EventSystemData& data) {
            UIParams list;
            list.reserve(params.size() + 1);
            list.push_back(BoxParam(UIHelper::ScreenPosToCanvasPos(Configure::CanvasRoot(), data.Location)));
            list.insert(list.end(), params.begin(), params.end());
            core::AudioManager::PlaySound(&Configure::Audio::ClickUri);
            // Closing first makes the tip open anew with this tap's point and content.
            UIManager::CloseUI(UIManager::FindUI(*screen));
            UIManager::OpenUI(*screen, list);
        }),
        EventSystemType::Click);
}

void TipsHelper::RemoveTips(const Ref<Node>& target) {
    UIHelper::RemoveAllEvent(target, false);
}

void ElementDetailHelper::AddClickEvent(const Ref<Node>& target, UIParams params) {
    AddClickEvent(target, ScreenTypeOf<ElementDetailUI>(), std::move(params));
}

void ElementDetailHelper::AddClickEvent(const Ref<Node>& target, const ScreenType& type, UIParams params) {
    const ScreenType* screen = &type;
    UIHelper::AddEvent(target, target.Get(), DataCallback([screen, params = std::move(params)](const EventSystemData&) {
                           core::AudioManager::PlaySound(&Configure::Audio::ClickUri);
                           UIManager::OpenUI(*screen, params);
                       }),
                       EventSystemType::Click);
}

void ElementDetailHelper::Remove(const Ref<Node>& target) {
    UIHelper::RemoveAllEvent(target, false);
}

}  // namespace torv::ui
