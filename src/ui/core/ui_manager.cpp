/*
 * Opens, ticks, stacks and closes screens, all through one static state. Opening goes from a class
 * name to its type and registry row, takes a parked node or builds the template, attaches the
 * class, places it in its layer and only then runs the screen's own `Open`. Closing first takes
 * the screen off the list and out of its layer's count, then passes `Close` a callback that parks
 * or deletes the node. Masked screens also sit on a stack whose top carries the visible backdrop.
 * The list is kept in opening order, and ticks walk it from the newest.
 */
#include "ui/core/ui_manager.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "core/assets/old_asset_manager.h"
#include "core/framework/events/event_manager.h"
#include "core/framework/events/ui_events.h"
#include "core/host/torv_configure.h"
#include "engine/anim/tween.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/core/emissions.h"
#include "engine/core/fault.h"
#include "engine/core/log.h"
#include "engine/input/event_system.h"
#include "ui/core/ui_anim_controller.h"
#include "ui/core/ui_configure.h"

namespace torv::ui {

namespace {

constexpr std::size_t kMaskStackCapacity = 10;

struct ManagerState {
    Ref<Node> canvasBottom, canvasNormal, canvasTop;
    std::vector<Ref<BaseUI>> uiList;
    // Listed screens per layer; a new screen's stacking position is its depth index plus this
    // count.
    std::map<UIDepthMode, int> uiDepthCount;
    // Parked nodes by the text of their template's address, at most one for each address.
    std::map<std::string, Ref<Node>, std::less<>> cacheList;
    std::vector<Ref<BaseUI>> uiMaskStack = [] {
        std::vector<Ref<BaseUI>> stack;
        stack.reserve(kMaskStackCapacity);
        return stack;
    }();
    /// Class names already reported as unknown, so each is logged once.
    std::set<std::string, std::less<>> reported;
    /// The list as a tick found it, kept between ticks for its room.
    std::vector<Ref<BaseUI>> tickSnapshot;
};

ManagerState& State() {
    static ManagerState state;
    return state;
}

Ref<Node> FindCanvas(Ref<Node>& cached, std::string_view name) {
    // A canvas is searched by name only while the reference is empty, so one not found yet is
    // tried again on the next call.
    if (!cached) cached = Node::FindAnywhere(name);
    return cached;
}

/// The canvas of a layer; empty for a value that names none.
Ref<Node> LayerCanvas(UIDepthMode mode) {
    auto& s = State();
    switch (mode) {
        case UIDepthMode::Top:
            return FindCanvas(s.canvasTop, core::TorvConfigure::CanvasTopName);
        case UIDepthMode::Normal:
            return FindCanvas(s.canvasNormal, core::TorvConfigure::CanvasNormalName);
        case UIDepthMode::Bottom:
            return FindCanvas(s.canvasBottom, core::TorvConfigure::CanvasBottomName);
    }
    return {};
}

void ReportOnce(std::string_view className, std::string_view what) {
    // Neither `Startup` nor `Shutdown` empties this set, so a class is reported once per process,
    // even across restarts of the core.
    auto& reported = State().reported;
    if (reported.contains(className)) return;
    reported.emplace(className);
    Log::Warning("screen {}: {}", className, what);
}

bool IsUnregisteredOnPurpose(std::string_view className) {
    const auto list = UIConfigure::UnregisteredOnPurpose();
    return std::find(list.begin(), list.end(), className) != list.end();
}

// --- The backdrop ---------------------------------------------------------------------------------

float GetBlendAlpha(float targetAlpha, float a) {
    // Two layers of alpha a and b cover 1 - (1 - a)(1 - b); solved for b. For a target of 0.8 and
    // a = 0.5 this gives 0.3 / 0.5 = 0.6, and 1 - 0.5 * 0.4 is 0.8 again. `a` must stay below 1,
    // or the division is by zero.
    return (targetAlpha - a) / (1 - a);
}

void SetMaskAlpha(Image& image, float alpha) {
    image.SetColor(Color{0, 0, 0, alpha});
}

/// A linear fade over the backdrop's fade time, ending exactly on its last value. Starting one
/// cancels the fade running on the same image.
void StartMaskFade(Image& image, float start, float end, std::function<float(float)> shape) {
    Tweens::Kill(image);
    // The first value is set right away, so the image does not show its old alpha until the
    // tween's first step.
    SetMaskAlpha(image, shape(start));
    Image* target = &image;
    Tween::Value<float>(image, start, end, UIManager::MaskTweenDuration,
                        [target, shape = std::move(shape)](const float& a) { SetMaskAlpha(*target, shape(a)); })
        .Ease(Ease::Linear);
}

void TweenMaskAlpha(Image& image, float start, float end) {
    StartMaskFade(image, start, end, [](float a) { return a; });
}

/// Fades a lower backdrop so that it and the one above it together cover `targetAlpha`.
void TweenMaskAlphaInverse(Image& image, float targetAlpha, float start, float end) {
    StartMaskFade(image, start, end, [targetAlpha](float a) { return GetBlendAlpha(targetAlpha, a); });
}

void AddToMaskStack(const Ref<BaseUI>& ui) {
    auto& stack = State().uiMaskStack;
    // The old top fades from full to nothing while the new one fades in, with the joint cover held
    // constant; two full backdrops would darken the scene twice.
    if (!stack.empty() && stack.back())
        if (auto image = stack.back()->GetMaskImage())
            TweenMaskAlphaInverse(*image, UIManager::MaskAlpha, 0, UIManager::MaskAlpha);
    if (auto image = ui->GetMaskImage()) TweenMaskAlpha(*image, 0, UIManager::MaskAlpha);
    stack.push_back(ui);
}

void RemoveFromMaskStack(const Ref<BaseUI>& ui) {
    auto& stack = State().uiMaskStack;
    // Screens destroyed elsewhere leave no trace in the stack.
    std::erase_if(stack, [&](const Ref<BaseUI>& entry) { return !entry && entry.GetUnchecked() != ui.GetUnchecked(); });
    // Compared by raw pointer, because the screen may already be destroyed, and its reference then
    // tests as empty. The sweep above spares this entry for the same reason: its place decides
    // whether the backdrop must move down.
    const auto it = std::find_if(stack.begin(), stack.end(),
                                 [&](const Ref<BaseUI>& entry) { return entry.GetUnchecked() == ui.GetUnchecked(); });
    // Normal for a masked class that may be open many times, since `OpenUI` does not push those,
    // and for a screen removed before.
    if (it == stack.end()) return;
    // Only the top shows a backdrop. A screen closing further down leaves the stack without any
    // fade.
    const bool wasTop = std::next(it) == stack.end();
    if (wasTop && ui)
        if (auto image = ui->GetMaskImage())
            TweenMaskAlphaInverse(*image, UIManager::MaskAlpha, 0, UIManager::MaskAlpha);
    stack.erase(it);
    if (wasTop && !stack.empty() && stack.back())
        if (auto image = stack.back()->GetMaskImage()) TweenMaskAlpha(*image, 0, UIManager::MaskAlpha);
}

// --- Opening --------------------------------------------------------------------------------------

Ref<Node> GetOrCreateScreenObject(const UIDescriptor& desc) {
    auto& cache = State().cacheList;
    const std::string key = desc.Uri().ToString();
    if (!desc.OpenMore())
        if (const auto it = cache.find(key); it != cache.end()) {
            Ref<Node> parked = it->second;
            // Taken out before the check, so a node destroyed while parked leaves no dead entry
            // behind.
            cache.erase(it);
            if (parked) {
                // `OpenUI` attaches a new instance of the class, so the one from the earlier use
                // must go, or the node would carry two.
                for (const auto& c : parked->Components())
                    if (auto* old = dynamic_cast<BaseUI*>(c.get()); old && old->IsAlive()) old->Destroy();
                parked->SetActive(true);
                return parked;
            }
        }
    try {
        return core::OldAssetManager::CreateTemplateSync(desc.Uri());
    } catch (const std::exception& e) {
        Faults::Report("screen template", e.what());
        return {};
    }
}

int& LayerCount(UIDepthMode mode) {
    // Creates the count at zero when the layer has none yet.
    return State().uiDepthCount[mode];
}

}  // namespace

// --- Life of the manager --------------------------------------------------------------------------

bool UIManager::Startup() {
    auto& s = State();
    s.canvasNormal = {};
    s.uiList.clear();
    s.cacheList.clear();
    s.uiDepthCount.clear();
    s.uiDepthCount[UIDepthMode::Bottom] = 0;
    s.uiDepthCount[UIDepthMode::Normal] = 0;
    s.uiDepthCount[UIDepthMode::Top] = 0;
    // A fresh core has no HUD hidden by a screen of the last run.
    UIAnimController::Reset();
    return true;
}

void UIManager::Shutdown() {
    // Screens are closed while the list, counts and stack still exist, since closing works on
    // them. Destroying the canvases' children then removes what is left, such as screens still
    // playing their close animation.
    CloseAllUI();
    for (UIDepthMode mode : {UIDepthMode::Bottom, UIDepthMode::Normal, UIDepthMode::Top})
        if (auto canvas = LayerCanvas(mode)) canvas->DestroyChildren();
    auto& s = State();
    s.uiList.clear();
    s.uiDepthCount.clear();
    s.cacheList.clear();
    s.uiMaskStack.clear();
}

void UIManager::Tick(float deltaTime) {
    // Taken out while in use, so that a tick started from a screen's tick gets a list of its own.
    auto& s = State();
    std::vector<Ref<BaseUI>> snapshot = std::move(s.tickSnapshot);
    snapshot.assign(s.uiList.begin(), s.uiList.end());
    // Runs over a copy, because a tick may open or close screens and so change the list. One
    // closed earlier in the same pass is skipped when its turn comes.
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
        const Ref<BaseUI>& ui = *it;
        if (!ui || ui->IsClosed()) continue;
        Faults::Guard(ui->GetName(), [&] { ui->Tick(deltaTime); });
    }
    // Drops the references but keeps the capacity for the next tick.
    snapshot.clear();
    s.tickSnapshot = std::move(snapshot);
}

