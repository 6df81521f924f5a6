#pragma once
/// Base of every screen: a component on the root node of the screen's template. The screen
/// manager drives its life: open with parameters, play the opening animation, tick, hide and
/// show, close with the closing animation, each step announced on the event bus. A screen class
/// only overrides the hooks; it never creates or destroys itself:
///
///   class QuitUI : public DialogUI {
///   protected:
///       void OnOpen(const UIParams&) override {
///           AddClickEventToChild("Dialog/Confirm", &QuitUI::OnConfirm);
///           AddClickEventToChild("Dialog/Close", &QuitUI::OnCancel);
///       }
///       void OnCancel() { UIQueueHelper::Close(Ref<BaseUI>(this)); }
///       ...
///   };
///   TORV_REGISTER_UI(QuitUI, UIRow::Top(ResDefine::UiCommon::QuitUI, 30))  // in quit_ui.cpp
///
/// The row it registers with (`UIConfigure`) gives its template, layer and depth index.
#include <functional>
#include <string>
#include <string_view>

#include "engine/scene/node.h"
#include "ui/core/screen_type.h"
#include "ui/helpers/ui_helper.h"

namespace torv {
class Canvas;
class GraphicRaycaster;
class Image;
class RectTransform;
}  // namespace torv

namespace torv::ui {

class UIManager;

class BaseUI : public Component {
public:
    static void Describe(ComponentFields<BaseUI>&) {}
    /// A screen made outside the manager (tests, tools) counts as the unregistered base class.
    BaseUI() = default;

    // --- What the manager set -------------------------------------------------------------------
    /// The screen's class; the base class's for a screen made outside the manager.
    const ScreenType& GetScreenType() const;
    /// The class's short name.
    std::string_view GetName() const { return GetScreenType().name; }
    /// The text form of the template address.
    const std::string& GetPath() const { return _path; }
    void SetPath(std::string path) { _path = std::move(path); }
    bool IsCached() const { return _cached; }
    void SetCached(bool cached) { _cached = cached; }
    bool IsPermanent() const { return _isPermanent; }
    void SetPermanent(bool permanent) { _isPermanent = permanent; }
    /// The screen's root node.
    Ref<Node> GetUITransform() const { return GetNodeRef(); }
    Ref<RectTransform> GetUIRectTransform() const;
    UIDepthMode GetDepthMode() const { return _depthMode; }
    int GetDepthIndex() const { return _depthIndex; }
    /// Closed, and perhaps still animating out.
    bool IsClosed() const { return _isClosed; }

    /// The screen's own canvas (with override sorting and a raycaster), made on first use.
    Ref<Canvas> GetUICanvas();
    Ref<GraphicRaycaster> GetGraphicRaycaster();
    /// The image on the root: the backdrop of a modal screen, or empty.
    Ref<Image> GetMaskImage() const;

    // --- Life cycle, driven by the manager and the HUD controller -------------------------------
    /// `OnOpen`, the opening animation, then `OpenUIEvent`; `OpenUIAnimEndEvent` when it ends.
    void Open(const UIParams& paramsList);
    /// Drops every click and touch handler of the tree, `OnClose`, the closing animation (at whose
    /// end `onClosed` runs, then `CloseUIAnimEndEvent`), then `CloseUIEvent`.
    void Close(std::function<void()> onClosed = {});
    void Show(bool resetPosition);
    void Hide(bool resetPosition);
    void Tick(float deltaTime) { OnTick(deltaTime); }
    /// The back key reached this screen first. True when the screen acted on it itself; false lets
    /// the back key close it.
    virtual bool OnBackKey() { return false; }
    /// A screen whose node goes away while open is closed, so its events stay paired.
    void OnDestroy() override;

    // --- Conveniences on the screen's own tree --------------------------------------------------
    Ref<Node> FindChild(std::string_view childPath) const { return UIHelper::FindChild(GetUITransform(), childPath); }
    template <class T>
    Ref<T> GetComponent() const {
        return UIHelper::GetComponent<T>(GetUITransform());
    }
    template <class T>
    Ref<T> GetComponent(std::string_view childPath) const {
        return UIHelper::GetComponent<T>(GetUITransform(), childPath);
    }
    void SetActive(bool value) { UIHelper::SetActive(GetUITransform(), value); }
    void SetActive(std::string_view childPath, bool value) { UIHelper::SetActive(GetUITransform(), childPath, value); }
    void SetActive(const Ref<Node>& node, bool value) { UIHelper::SetActive(node, value); }
    bool IsActive(std::string_view childPath) const { return UIHelper::IsActive(GetUITransform(), childPath); }
    /// Loads the sprite into the image of the child, optionally at native size.
    void ReplaceSprite(std::string_view childPath, bool isNativeSize, const core::IAssetUri* sprite);

protected:
    // Hooks, in the order the life cycle reaches them.
    virtual void OnOpen(const UIParams& paramsList) {}
    virtual void OnClose() {}
    /// Plays the opening animation and then calls `done` exactly once; by default at once.
    virtual void OnPlayOpenAnimation(std::function<void()> done) {
        if (done) done();
    }
    virtual void OnPlayCloseAnimation(std::function<void()> done) {
        if (done) done();
    }
    virtual void OnShow(bool reset) {}
    virtual void OnHide(bool resetPosition) {}
    virtual void OnTick(float deltaTime) {}

