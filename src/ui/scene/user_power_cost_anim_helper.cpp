/*
 * Sends a row of icons along a curve, with one sequence per icon inside a main sequence. Each
 * icon's sequence holds its own start delay, moves and pulses the icon, then reports the arrival
 * and destroys it. The main sequence spans all the flights and makes the final callback after a
 * pause.
 */
#include "ui/scene/user_power_cost_anim_helper.h"

#include <glm/geometric.hpp>

#include "catalog/res_define.h"
#include "core/assets/old_asset_manager.h"
#include "design_data/constants/configure.h"
#include "engine/anim/tween.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/scene/node.h"
#include "ui/helpers/engine_helper.h"
#include "ui/helpers/ui_helper.h"

namespace torv::ui {

using design_data::Configure;

glm::vec2 UserPowerCostAnimHelper::PointAt(glm::vec2 begin, glm::vec2 end, float t) {
    const float distance = glm::distance(begin, end);
    const glm::vec2 control = begin + glm::vec2(kBulge * distance, kBulge * distance);
    // A cubic curve through (begin, control, end, end).
    const float u = 1 - t;
    return u * u * u * begin + 3 * u * u * t * control + 3 * u * t * t * end + t * t * t * end;
}

void UserPowerCostAnimHelper::PlayUserPowerFlyItemsQueue(const Ref<Node>& parent, glm::vec2 begin, glm::vec2 end,
                                                         float duration, int count, std::function<void()> allFinished,
                                                         float scale, float flyInterval,
                                                         std::function<void()> eachFinished) {
    // Nothing can be shown without a parent, but the final callback still runs, so a caller
    // waiting for it goes on.
    if (!parent) {
        if (allFinished) allFinished();
        return;
    }
    // Owned by the parent: the flight ends with the screen that started it.
    Sequence main = Sequence::Create(*parent);
    for (int i = 0; i < count; ++i) {
        Ref<Node> icon = core::OldAssetManager::CreateTemplateSync(catalog::ResDefine::UiLevel::UserPowerFlyItem);
        // An icon that could not be created is skipped without its `eachFinished`; the others keep
        // the delays of their own index.
        if (!icon) continue;
        icon->SetParent(parent, false);
        icon->SetWorldPosition(glm::vec3(begin, icon->GetWorldPosition().z));
        icon->SetLocalScale(glm::vec3(scale, scale, 1));
        const Ref<Canvas> canvas = icon->GetOrAdd<Canvas>();
        canvas->SetOverrideSorting(true);
        canvas->SetSortingOrder(0);
        UIHelper::ReplaceSprite(UIHelper::GetComponent<Image>(icon), false, &Configure::Level::UserPowerIcon);
        EngineHelper::AddSortingOrder(icon, Configure::FlyItemSortInOrder);

        // The curve is flat, so the depth is read once and put back into every position along the
        // way.
        const float z = icon->GetWorldPosition().z;
        // Before easing, icon 2 with an interval of 0.1 and a duration of 0.5 starts at 0.2, is
        // largest at 0.3 and is back to its scale at 0.7, on arrival. The ease is set on the whole
        // sequence, not on the single tweens.
        Sequence flight = Sequence::Create(*icon);
        flight.AppendInterval(static_cast<float>(i) * flyInterval)
            .Append(Tween::Value<float>(*icon, 0.0f, 1.0f, duration,
                                        [icon, begin, end, z](const float& t) {
                                            if (icon) icon->SetWorldPosition(glm::vec3(PointAt(begin, end, t), z));
                                        }))
            .AppendCallback([icon, eachFinished] {
                if (eachFinished) eachFinished();
                if (icon) icon->Destroy();
            })
            .Insert(static_cast<float>(i) * flyInterval,
                    Tween::Scale(icon, glm::vec3(kPulseScale * scale, kPulseScale * scale, 1), duration * kPulseShare))
            .Insert(static_cast<float>(i) * flyInterval + duration * kPulseShare,
                    Tween::Scale(icon, glm::vec3(scale, scale, 1), duration * (1 - kPulseShare)))
            .Ease(Ease::InExpo);
        // All flights go in at 0 because the delay is already inside each one. Three icons with an
        // interval of 0.1 and a duration of 0.6 end at 0.8, so `allFinished` runs at 1.3.
        main.Insert(0, flight);
    }
    main.AppendInterval(kFinishPause).AppendCallback([allFinished = std::move(allFinished)] {
        if (allFinished) allFinished();
    });
}

}  // namespace torv::ui
