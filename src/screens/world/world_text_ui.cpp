#include "screens/world/world_text_ui.h"

#include "core/input/routine_controller.h"
#include "engine/anim/tween.h"
#include "engine/canvas/canvas.h"
#include "save/records/record_enums.h"
#include "ui/dialogs/screen_clips.h"
#include "ui/dialogs/screen_params.h"
#include "ui/helpers/misc_helper.h"
#include "ui/scene/scene_helper.h"

namespace torv::screens {

TORV_REGISTER_UI(WorldComboTextUI0)
TORV_REGISTER_UI(WorldComboTextUI1)
TORV_REGISTER_UI(WorldComboTextUI2)
TORV_REGISTER_UI(WorldComboTextUI3)
TORV_REGISTER_UI(WorldComboTextUI4)
TORV_REGISTER_UI(WorldComboTextUI5)
TORV_REGISTER_UI(WorldBonusTextUI)
TORV_REGISTER_UI(WorldPointTextUI)
TORV_REGISTER_UI(WorldDragonTextUI)
TORV_REGISTER_UI(WorldNewItemTextUI)
TORV_REGISTER_UI(WorldNpcTalkTextUI)
TORV_REGISTER_UI(WorldSceneTextUI)
TORV_REGISTER_UI(WorldStorageTextUI)
TORV_REGISTER_UI(WorldCurrencyTextUI)

namespace {
constexpr std::string_view kScale = "Scale";
constexpr std::string_view kText = "Scale/Text";
}  // namespace

void WorldTextUI::OnOpen(const ui::UIParams& paramsList) {
    _scaleTrans = FindChild(kScale);
    ui::UIHelper::SetText(GetUITransform(), kText, ui::params::Text(paramsList, 0));
}

void WorldTextUI::OnCanvasPropertyReady() {
    PlayAnimAndClose();
    SetCanvasOrder(kTextOrder);
}

void WorldTextUI::PlayAnimAndClose() {
    const Ref<Node> root = GetUITransform();
    if (!root) return;
    const Ref<ui::SceneUI> self(this);
    core::DelayController::Get(root)->DelayCall(kLifeSeconds, [self] {
        if (!self) return;
        const auto text = self.As<WorldTextUI>();
        if (const Ref<Node> scale = text->GetScaleTrans()) Tweens::Kill(*scale);
        if (const Ref<Node> node = self->GetUITransform()) Tweens::Kill(*node);
        ui::SceneHelper::CloseUI(self);
    });
}

void WorldTextUI::SetCanvasOrder(int order) {
    if (const Ref<Node> root = GetUITransform())
        if (const Ref<Canvas> canvas = root->Get<Canvas>()) canvas->SetSortingOrder(order);
}

void WorldPraiseTextUI::OnOpen(const ui::UIParams& paramsList) {
    _clips = ui::HoldScreenClips();
    WorldTextUI::OnOpen(paramsList);
}

void WorldPraiseTextUI::SetCanvasOrder(int) {
    WorldTextUI::SetCanvasOrder(kPraiseOrder);
}

void WorldCurrencyTextUI::OnOpen(const ui::UIParams& paramsList) {
    _scaleTrans = FindChild(kScale);
    // The opener boxes the currency as its enumeration or as a number.
    const auto* boxed = ui::GetParam<core::CurrencyType>(paramsList, 1);
    const auto type = boxed ? *boxed : static_cast<core::CurrencyType>(ui::params::Number<int>(paramsList, 1, -1));
    ui::UIHelper::SetText(GetUITransform(), kText, ui::params::Text(paramsList, 0),
                          ui::MiscHelper::GetCurrencyTextMaterialUri(type));
}

}  // namespace torv::screens
