#pragma once
/// The screen registry: for each screen class, the address of its template, its layer and depth
/// index, and how many instances it may have. A class that is not here cannot be opened. Each
/// screen's source gives its row beside the class (`TORV_REGISTER_UI`, ui/core/screen_type.h).
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/assets/asset_uri.h"
#include "ui/core/screen_type.h"

namespace torv::catalog {
class CatalogUri;
}

namespace torv::ui {

/// How the screen manager treats one screen class. Fixed once made.
class UIDescriptor {
public:
    UIDescriptor(core::AssetUri uri, bool openMore, bool cached, bool isPermanent, UIDepthMode depthMode,
                 int depthIndex)
        : _uri(std::move(uri)),
          _openMore(openMore),
          _cached(cached),
          _isPermanent(isPermanent),
          _depthMode(depthMode),
          _depthIndex(depthIndex) {}

    /// The template; its text form keys the reuse cache, its asset name names the screen's node.
    const core::AssetUri& Uri() const { return _uri; }
    /// Every open request makes a new instance (toasts, world tips, floating texts).
    bool OpenMore() const { return _openMore; }
    /// A closed instance is parked for reuse instead of destroyed.
    bool Cached() const { return _cached; }
    /// Part of the standing layout (bars, HUDs, covers): never the target of the back key.
    bool IsPermanent() const { return _isPermanent; }
    UIDepthMode DepthMode() const { return _depthMode; }
    /// The stacking index inside the layer.
    int DepthIndex() const { return _depthIndex; }

private:
    core::AssetUri _uri;
    bool _openMore;
    bool _cached;
    bool _isPermanent;
    UIDepthMode _depthMode;
    int _depthIndex;
};

/// A screen's row as its source gives it, beside its class (`TORV_REGISTER_UI`): its template,
/// its layer and its depth index in the layer; one instance at a time and not permanent unless it
/// says so:
///
///   TORV_REGISTER_UI(ToastUI, UIRow::Top(ResDefine::UiToast::ToastUI, 20).OpenMore().Permanent())
///
/// It keeps the catalog entry itself: the address is read when the table is first built, after
/// start-up, not while the sources' registrations run.
class UIRow {
public:
    static UIRow Top(const catalog::CatalogUri& uri, int depthIndex) { return {uri, UIDepthMode::Top, depthIndex}; }
    static UIRow Normal(const catalog::CatalogUri& uri, int depthIndex) {
        return {uri, UIDepthMode::Normal, depthIndex};
    }
    static UIRow Bottom(const catalog::CatalogUri& uri, int depthIndex) {
        return {uri, UIDepthMode::Bottom, depthIndex};
    }

    /// Every open request makes a new instance.
    UIRow OpenMore() const {
        UIRow row = *this;
        row._openMore = true;
        return row;
    }
    /// Part of the standing layout, never the target of the back key.
    UIRow Permanent() const {
        UIRow row = *this;
        row._isPermanent = true;
        return row;
    }

    /// The row as the screen manager reads it; no registered screen is parked for reuse.
    UIDescriptor Descriptor() const;

private:
    UIRow(const catalog::CatalogUri& uri, UIDepthMode depthMode, int depthIndex)
        : _uri(&uri), _depthMode(depthMode), _depthIndex(depthIndex) {}

    const catalog::CatalogUri* _uri;
    UIDepthMode _depthMode;
    int _depthIndex;
    bool _openMore = false;
    bool _isPermanent = false;
};

/// One row of the registry.
struct UIConfigEntry {
    std::string_view className;
    UIDescriptor desc;
};

/// The game's fixed table of screens, built on first use from the rows that the screens' sources
/// registered.
class UIConfigure {
public:
    /// Every screen of the game, ordered by class name (the sources' registrations run in link
    /// order, which the table does not follow).
    static std::span<const UIConfigEntry> UIList();
    /// Full-screen classes that get the backdrop although they are no dialogs (exact classes).
    static std::span<const std::string_view> MaskedUiList();
    /// Classes left out of the registry on purpose: opening them yields nothing, silently.
    static std::span<const std::string_view> UnregisteredOnPurpose();

    /// Adds a screen's row; `TORV_REGISTER_UI` calls it while the sources' registrations run,
    /// before the table is first read.
    static bool AddRow(std::string_view className, const UIRow& row);
};

/// Registers class T by name and with its row; the form of `TORV_REGISTER_UI` with a row.
template <class T>
bool RegisterScreen(const UIRow& row) {
    const ScreenType& type = ScreenTypeOf<T>();
    const bool known = ScreenTypes::Register(type);
    return UIConfigure::AddRow(type.name, row) && known;
}

/// The live registry that the screen manager reads. Cleared at every start-up of the core and
/// filled from `UIConfigure::UIList` by the main logic.
class UIRegistry {
public:
    static void Clear();
    /// Adds every row; a class already present is a programming error and throws.
    static void Register(std::span<const UIConfigEntry> entries);
    static void Register(std::string_view className, const UIDescriptor& desc);
    /// The descriptor of a class, or null.
    static const UIDescriptor* Find(std::string_view className);
    static int Count();
    /// Whether the class is listed in `UIConfigure::MaskedUiList`.
    static bool IsInMaskedList(std::string_view className);
};

}  // namespace torv::ui
