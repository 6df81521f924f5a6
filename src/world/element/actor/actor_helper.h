#pragma once
/// Small presentation helpers of world objects: the sub-actor picture of what a holder shows (a
/// loot element's reward, what an orb holds) and the tinting of sprite trees.
#include <functional>
#include <string_view>

#include "engine/render/draw_list.h"
#include "engine/scene/node.h"

namespace torv::core {
class AssetUri;
}

namespace torv::world {

class ActorHelper {
public:
    static constexpr std::string_view kSubActorName = "SubActorContent";

    /// The model of an element id (a box id shows its box's element); no address for others.
    static bool GetSubActorUri(int id, core::AssetUri& uri);
    /// Replaces the holder's picture by the model of `id`; id 0 hides the holder. The new model's
    /// transform, or none.
    static Ref<Node> SetSubActor(const Ref<Node>& parentTrans, int id,
                                 std::function<void(Ref<Node>)> subActorFilter = {});
    static void TryDismissSubActor(const Ref<Node>& parentTrans);
};

class SpriteHelper {
public:
    /// Tints the node's sprite and, when `recursively`, its children's, depth first; a node without
    /// a sprite ends the descent on its branch.
    static void ChangeColor(const Ref<Node>& parent, const Color& newColor, bool recursively);
};

}  // namespace torv::world