// --- Opening --------------------------------------------------------------------------------------

Ref<BaseUI> UIManager::OpenUI(std::string_view className, const UIParams& params) {
    if (const ScreenType* type = ScreenTypes::Find(className)) return OpenUI(*type, params);
    // Only a class with a row but no type is worth a warning here; a name unknown to both tables
    // gives an empty result silently.
    if (UIRegistry::Find(className)) ReportOnce(className, "registered, but its class is not built in");
    return {};
}

Ref<BaseUI> UIManager::OpenUI(const ScreenType& type, const UIParams& params) {
    const UIDescriptor* found = UIRegistry::Find(type.name);
    if (!found) {
        if (!IsUnregisteredOnPurpose(type.name)) ReportOnce(type.name, "not in the screen registry");
        return {};
    }
    const UIDescriptor desc = *found;  // the registry may change while the screen opens

    if (!desc.OpenMore()) {
        // The open instance is returned as it is, and the new `params` are not passed to it.
        if (IsOpened(type)) return FindUI(type);
    }

    Ref<Node> obj = GetOrCreateScreenObject(desc);
    if (!obj) return {};

    // Placement and what the manager knows of the screen.
    obj->SetName(desc.Uri().AssetName());
    obj->SetLocalRotation(glm::quat(1, 0, 0, 0));
    Ref<BaseUI> ui(type.attach(*obj));
    ui->_type = &type;
    ui->_depthMode = desc.DepthMode();
    ui->_depthIndex = desc.DepthIndex();
    if (auto canvas = LayerCanvas(ui->_depthMode)) obj->SetParent(canvas, false);
    ui->SetPath(desc.Uri().ToString());
    ui->SetCached(desc.Cached());
    ui->SetPermanent(desc.IsPermanent());

    int& count = LayerCount(ui->_depthMode);
    const int position = ui->_depthIndex + count;
    obj->SetSiblingIndex(position);
    // With depth index 30 in the Top layer and two screens listed there, the position is 32 and
    // the order 32 * `OrderStep` + 10000. The count is raised only afterwards, so the first screen
    // of a layer gets its bare depth index.
    ui->GetUICanvas()->SetSortingOrder(position * OrderStep + static_cast<int>(ui->_depthMode));
    ++count;
    // Listed before `Open` runs, so code called from there already finds the screen, and opening
    // the same single-instance class again returns it instead of making another.
    State().uiList.push_back(ui);
    ui->_listed = true;
    Emissions::Note(EmissionKind::Screen, type.name);

    {
        // Marks the screen as opening for the length of `Open`; the destructor clears the mark
        // even when `Open` throws.
        struct Opening {
            BaseUI& ui;
            explicit Opening(BaseUI& u) : ui(u) { ui._opening = true; }
            ~Opening() { ui._opening = false; }
        } opening(*ui);
        ui->Open(params);
    }
    // A close asked for during `Open` was only noted by `CloseUI`; it is carried out now that the
    // screen is fully open.
    if (ui && ui->_closeRequested) {
        ui->_closeRequested = false;
        CloseUI(ui);
    }
    // Comes last, so a screen that closed during its own opening never gets onto the mask stack.
    if (ui && !ui->IsClosed() && !desc.OpenMore() && IsMaskedUI(type)) AddToMaskStack(ui);
    return ui;
}

