#pragma once
/// The screen manager: the one place where screens are made, stacked, found, ticked and
/// destroyed. A screen is asked for by its class; the manager reads the class's row of the
/// registry, instantiates the template, attaches the class, puts it on its layer's canvas with a
/// sibling index and sorting order from its depth index and the screens already open there, and
/// opens it. Modal screens share a dimming backdrop through a stack, so that the darkness stays
/// the same while dialogs are stacked. Main thread only.
#include <any>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "ui/core/base_ui.h"
#include "ui/core/screen_type.h"

namespace torv::ui {

class UIDescriptor;

class UIManager {
public:
    /// Sorting-order step per stacking position.
    static constexpr int OrderStep = 100;
    /// The total darkness of the backdrop, and the seconds of each of its fades.
    static constexpr float MaskAlpha = 0.7f;
    static constexpr float MaskTweenDuration = 0.2f;

    /// Forgets the canvases, the open list, the parked screens and the layer counts.
    static bool Startup();
    /// Closes everything, then destroys whatever the three layer canvases still hold.
    static void Shutdown();
    /// Ticks the open screens, newest first. A screen whose node was destroyed is closed.
    static void Tick(float deltaTime);

    // --- Opening --------------------------------------------------------------------------------
    /// Opens T with these values as its parameters (or with a `UIParams` passed as is). A second
    /// request for an open single-instance screen returns it unchanged. Empty when T is not
    /// registered or its template fails to load.
    template <class T, class... A>
    static Ref<T> OpenUI(A&&... values) {
        return OpenUI(ScreenTypeOf<T>(), MakeParams(std::forward<A>(values)...)).template As<T>();
    }
    static Ref<BaseUI> OpenUI(const ScreenType& type, const UIParams& params = {});
    /// By class name, for the driver and the tools; a name without a class is logged once.
    static Ref<BaseUI> OpenUI(std::string_view className, const UIParams& params = {});

    // --- Closing --------------------------------------------------------------------------------
    /// Closes the screen; nothing for none or a screen already closed. Inside its own `OnOpen`, a
    /// screen's close waits until its opening is over, so open and close events stay paired.
    static void CloseUI(const Ref<BaseUI>& ui);
    template <class T>
    static void CloseUI() {
        CloseUI(FindUI(ScreenTypeOf<T>()));
    }
    /// Closes every open screen, newest first.
    static void CloseAllUI();
    template <class T>
    static void CloseAllUI() {
        for (const auto& ui : FindAllUI(ScreenTypeOf<T>())) CloseUI(ui);
    }
    /// Destroys the parked screens.
    static void DeleteUnusedUI();

    // --- Finding (exact classes) ----------------------------------------------------------------
    template <class T>
    static Ref<T> FindUI() {
        return FindUI(ScreenTypeOf<T>()).template As<T>();
    }
    template <class T>
    static std::vector<Ref<T>> FindAllUI() {
        std::vector<Ref<T>> out;
        for (const auto& ui : FindAllUI(ScreenTypeOf<T>()))
            if (auto typed = ui.template As<T>()) out.push_back(typed);
        return out;
    }
    template <class T>
    static bool IsOpened() {
        return IsOpened(ScreenTypeOf<T>());
    }
    template <class T>
    static bool IsClosed() {
        return !IsOpened<T>();
    }
    static Ref<BaseUI> FindUI(const ScreenType& type);
    static Ref<BaseUI> FindUI(std::string_view className);
    static std::vector<Ref<BaseUI>> FindAllUI(const ScreenType& type);
    static bool IsOpened(const ScreenType& type);
    /// The newest open screen that is neither permanent nor in the world: the back key's target.
    static Ref<BaseUI> FindNotPermanentUi();
    /// The open screens, oldest first.
    static std::span<const Ref<BaseUI>> OpenScreens();
    /// Open screens on a layer.
    static int OpenCount(UIDepthMode layer);
    /// The modal screens under the backdrop, oldest first; the last one is on top.
    static std::span<const Ref<BaseUI>> MaskStack();

    /// Switches all pointer input of the canvases and of the world on or off.
    static void SetInputSystem(bool isActive);

    /// Whether the class gets the backdrop: a dialog, or listed in the registry's masked list.
    static bool IsMaskedUI(const ScreenType& type);

private:
    friend class BaseUI;

    template <class... A>
    static UIParams MakeParams(A&&... values) {
        if constexpr (sizeof...(A) == 1 && (std::is_same_v<std::decay_t<A>, UIParams> && ...)) {
            return UIParams(std::forward<A>(values)...);
        } else {
            UIParams params;
            params.reserve(sizeof...(A));
            (params.push_back(BoxParam(std::forward<A>(values))), ...);
            return params;
        }
    }

    /// A screen whose node is going away while it is still open.
    static void OnScreenDestroyed(BaseUI& ui);
};

}  // namespace torv::ui
