#pragma once
/// The types of other areas that events carry, declared only, so that the catalogue stays light.
/// Live objects travel as shared pointers (events name them, they do not copy them); enumerations
/// are declared with their underlying type and defined by their own areas.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/framework/geometry/tile.h"

namespace torv::world {
class ElementMainEntity;
class ElementUpgradeEntity;
class BuildSiteEntity;
class WorldBaseEntity;
class BaseNpc;
class NpcCommand;
enum class NpcAttrIndex : std::uint8_t;
}  // namespace torv::world

namespace torv::world_overlays {
class FloatingNormalEntity;
class LootOrbEntity;
}  // namespace torv::world_overlays

namespace torv::player {
enum class ChainUnlockState : int;
enum class TalentType : std::uint8_t;
enum class ShopItemType : int;
}  // namespace torv::player

namespace torv::live_events {
enum class ActivityStatus : int;
enum class EventRichManState : std::int32_t;
}  // namespace torv::live_events

namespace torv::design_data {
enum class ElementType : int;
enum class RuleFeatureName : int;
}  // namespace torv::design_data

namespace torv::save {
struct User;
}  // namespace torv::save

namespace torv::ui {
/// A screen class as the screen registry knows it.
struct ScreenType;
}  // namespace torv::ui

namespace torv::core {

/// Wood 0, Coin 1, Gem 2.
enum class CurrencyType : int;
/// None 0, Loader 1, PlayerData 2, Main 3.
enum class GameStateType : int;
/// The outcome of the anonymous sign-in with the device user id.
enum class BuidAnonymousLoginResult : int;

struct Point2 {
    float x = 0, y = 0;
};
struct Point3 {
    float x = 0, y = 0, z = 0;
};
/// (x, y, width, height).
struct RectF {
    float x = 0, y = 0, width = 0, height = 0;
};

using OptionalTile = std::optional<Tile>;
using IntList = std::vector<int>;
using ScreenClass = const ui::ScreenType*;
using ElementRef = std::shared_ptr<world::ElementMainEntity>;
using ElementList = std::vector<ElementRef>;
using ElementUpgradeRef = std::shared_ptr<world::ElementUpgradeEntity>;
using BuildSiteRef = std::shared_ptr<world::BuildSiteEntity>;
using WorldEntityRef = std::shared_ptr<world::WorldBaseEntity>;
using NpcRef = std::shared_ptr<world::BaseNpc>;
using NpcList = std::vector<NpcRef>;
using NpcCommandRef = std::shared_ptr<world::NpcCommand>;
using FloatingRef = std::shared_ptr<world_overlays::FloatingNormalEntity>;
using LootOrbRef = std::shared_ptr<world_overlays::LootOrbEntity>;
using UserRef = std::shared_ptr<const save::User>;

}  // namespace torv::core