bool UIManager::IsMaskedUI(const ScreenType& type) {
    return type.isDialog || UIRegistry::IsInMaskedList(type.name);
}

// --- Closing --------------------------------------------------------------------------------------

void UIManager::CloseUI(const Ref<BaseUI>& ui) {
    if (!ui || ui->IsClosed()) return;
    if (ui->_opening) {
        ui->_closeRequested = true;
        return;
    }
    auto& s = State();
    // Off the list before the close animation, so `IsOpened` is false at once and a new instance
    // can open while this one is still leaving.
    std::erase(s.uiList, ui);
    // `OnScreenDestroyed` lowers the count too; the flag makes sure each screen is counted out
    // once.
    if (ui->_listed) --LayerCount(ui->_depthMode);
    ui->_listed = false;

    ui->Close([closing = ui] {
        if (!closing) return;
        auto& cache = State().cacheList;
        // One node is parked per address; a second one closing with the same path is deleted
        // instead.
        if (closing->IsCached() && !cache.contains(closing->GetPath())) {
            closing->GetNode().SetActive(false);
            cache.emplace(closing->GetPath(), closing->GetUITransform());
            return;
        }
        core::OldAssetManager::DeleteAsset(closing->GetUITransform());
    });
    // Done here and not in the callback, so the backdrop need not wait for the end of the close
    // animation.
    if (IsMaskedUI(ui->GetScreenType())) RemoveFromMaskStack(ui);
}

