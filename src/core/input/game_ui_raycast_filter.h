#pragma once
/// Lets a screen that lies over the world pass presses through to world objects: a press whose
/// point has a world object under the screen goes to that object, and the screen's own callbacks
/// for that press and its tap stay silent.
#include <functional>
#include <set>
#include <string>
#include <string_view>

#include "core/input/event_system_listener.h"

namespace torv::ui {
class BaseUI;
}

namespace torv::core {

class IAssetUri;

class GameUIRaycastFilter : public Object {
public:
    /// The name of the world's background, which never takes a press from a screen.
    static constexpr std::string_view kGameMapName = "GameMap";

    explicit GameUIRaycastFilter(const ui::BaseUI& screen);

    /// Calls `callback` for events of `kind` on the node while the press belongs to the screen.
    void AddEvent(const Ref<Node>& node, DataCallback callback, EventSystemType kind);
    /// The same on the child at a path under the screen, playing a sound first (none for none).
    void AddClickEventToChild(std::string_view childPath, PlainCallback callback, const IAssetUri* sound,
                              EventSystemType kind);

    /// The current press hit no world object.
    bool HitsUI() const { return bHitUI; }

    /// The world object with a collider under a screen point, skipping the map's background and
    /// world-space screens; empty when none (or when only one thing is there).
    static Ref<Node> HitTest(glm::vec2 screen);

private:
    void Fit(const Ref<Node>& node);
    void OnPress(const EventSystemData& e);
    void OnRelease(const EventSystemData& e);
    void OnDrag(const EventSystemData& e);
    void OnTap(const EventSystemData& e);

    Ref<Node> _screenRoot;
    bool bHitUI = true;
    Ref<Node> _targetSceneObject;
    /// Names of the nodes already fitted with the forwarding callbacks.
    std::set<std::string, std::less<>> filters;
};

}  // namespace torv::core
