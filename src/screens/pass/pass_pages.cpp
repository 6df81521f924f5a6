/*
 * Runs the reward list's scrolling and the life cycle of its rows, and builds the task page's
 * rows. The reward page measures the viewport once in its constructor; ScrollViewTo and FocusedRow
 * use the resulting half-view count to turn a row into a content position and back. ScrollViewTo
 * only records the start and the target, and Tick moves the content. Each list item carries its
 * row object as a parameter, which the update and delete callbacks read back. The task page wraps
 * daily rows already in its tree and makes season rows on demand.
 */
#include "screens/pass/pass_pages.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "catalog/res_define.h"
#include "core/assets/old_asset_manager.h"
#include "core/audio/sfx_manager.h"
#include "design_data/constants/configure.h"
#include "design_data/localisation/lang.h"
#include "engine/canvas/canvas.h"
#include "screens/pass/pass_items.h"
#include "ui/helpers/engine_helper.h"
#include "ui/helpers/ui_helper.h"
#include "ui/views/torv_loop_view.h"
#include "world/records/mission_info.h"

namespace torv::screens {

using catalog::ResDefine;
using design_data::Lang;
using ui::UIHelper;

namespace {

int ScreenOrder(PassUI& screen) {
    const auto canvas = screen.GetUICanvas();
    return canvas ? canvas->GetSortingOrder() : 0;
}

}  // namespace

// --- The reward page -------------------------------------------------------------------------------

PassUIMainPage::PassUIMainPage(PassUI& passUi, Ref<Node> transform) : PassUIPage(passUi, std::move(transform)) {
    _navButtonAnim = UIHelper::FindChild(Transform, "Content/NavButton");
    _navImage = UIHelper::FindChild(Transform, "Content/NavButton/Image");
    _navText = UIHelper::FindChild(Transform, "Content/NavButton/Text");
    if (_navButtonAnim)
        UIHelper::AddClickEvent(
            _navButtonAnim, this, [this] { ScrollViewTo(_displayedNodeIndex); },
            &design_data::Configure::Audio::ClickUri);
    // Read once here, so the layers are based on the order the screen had at construction. With
    // order 100 the button gets 110 and its picture 115.
    const int order = ScreenOrder(passUi);
    UIHelper::AddCanvasLayer(_navButtonAnim, order + kNavLayer);
    UIHelper::AddCanvasLayer(_navImage, order + kNavImageLayer);
    if (_navImage) {
        _navGlow = core::SfxManager::PlayParticleSfx(_navImage, &ResDefine::SfxPass::EffPassMilestone.Uri(), true);
        if (_navGlow) ui::EngineHelper::AddSortingOrder(_navGlow->GetTransform(), -kNavGlowBelow);
    }
    if (const Ref<Node> loop = UIHelper::FindChild(Transform, "Content/RewardArea/LoopViewV"))
        if (auto* view = loop->TryGet<ui::TorvVerticalLoopView>()) _loopView = Ref<ui::TorvVerticalLoopView>(view);
    if (_loopView) _viewContent = _loopView->Content ? _loopView->Content->GetNodeRef() : Ref<Node>();
    const Ref<Node> viewport = UIHelper::FindChild(Transform, kViewport);
    // RowStep reads `_loopView`, so the view must be found first. A viewport 1000 high with a step
    // of 200 shows 5 rows, and half of that rounds up to 3. Without a positive step both counts
    // stay 0.
    const float step = RowStep();
    if (viewport && step > 0) {
        _countPerView = static_cast<int>(std::lround(viewport->Get<RectTransform>()->GetSize().y / step));
        _halfCountPerView = static_cast<int>(std::ceil(_countPerView / 2.0f));
    }
}

PassUIMainPage::~PassUIMainPage() = default;

ui::TorvVerticalLoopView* PassUIMainPage::LoopView() const {
    return _loopView.Get();
}

// Distance from one row's top to the next: a height of 180 and a gap of 20 give 200. It is 0
// without a loop view, which callers test before dividing.
float PassUIMainPage::RowStep() const {
    return _loopView ? _loopView->ItemSize.y + _loopView->ItemSpace : 0;
}

int PassUIMainPage::TotalRows() const {
    return _loopView ? _loopView->TotalCount : 0;
}

void PassUIMainPage::Exit() {
    UIHelper::SetActive(Transform, "Content", false);
}

void PassUIMainPage::Dispose() {
    if (_loopView) _loopView->DeInitialize();
    if (_navGlow) core::SfxManager::StopSfx(_navGlow, true);
    _navGlow.reset();
}

// With a step of 200 and a half view of 3, row 10 targets (10 - 3) * 200 + 2 = 1402, while row 1
// is clamped to 0 and targets 2. A call during a scroll starts over from the current position.
void PassUIMainPage::ScrollViewTo(int row) {
    if (!_loopView || !_loopView->Content) return;
    _loopView->StopMotion();
    _preViewPos = _loopView->Content->GetAnchoredPosition().y;
    _tarViewPos = RowStep() * static_cast<float>(std::clamp(row - _halfCountPerView, 0, TotalRows())) + kScrollMargin;
    _time = 0;
}

// Idle once `_time` reaches the duration, which is also its initial value, so nothing moves until
// ScrollViewTo sets it to 0. Two ticks of 0.15 s give t = 0.75 and then 1; later ticks return at
// once.
void PassUIMainPage::Tick(float dt) {
    if (_time >= SCROLL_DURATION || !_loopView) return;
    _time += dt;
    // The last step lands on the target rather than past it.
    const float t = std::min(_time / SCROLL_DURATION, 1.0f);
    _loopView->SetContentAnchoredPosition({0, std::lerp(_preViewPos, _tarViewPos, t)});
}

// Reverses the target of ScrollViewTo: with no header space, 1402 / 200 floors to 7, and 3 more
// gives row 10. The result is clamped to an existing row, and an empty list gives 0.
int PassUIMainPage::FocusedRow(float contentY) const {
    const float step = RowStep();
    if (step <= 0 || TotalRows() <= 0) return 0;
    const int row = static_cast<int>(std::floor((_loopView->HeaderSpace + contentY) / step)) + _halfCountPerView;
    return std::clamp(row, 0, TotalRows() - 1);
}

// The shared pointer inside the item's `std::any` keeps the row alive with the item. The other two
// callbacks must cast to exactly this pointer type, or the cast yields null and they skip the row.
std::shared_ptr<ui::TorvLoopViewItem> PassUIMainPage::CreateRewardRow(int index) {
    const Ref<Node> obj = core::OldAssetManager::CreateTemplateSync(ResDefine::UiPass::PassRewardItem.Uri());
    if (!obj) return nullptr;
    auto row = std::make_shared<PassRewardItem>(obj, fmt::format("PassReward_{}", index), index);
    return std::make_shared<ui::TorvLoopViewItem>(obj, std::any(row));
}

// Reward rows are built not to delete their node, so it is destroyed here, after Dispose has
// unsubscribed the row.
void PassUIMainPage::DeleteRewardRow(const std::shared_ptr<ui::TorvLoopViewItem>& item) {
    if (!item) return;
    if (const auto* row = std::any_cast<std::shared_ptr<PassRewardItem>>(&item->Param()); row && *row)
        (*row)->Dispose();
    if (item->Obj()) item->Obj()->Destroy();
}

void PassUIMainPage::UpdateRewardRow(int index, const std::shared_ptr<ui::TorvLoopViewItem>& item) {
    if (!item) return;
    if (const auto* row = std::any_cast<std::shared_ptr<PassRewardItem>>(&item->Param()); row && *row) {
        (*row)->ResetLevel(index);
        (*row)->Refresh();
    }
}

// --- The task page ---------------------------------------------------------------------------------

PassUITaskPage::PassUITaskPage(PassUI& passUi, Ref<Node> transform) : PassUIPage(passUi, std::move(transform)) {
    const std::string tasks(kTasks);
    UIHelper::SetText(Transform, tasks + "/DailyTaskHint/Text", Lang::Get(kDailyHintKey));
    UIHelper::SetText(Transform, tasks + "/SeasonTaskHint/Text", Lang::Get(kSeasonHintKey));
    UIHelper::SetText(Transform, tasks + "/DailyTaskHint/RefreshTime/LabelText", Lang::Get(kRefreshKey));
    UIHelper::SetText(Transform, tasks + "/SeasonTaskHint/RefreshTime/LabelText", Lang::Get(kRefreshKey));
    const Ref<Node> daily = UIHelper::FindChild(Transform, tasks + "/DailyTasks");
    const int count = daily ? daily->GetChildCount() : 0;
    // The child count only bounds the search. Rows are looked up by name and missing numbers are
    // skipped, so a row's place in the vector can differ from its number.
    for (int i = 0; i < count; ++i) {
        const Ref<Node> child = UIHelper::FindChild(daily, fmt::format("PassTaskItem{}", i));
        if (!child) continue;
        _dailyTaskItems.push_back(
            std::make_shared<PassTaskItem>(*this, child, fmt::format("DailyTaskItem{}", i), nullptr));
    }
}

PassUITaskPage::~PassUITaskPage() = default;

void PassUITaskPage::Exit() {
    UIHelper::SetActive(Transform, "Content", false);
}

void PassUITaskPage::Tick(float dt) {
    _time += dt;
    // Subtracting rather than zeroing carries the excess over: 0.9 + 0.3 leaves 0.2.
    if (_time > 1) _time -= 1;
}

// An index outside the current rows appends one row at the end: with two rows, both 2 and 5 make
// the third, named PassTaskItem2. Asking in ascending order from 0 keeps index and row matched.
// The returned reference survives later growth because the vector holds pointers.
PassTaskItem& PassUITaskPage::GetOrCreateTaskItem(int index) {
    if (index >= 0 && index < static_cast<int>(_seasonTaskItems.size()))
        return *_seasonTaskItems[static_cast<std::size_t>(index)];
    const Ref<Node> obj = core::OldAssetManager::CreateTemplateSync(ResDefine::UiPass::PassTaskItem.Uri());
    if (obj) obj->SetParent(UIHelper::FindChild(Transform, std::string(kTasks) + "/SeasonTasks"), false);
    _seasonTaskItems.push_back(
        std::make_shared<PassTaskItem>(*this, obj, fmt::format("PassTaskItem{}", _seasonTaskItems.size()), nullptr));
    return *_seasonTaskItems.back();
}

int PassUITaskPage::TaskComparation(const world::MissionInfo& a, const world::MissionInfo& b) {
    if (a.IsDone() && b.IsDone()) return 0;
    if (a.IsDone()) return -1;
    return 1;
}

}  // namespace torv::screens