void UIManager::CloseAllUI() {
    // Screens opened by a closing screen's hooks stay open and listed.
    const auto snapshot = State().uiList;
    // Walks a copy, newest first, because `CloseUI` erases from the list itself.
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) CloseUI(*it);
    std::erase_if(State().uiList, [](const Ref<BaseUI>& ui) { return !ui || ui->IsClosed(); });
}

void UIManager::DeleteUnusedUI() {
    auto& cache = State().cacheList;
    for (auto& [path, node] : cache) core::OldAssetManager::DeleteAsset(node);
    cache.clear();
}

void UIManager::OnScreenDestroyed(BaseUI& ui) {
    auto& s = State();
    // Set first, so a `CloseUI` on this screen from the hook or the event handlers below returns
    // at once.
    ui._isClosed = true;
    const Ref<BaseUI> self(&ui);
    std::erase(s.uiList, self);
    if (ui._listed) --LayerCount(ui._depthMode);
    ui._listed = false;
    if (IsMaskedUI(ui.GetScreenType())) RemoveFromMaskStack(self);
    const ScreenType* type = &ui.GetScreenType();
    Faults::Guard(type->name, [&] { ui.OnClose(); });
    // Sent after the screen has left the list, the count and the mask stack, so handlers that look
    // for it no longer find it.
    core::EventManager::Send(core::CloseUIAnimEndEvent(type));
    core::EventManager::Send(core::CloseUIEvent(type));
}

// --- Finding --------------------------------------------------------------------------------------

Ref<BaseUI> UIManager::FindUI(const ScreenType& type) {
    return FindUI(type.name);
}

Ref<BaseUI> UIManager::FindUI(std::string_view className) {
    // With several instances of a class open, this gives the one opened first.
    for (const auto& ui : State().uiList)
        if (ui && ui->GetName() == className) return ui;
    return {};
}

std::vector<Ref<BaseUI>> UIManager::FindAllUI(const ScreenType& type) {
    std::vector<Ref<BaseUI>> out;
    for (const auto& ui : State().uiList)
        if (ui && ui->GetName() == type.name) out.push_back(ui);
    return out;
}

bool UIManager::IsOpened(const ScreenType& type) {
    const auto ui = FindUI(type);
    return ui && !ui->IsClosed();
}

Ref<BaseUI> UIManager::FindNotPermanentUi() {
    const auto& list = State().uiList;
    // The newest by opening order, whatever its layer: a Normal screen opened after a Top one is
    // returned first.
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (*it && !(*it)->IsPermanent() && !(*it)->GetScreenType().isScene) return *it;
    return {};
}

std::span<const Ref<BaseUI>> UIManager::OpenScreens() {
    // A view of the live list, valid only until a screen opens or closes; copy it before doing
    // either in a loop.
    return State().uiList;
}

int UIManager::OpenCount(UIDepthMode layer) {
    const auto& counts = State().uiDepthCount;
    // Uses `find`, so that asking about a layer does not add an entry for it.
    const auto it = counts.find(layer);
    return it == counts.end() ? 0 : it->second;
}

std::span<const Ref<BaseUI>> UIManager::MaskStack() {
    return State().uiMaskStack;
}

void UIManager::SetInputSystem(bool isActive) {
    EventSystem::SetEnabled(isActive);
}

}  // namespace torv::ui
