#pragma once
/// The host's own constants, and whether this is a development run (`--dev`).
#include <string_view>

namespace torv::core {

class TorvConfigure {
public:
    /// The bundle manifest handed to the asset manager at start.
    static constexpr std::string_view AssetPackManifestName = "StreamingAssets.torv";
    /// The screen manager finds its three layer canvases by these names.
    static constexpr std::string_view CanvasBottomName = "Canvas-Bottom";
    static constexpr std::string_view CanvasNormalName = "Canvas-Normal";
    static constexpr std::string_view CanvasTopName = "Canvas-Top";
    /// The audio manager builds its event-based player when on, the clip player when off.
    static constexpr bool EnableEventAudio = true;

    /// A development run: extra languages, debug ad set-ups, developer screens.
    static bool IsDebugMode() { return _debugMode; }
    static void SetDebugMode(bool debugMode) { _debugMode = debugMode; }

private:
    static inline bool _debugMode = false;
};

}  // namespace torv::core