    /// For screens that pick their layer themselves; the registry's values are set before `OnOpen`.
    void SetDepthMode(UIDepthMode mode) { _depthMode = mode; }
    void SetDepthIndex(int index) { _depthIndex = index; }

    // Handlers on the root or on a child, owned by this screen. Member functions of the screen
    // class or callables; clicks play `sound` first and are dropped once the screen has closed.
    template <class O>
    void AddEvent(void (O::*fn)(const EventSystemData&), EventSystemType kind) {
        UIHelper::AddEvent(GetUITransform(), Owner<O>(), fn, kind);
    }
    template <class O>
    void AddEvent(void (O::*fn)(), EventSystemType kind) {
        UIHelper::AddEvent(GetUITransform(), Owner<O>(), fn, kind);
    }
    void AddEvent(PlainCallback fn, EventSystemType kind) {
        UIHelper::AddEvent(GetUITransform(), this, std::move(fn), kind);
    }
    void AddEvent(DataCallback fn, EventSystemType kind) {
        UIHelper::AddEvent(GetUITransform(), this, std::move(fn), kind);
    }
    void RemoveEvent(EventSystemType kind) { UIHelper::RemoveEvent(GetUITransform(), this, kind); }
    template <class O>
    void AddClickEvent(void (O::*fn)(), const core::IAssetUri* sound = DefaultClickSound(),
                       EventSystemType kind = EventSystemType::ClickAnim) {
        O* owner = Owner<O>();
        UIHelper::AddClickEvent(GetUITransform(), this, [owner, fn] { (owner->*fn)(); }, sound, kind);
    }
    void AddClickEvent(PlainCallback fn, const core::IAssetUri* sound = DefaultClickSound(),
                       EventSystemType kind = EventSystemType::ClickAnim) {
        UIHelper::AddClickEvent(GetUITransform(), this, std::move(fn), sound, kind);
    }
    template <class O>
    void AddEventToChild(std::string_view childPath, void (O::*fn)(const EventSystemData&), EventSystemType kind) {
        O* owner = Owner<O>();
        UIHelper::AddEventToChild(GetUITransform(), childPath, this,
                                  DataCallback([owner, fn](const EventSystemData& d) { (owner->*fn)(d); }), kind);
    }
    template <class O>
    void AddEventToChild(std::string_view childPath, void (O::*fn)(), EventSystemType kind) {
        O* owner = Owner<O>();
        UIHelper::AddEventToChild(GetUITransform(), childPath, this, PlainCallback([owner, fn] { (owner->*fn)(); }),
                                  kind);
    }
    void AddEventToChild(std::string_view childPath, PlainCallback fn, EventSystemType kind) {
        UIHelper::AddEventToChild(GetUITransform(), childPath, this, std::move(fn), kind);
    }
    void AddEventToChild(std::string_view childPath, DataCallback fn, EventSystemType kind) {
        UIHelper::AddEventToChild(GetUITransform(), childPath, this, std::move(fn), kind);
    }
    template <class O>
    void AddClickEventToChild(std::string_view childPath, void (O::*fn)(),
                              const core::IAssetUri* sound = DefaultClickSound(),
                              EventSystemType kind = EventSystemType::ClickAnim) {
        O* owner = Owner<O>();
        UIHelper::AddClickEventToChild(GetUITransform(), childPath, this,
                                       PlainCallback([owner, fn] { (owner->*fn)(); }), sound, kind);
    }
    template <class O>
    void AddClickEventToChild(std::string_view childPath, void (O::*fn)(const EventSystemData&),
                              const core::IAssetUri* sound = DefaultClickSound(),
                              EventSystemType kind = EventSystemType::ClickAnim) {
        O* owner = Owner<O>();
        UIHelper::AddClickEventToChild(GetUITransform(), childPath, this,
                                       DataCallback([owner, fn](const EventSystemData& d) { (owner->*fn)(d); }), sound,
                                       kind);
    }
    void AddClickEventToChild(std::string_view childPath, PlainCallback fn,
                              const core::IAssetUri* sound = DefaultClickSound(),
                              EventSystemType kind = EventSystemType::ClickAnim) {
        UIHelper::AddClickEventToChild(GetUITransform(), childPath, this, std::move(fn), sound, kind);
    }
    void RemoveEventFromChild(std::string_view childPath, EventSystemType kind) {
        UIHelper::RemoveEventFromChild(GetUITransform(), childPath, this, kind);
    }

private:
    friend class UIManager;

    template <class O>
    O* Owner() {
        static_assert(std::is_base_of_v<BaseUI, O>, "handlers of a screen are its own member functions");
        return static_cast<O*>(this);
    }

    const ScreenType* _type = nullptr;
    std::string _path;
    bool _cached = true;
    bool _isPermanent = false;
    UIDepthMode _depthMode = UIDepthMode::Normal;
    int _depthIndex = 0;
    bool _isClosed = false;
    /// In the manager's open list.
    bool _listed = false;
    /// Inside `Open`; a close asked for meanwhile waits for the opening to end.
    bool _opening = false;
    bool _closeRequested = false;
    Ref<Canvas> _uiCanvas;
    Ref<GraphicRaycaster> _graphicRaycaster;
};

template <class T>
BaseUI* detail::AttachScreen(Node& root) {
    return root.Add<T>().Get();
}

}  // namespace torv::ui
