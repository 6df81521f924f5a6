/*
 * Declares the enumerations that table rows use for their typed columns, each through TORV_ENUM
 * with a name, int and numbered members. Because cells hold member names, renaming a member also
 * means changing the cells that use it, while its number can't be read from the table. Numbers are
 * written out, so a member inserted in the middle does not shift the others. Row structs write
 * design_data:: before these types because some fields, such as RewardType and MergeType, have the
 * same name as their enumeration.
 */
#pragma once
/// The enumerations of table columns. Cells store the member names.
#include <cstdint>

#include "engine/core/enum.h"

namespace torv::design_data {

// Member names repeat across these enumerations with other numbers: Gem is 7 in ElementType, 1 in
// BoxType, 0 in ElementUpType and 2 in ShopPriceType. Never carry a raw number from one to
// another. A row's Type{} starts at 0, which is Normal here, but NpcType begins at 1, so there 0
// matches no listed member. In QuestType the step from a member to its form ending in 5 varies,
// from 0 to 2 for MergeElement but from 8 to 9 for MergeEgg, so it can't be computed.
TORV_ENUM(ElementType, int, Normal = 0, Floating = 1, Egg = 2, BuildSite = 3, BuildHouse = 4, BuildCoin = 5,
          BuildWood = 6, Gem = 7, Coin = 8, Wood = 9, Point = 10, CoinPile = 11, WoodPile = 12, Box = 13, Jar = 14,
          TransPortal = 15, Power = 16, ElementUp = 17, ElementPackage = 18, BlessingValue = 19, BlessingWell = 20,
          BlessingStuff = 21, NpcAutoProducer = 22, NpcClickProducer = 23, NpcProducer = 24, EventPoint = 25,
          UnlockFog = 26, ElementLoot = 27)
TORV_ENUM(ClickChangeType, int, None = 0, NumDec = 1, ItemChange = 2, NumChange = 3)
TORV_ENUM(AutoProductType, int, None = 0, NumDec = 1, ItemChange = 2, NumChange = 3)
TORV_ENUM(BoxType, int, Normal = 0, Gem = 1, Cash = 2, Quest = 3)
TORV_ENUM(ElementUpType, int, Gem = 0, Quest = 1)
TORV_ENUM(RewardType, int, Element = 0, NPC = 1)
TORV_ENUM(NpcType, int, Light = 1, Fire = 2, Water = 3, Dark = 4, Wind = 5, Earth = 6, Enemy = 7)
TORV_ENUM(MergeType, int, Npc = 0, Nest = 1)
TORV_ENUM(ElementProductType, int, Common = 0, Level = 1)
TORV_ENUM(LevelType, int, Main = 0, Branch = 1, Secret = 2)
TORV_ENUM(OriginalSheet, int, Event = 0, BoardGameGroup = 1, DreamFairy = 2)
TORV_ENUM(QuestGuideType, int, None = 0, Element = 1, Chain = 2, ShopTrade = 3, Egg = 4, Nest = 5, Npc = 6,
          ShopTreasure = 7, ShopEgg = 8, ShopBuilding = 9, Level = 10, Fog = 11, Floating = 12, Orb = 13)
TORV_ENUM(GridType, int, Start = 0, Reward = 1)
TORV_ENUM(ShopType, int, Npc = 0, Resource = 1, Build = 2)
TORV_ENUM(ShopSceneType, int, Camp = 0, Level = 1, Event = 2)
TORV_ENUM(ShopPriceType, int, Wood = 0, Coin = 1, Gem = 2)
TORV_ENUM(ShopPriceRule, int, None = 0, Building = 1, Normal = 2)
TORV_ENUM(ShopTradeOrder, int, Order1 = 0, Order2 = 1, Order3 = 2, Lock = 3)
TORV_ENUM(ChargeType, int, Consumable = 0, NonConsumable = 1, Subscription = 2)
TORV_ENUM(ChargeClassification, int, Cost = 0, Gem = 1, Subs = 2, Box = 3, Land = 4, Price = 5, Event = 6,
          BattlePass = 7, SpecialEvent = 8, Floating = 9, Continuous = 10)
TORV_ENUM(PurchaseType, int, Special = 0, Element = 1)
TORV_ENUM(SpecialGain, int, NormalDice = 0, SpecialDice = 1)
TORV_ENUM(RuleFeatureName, int, DailyTrade = 0, DailyChest = 1, Shop = 2, ShopTrade = 3, ShopBuild = 4, ShopNpc = 5,
          ShopResource = 6, NPCPower = 7, Level = 8, Chain = 9, Book = 10, CampQuest = 11, Floating = 12,
          SaleButton = 13, AutoCollect = 14, EventEntrance = 15, EventAttend = 16, ElementGuide = 17,
          ContinuousBundle = 18, ParachuteBundle = 19, BattlePass = 20, DailyBonus = 21, FloatingAd = 22)
TORV_ENUM(QuestType, int, MergeElement = 0, MergeNpc = 1, MergeElement5 = 2, MergeNpc5 = 3, MergeElementAny = 4,
          MergeNpcAny = 5, MergeElementAny5 = 6, MergeNpcAny5 = 7, MergeEgg = 8, MergeEgg5 = 9, MergeNpcLevel = 10,
          MergeNpcLevel5 = 11, MergeDeadLand = 12, MergeDeadLandAny = 13, GainElement = 14, GainNpc = 15,
          GainNpcAny = 16, GainNpcLevel = 17, GainCoin = 18, GainWood = 19, GainGem = 20, GainPoint = 21,
          CollectElementForce = 22, CollectElementForceAny = 23, CollectElement = 24, CollectElementAny = 25,
          StatusElement = 26, StatusNpc = 27, StatusNest = 28, StatusLand = 29, StatusPoint = 30, StatusPower = 31,
          ClickProduce = 32, ClickFloating = 33, ClickOrb = 34, ClickBox = 35, ClickLifeOrb = 36, ClickCoin = 37,
          ClickWood = 38, ClickGem = 39, UnlockLand = 40, UnlockAllLand = 41, UnlockFog = 42, FinishLevel = 43,
          AutoChange = 44, PurchaseInTrade = 45, PurchaseInShop = 46, CostCoin = 47, CostWood = 48, CostGem = 49,
          UseBlessingStuff = 50, AttackElement = 51, AttackNpc = 52, ClickNest = 53, WaitTime = 54, LogInGame = 55,
          UseTheDice = 56, GainEventPoint = 57)

}  // namespace torv::design_data
