#pragma once
/// The world side of the screens' grab-bag: the transition every world change runs first, the
/// "not enough" toasts, and small world and screen utilities.
#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "design_data/constants/configure.h"
#include "engine/task/task.h"

namespace torv::core {
class BaseEntity;
enum class CurrencyType : int;
}  // namespace torv::core

namespace torv {
class Node;
}

namespace torv::ui {

class MiscHelper {
public:
    /// Each half of the transition: the HUD leaves, then the cover stands, then the world changes.
    static constexpr float kTransitionStep = 0.3f;
    /// The camera's move to a newly gained item.
    static constexpr float kCameraMoveSeconds = 0.5f;

    /// Wood, coin or gem; nothing for any other kind.
    static void ShowCurrencyNotEnoughToast(core::CurrencyType type);
    static void ShowCurrentLimitActionPower();

    /// Music off, input blocked, HUD hidden, cover shown; then `finished`, where the caller loads
    /// the other world. Returns at once.
    static void ReadyForChangeWorld(std::function<void()> finished);
    /// A background taller than `ratioBg` (height over width) is scaled up to fill the screen.
    static void FixedBackgroundScale(const Ref<Node>& background, float ratioBg);
    /// The tile for a newly gained item, and a camera move to it.
    static design_data::IntSize FindPositionOnGetNewItem(design_data::IntSize size, bool isBlessing);
    /// The visual offset of a footprint.
    static glm::vec2 GetOffset(design_data::IntSize size);
    static design_data::IntSize GetEntitySize(const std::shared_ptr<core::BaseEntity>& entity);
    /// Opens the talk of a guide row unless a talk is showing; then `finished` never runs.
    static void DisplayTalk(int talkId, std::function<void()> finished);
    /// The line keys of a talk group, in their order.
    static std::vector<std::string> GetTalkTexts(int talkGroupId);

private:
    static Task<> ChangeWorldRoutine(std::function<void()> finished);
};

}  // namespace torv::ui
