#pragma once
/// The screen registry: for each screen class, the address of its template, its layer and depth
/// index, and how many instances it may have. A class that is not here cannot be opened.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/assets/asset_uri.h"
#include "ui/core/screen_type.h"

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

/// One row of the registry.
struct UIConfigEntry {
    std::string_view className;
    UIDescriptor desc;
};

/// The game's fixed table of screens, built in code on first use.
class UIConfigure {
public:
    /// Every screen of the game, in registration order.
    static std::span<const UIConfigEntry> UIList();
    /// Full-screen classes that get the backdrop although they are no dialogs (exact classes).
    static std::span<const std::string_view> MaskedUiList();
    /// Classes left out of the registry on purpose: opening them yields nothing, silently.
    static std::span<const std::string_view> UnregisteredOnPurpose();
};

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
