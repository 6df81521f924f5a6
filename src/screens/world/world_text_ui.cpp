#include "screens/world/world_text_ui.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include <glm/geometric.hpp>

#include "catalog/res_define.h"
#include "core/input/routine_controller.h"
#include "engine/anim/tween.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text.h"
#include "engine/render/camera.h"
#include "save/records/record_enums.h"
#include "screens/world/screen_room.h"
#include "ui/core/ui_configure.h"
#include "ui/core/ui_manager.h"
#include "ui/dialogs/screen_clips.h"
#include "ui/dialogs/screen_params.h"
#include "ui/helpers/misc_helper.h"
#include "ui/helpers/ui_helper.h"
#include "ui/scene/scene_helper.h"

namespace torv::screens {

TORV_REGISTER_UI(WorldComboTextUI0,
                 ui::UIRow::Bottom(catalog::ResDefine::UiWorldText::WorldComboTextU0, 0).OpenMore().Permanent())
TORV_REGISTER_UI(WorldComboTextUI1,
                 ui::UIRow::Bottom(catalog::ResDefine::UiWorldText::WorldComboTextU1, 0).OpenMore().Permanent())
TORV_REGISTER_UI(WorldComboTextUI2,
                 ui::UIRow::Bottom(catalog::ResDefine::UiWorldText::WorldComboTextU2, 0).OpenMore().Permanent())
TORV_REGISTER_UI(WorldComboTextUI3,
                 ui::UIRow::Bottom(catalog::ResDefine::UiWorldText::WorldComboTextU3, 0).OpenMore().Permanent())
TORV_REGISTER_UI(WorldComboTextUI4,
                 ui::UIRow::Bottom(catalog::ResDefine::UiWorldText::WorldComboTextU4, 0).OpenMore().Permanent())
TORV_REGISTER_UI(WorldComboTextUI5,
                 ui::UIRow::Bottom(catalog::ResDefine::UiWorldText::WorldComboTextU5, 0).OpenMore().Permanent())
TORV_REGISTER_UI(WorldBonusTextUI,
                 ui::UIRow::Bottom(catalog::ResDefine::UiWorldText::WorldBonusText, 0).OpenMore().Permanent())
TORV_REGISTER_UI(WorldPointTextUI,
                 ui::UIRow::Bottom(catalog::ResDefine::UiWorldText::WorldPointText, 0).OpenMore().Permanent())
TORV_REGISTER_UI(WorldDragonTextUI,
                 ui::UIRow::Bottom(catalog::ResDefine::UiWorldText::WorldDragonText, 0).OpenMore().Permanent())
TORV_REGISTER_UI(WorldNewItemTextUI,
                 ui::UIRow::Bottom(catalog::ResDefine::UiWorldText::WorldNewItemText, 0).OpenMore().Permanent())
TORV_REGISTER_UI(WorldNpcTalkTextUI,
                 ui::UIRow::Bottom(catalog::ResDefine::UiWorldText::WorldNpcTalkText, 0).OpenMore().Permanent())
TORV_REGISTER_UI(WorldSceneTextUI,
                 ui::UIRow::Bottom(catalog::ResDefine::UiWorldText::WorldSceneText, 0).OpenMore().Permanent())
TORV_REGISTER_UI(WorldStorageTextUI,
                 ui::UIRow::Bottom(catalog::ResDefine::UiWorldText::WorldStorageText, 0).OpenMore().Permanent())
TORV_REGISTER_UI(WorldCurrencyTextUI,
                 ui::UIRow::Bottom(catalog::ResDefine::UiWorldText::WorldCurrencyText, 0).OpenMore().Permanent())

namespace {
constexpr std::string_view kScale = "Scale";
constexpr std::string_view kText = "Scale/Text";
/// The part that draws a floating text, risen and scaled as it pops: what must stay in sight.
constexpr std::string_view kPill[] = {kScale};
constexpr std::string_view kLessonMask = "GuideMaskUI";
/// The lessons' tips in the world, and the box that holds a tip's words.
constexpr std::string_view kLessonTips[] = {"GuideElementTipTextUI", "GuideFloatingTipTextUI"};
constexpr std::string_view kTipBox[] = {"Arrow/Box"};
constexpr std::string_view kCoin = "Scale/Coin";
/// A coin gain's text marks the coin with this sign; the label shows the coin's picture there,
/// in a gap of spaces, since the game's face has no coin among its glyphs.
constexpr char kCoinSign = '$';
constexpr std::string_view kCoinGap = "   ";
/// The picture's height, in lines of the text.
constexpr float kCoinHeight = 0.8f;

/// Shows the coin picture in the gap where the text had its sign, or hides it when there is none.
void PlaceCoin(const Ref<Node>& root, std::string text) {
    const Ref<Node> coin = ui::UIHelper::FindChild(root, kCoin);
    const Ref<Text> label = ui::UIHelper::GetComponent<Text>(root, kText);
    const std::size_t sign = text.find(kCoinSign);
    if (!coin || !label) return;
    coin->SetActive(false);
    if (sign == std::string::npos) return;
    text.replace(sign, 1, kCoinGap);
    label->SetText(text);
    const int before = static_cast<int>(sign) - 1, after = static_cast<int>(sign + kCoinGap.size());
    const TextLayoutResult& layout = label->GetLayout();
    const GlyphQuad* left = nullptr;
    const GlyphQuad* right = nullptr;
    for (const GlyphQuad& glyph : layout.glyphs) {
        if (glyph.index == before) left = &glyph;
        if (glyph.index >= after && (!right || glyph.index < right->index)) right = &glyph;
    }
    if (!left || !right) return;
    const Rect box = label->GetRectTransform().GetRect();
    const float x = (left->corners[1].x + right->corners[0].x) / 2;
    const float y = (right->corners[0].y + right->corners[3].y) / 2;
    const float size = label->GetLineHeight() * kCoinHeight;
    const Ref<RectTransform> rect = coin->Get<RectTransform>();
    rect->SetAnchors(glm::vec2(0.5f), glm::vec2(0.5f));
    rect->SetSizeDelta(glm::vec2(size));
    rect->SetAnchoredPosition(box.min + glm::vec2(x, y));
    coin->SetActive(true);
}
}  // namespace

void WorldTextUI::OnOpen(const ui::UIParams& paramsList) {
    _scaleTrans = FindChild(kScale);
    ui::UIHelper::SetText(GetUITransform(), kText, ui::params::Text(paramsList, 0));
}

void WorldTextUI::OnCanvasPropertyReady() {
    // The opener has put the text over its element by now; it was not yet placed when it opened.
    if (const Ref<Node> root = GetUITransform()) _restPosition = root->GetLocalPosition();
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

void WorldNewItemTextUI::OnOpen(const ui::UIParams& paramsList) {
    static std::uint64_t opened = 0;
    _opened = ++opened;
    WorldTextUI::OnOpen(paramsList);
}

void WorldNewItemTextUI::OnTick(float deltaTime) {
    WorldTextUI::OnTick(deltaTime);
    if (_scaleTrans) _scaleTrans->SetActive(!ui::UIManager::FindUI(kLessonMask));
    const Ref<Node> root = GetUITransform();
    if (!root) return;
    KeepClearOfButtons(*root, _restPosition, SideRoom::ButtonsOrMargin, ShownExtent(*root, kPill));
    // Above the older names, in the order they opened: each stands where its own rest and the ones
    // below it put it this frame.
    std::vector<Ref<WorldNewItemTextUI>> older;
    for (const auto& other : ui::UIManager::FindAllUI<WorldNewItemTextUI>())
        if (other && other != this && !other->IsClosed() && other->_opened < _opened) older.push_back(other);
    std::ranges::sort(older, {}, [](const Ref<WorldNewItemTextUI>& other) { return other->_opened; });
    for (const auto& other : older)
        if (const Ref<Node> otherRoot = other->GetUITransform()) KeepClearOfScreen(*root, kPill, *otherRoot, kPill);
    // A lesson's tip says what to do: a name would cover its words, so it stands above or below.
    for (const std::string_view type : kLessonTips)
        for (const Ref<ui::BaseUI>& tip : ui::UIManager::FindAllUI(ui::ScreenType{type}))
            if (tip && !tip->IsClosed())
                if (const Ref<Node> tipRoot = tip->GetUITransform()) KeepClearOfScreen(*root, kPill, *tipRoot, kTipBox);
}

namespace {

/// A rectangle on the screen, in pixels.
struct ScreenSpan {
    glm::vec2 low, high;
    bool Meets(const ScreenSpan& o) const {
        return low.x < o.high.x && o.low.x < high.x && low.y < o.high.y && o.low.y < high.y;
    }
};

std::optional<ScreenSpan> SpanOf(const Node* node) {
    const RectTransform* rect = node && node->IsActiveInHierarchy() ? node->TryGet<RectTransform>() : nullptr;
    if (!rect) return std::nullopt;
    const auto corners = rect->GetWorldCorners();
    const glm::vec2 a = CanvasPoints::WorldToScreen(corners[0]), b = CanvasPoints::WorldToScreen(corners[2]);
    return ScreenSpan{glm::min(a, b), glm::max(a, b)};
}

/// Whether a lesson's tip in the world shows its box over this span.
bool MeetsLessonTip(const ScreenSpan& speech) {
    for (const std::string_view type : kLessonTips)
        for (const Ref<ui::BaseUI>& tip : ui::UIManager::FindAllUI(ui::ScreenType{type})) {
            if (!tip || tip->IsClosed()) continue;
            const Ref<Node> box = tip->FindChild(kTipBox[0]);
            if (const auto span = SpanOf(box.Get()); span && span->Meets(speech)) return true;
        }
    return false;
}

}  // namespace

void WorldNpcTalkTextUI::OnTick(float deltaTime) {
    WorldTextUI::OnTick(deltaTime);
    const Ref<Node> root = GetUITransform();
    if (!root) return;
    KeepInside(*root, _restPosition, kScreenMargin, kScreenMargin, ShownExtent(*root, kPill));
    // A lesson's tip says what to do; a creature's chatter that would touch it keeps quiet meanwhile.
    if (!_scaleTrans) return;
    const auto speech = SpanOf(root.Get());
    _scaleTrans->SetActive(!speech || !MeetsLessonTip(*speech));
}

void WorldSceneTextUI::OnCanvasPropertyReady() {
    WorldTextUI::OnCanvasPropertyReady();
    const Ref<Node> root = GetUITransform();
    const Ref<Text> label = GetComponent<Text>(kText);
    if (!root || !label) return;
    // An older copy may stand moved into sight: the places compared are where each was opened.
    const glm::vec3 at = RestInWorld();
    for (const auto& other : ui::UIManager::FindAllUI<WorldSceneTextUI>()) {
        if (!other || other == this || other->IsClosed()) continue;
        const Ref<Node> otherRoot = other->GetUITransform();
        const Ref<Text> otherLabel = other->GetComponent<Text>(kText);
        if (!otherRoot || !otherLabel || otherLabel->GetText() != label->GetText()) continue;
        if (glm::distance(glm::vec2(other->RestInWorld()), glm::vec2(at)) >= kSamePlace) continue;
        if (const Ref<Node> scale = other->GetScaleTrans()) Tweens::Kill(*scale);
        Tweens::Kill(*otherRoot);
        ui::SceneHelper::CloseUI(other);
    }
}

void WorldSceneTextUI::OnTick(float deltaTime) {
    WorldTextUI::OnTick(deltaTime);
    if (const Ref<Node> root = GetUITransform())
        KeepClearOfButtons(*root, _restPosition, SideRoom::ButtonsOrMargin, ShownExtent(*root, kPill));
}

glm::vec3 WorldSceneTextUI::RestInWorld() const {
    const Ref<Node> root = GetUITransform();
    if (!root) return glm::vec3(0);
    const Ref<Node> parent = root->GetParent();
    return parent ? parent->LocalToWorld(_restPosition) : _restPosition;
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
    const std::string text = ui::params::Text(paramsList, 0);
    ui::UIHelper::SetText(GetUITransform(), kText, text, ui::MiscHelper::GetCurrencyTextMaterialUri(type));
    PlaceCoin(GetUITransform(), text);
}

}  // namespace torv::screens
