/*
 * Fills one reward cell in the constructor and leaves it alone afterwards: either the reward's own
 * picture and count, or the unknown icon.
 */
#include "screens/mail/mail_reward_item.h"

#include <fmt/format.h>

#include "design_data/constants/configure.h"
#include "engine/canvas/image.h"
#include "ui/helpers/ui_helper.h"

namespace torv::screens {

using ui::UIHelper;

MailRewardItem::MailRewardItem(std::string name, Ref<Node> trans, int id, int count, bool isNeedUpdate,
                               bool isCollected)
    : GameEntity(std::move(name), std::move(trans)), _id(id), _count(count) {
    // trans has been moved into the base class by now, so the node is read back through
    // GetTransform().
    const Ref<Node>& cell = GetTransform();
    if (isNeedUpdate) {
        const auto* unknown = &design_data::Configure::Mail::UnknownItemIcon;
        UIHelper::ReplaceSprite(UIHelper::GetComponent<Image>(cell, "Image"), false, unknown);
        UIHelper::ReplaceSprite(UIHelper::GetComponent<Image>(cell, "GetImage"), false, unknown);
        SetActive("Count", false);
    } else {
        UIHelper::SetAnyActorUIElement(_id, cell, "UIActor");
        UIHelper::SetAnyActorUIElement(_id, cell, "UIActor_GET");
        UIHelper::SetText(cell, "Count", fmt::format("x{}", _count));
    }
    // Exactly one of the two picture nodes is switched on, whichever way they were filled.
    SetActive("Image", !isCollected);
    SetActive("GetImage", isCollected);
}

}  // namespace torv::screens
