#pragma once
/// The creatures of a world: built from the world's saved list, added and removed for every
/// feature, the one focused creature, and the questions asked about them (who is free to work,
/// who carries something, who is tired). Owns the bullets and the creatures' touch controller.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/scene/ref.h"
#include "world/core/world_base.h"
#include "world/records/item_from.h"

namespace torv {
class Collider2D;
}

namespace torv::world {

class BaseNpc;
class BaseNpcInfo;
class NpcLayerInfo;
class BulletSystem;
class NpcMatcher;
class NpcTouchController;
class ElementMainEntity;
enum class NpcCommandType : std::int32_t;

using NpcPtr = std::shared_ptr<BaseNpc>;
using NpcList = std::vector<NpcPtr>;

class NpcLayer : public WorldBaseLayer {
public:
    explicit NpcLayer(GameWorld* world);
    ~NpcLayer() override;

    void Tick(float deltaTime) override;
    void Dispose() override;
    /// Every saved record, in list order, as not new.
    void Generate() override;
    void Archive() override {}
    /// A tap on a tile sends the focused creature there.
    bool OnTileClick(core::Tile tilePos) override;
    void Pause(bool paused) { _pause = paused; }
    bool IsPaused() const { return _pause; }

    /// Puts the record's creature on the map; none for an id the table lacks or a failed build.
    NpcPtr PushNpc(const std::shared_ptr<BaseNpcInfo>& info, bool isNew, bool isNeedSave);
    /// A new saved creature; an empty name key draws one.
    NpcPtr PushNpc(int npcId, const std::string& nameKey, glm::vec2 position, bool isNew, ItemFrom from,
                   const std::string& fromDetail);
    /// A new saved creature with a name drawn at random.
    NpcPtr PushNpc(int npcId, glm::vec2 position, bool isNew, ItemFrom from, const std::string& fromDetail) {
        return PushNpc(npcId, std::string(), position, isNew, from, fromDetail);
    }
    /// `count` new creatures scattered around the point; the first, or none.
    NpcPtr PushNpcList(int npcId, int count, glm::vec2 position, bool isNew, ItemFrom from,
                       const std::string& fromDetail);
    std::shared_ptr<BaseNpcInfo> CreateNpcInfo(int npcId, const std::string& nameKey, glm::vec2 position, ItemFrom from,
                                               const std::string& fromDetail);
    std::shared_ptr<BaseNpcInfo> GetNpcInfo(int npcId, const std::string& nameKey, glm::vec2 position, ItemFrom from,
                                            const std::string& fromDetail) {
        return CreateNpcInfo(npcId, nameKey, position, from, fromDetail);
    }
    /// Takes the creature off the map; its saved record stays (see `WorldNpcDataHandler::PopNpc`).
    void PopNpc(const NpcPtr& npc);
    void AddNpcToArchive(std::shared_ptr<BaseNpcInfo> info);
    void DeleteNpcFromArchive(const BaseNpcInfo* info);
    void AttachNpc(const NpcPtr& npc, glm::vec2 position);
    void DetachNpc(const NpcPtr& npc);

    /// Whether the focus changed; none clears it.
    bool SetFocusNpc(const NpcPtr& npc);
    const NpcPtr& GetFocusNpc() const { return _focusNpc; }
    bool IsFocusNpc(const BaseNpc* npc) const { return npc && _focusNpc.get() == npc; }

    const NpcList& GetNpcList() const { return _npcList; }
    NpcList GetEnemyNpcList() const;
    int GetNpcCount() const { return static_cast<int>(_npcList.size()); }
    int GetNpcCarryItemCount() const;
    int GetTotalEndurance() const;
    /// True with no creature at all.
    bool IsAllNpcSleep() const;
    void EnableAutoWork(bool enabled);
    void SwitchAllNpcStatesIsShow();
    /// The layer's own handle of a creature, or none.
    NpcPtr Find(const BaseNpc* npc) const;
    /// While a lesson asks for a tap on this element, a creature standing over it leaves that tap
    /// to the element: its touch area is off for as long as it covers the element's. None gives
    /// every creature its taps back.
    void LeaveTapsTo(const std::shared_ptr<ElementMainEntity>& element);

    // The worker search, in push order; enemies are never returned.
    NpcList FindAllAvailableNpc() const;
    NpcPtr GetSuitableNpc(NpcCommandType type) const;
    NpcPtr FindCarryNpc() const;
    NpcPtr FindLowPriorityCommandNpc() const;
    NpcPtr FindNeedRestNpc() const;
    NpcPtr FindTiredNpc() const;
    /// A random living, unlocked element that creatures may attack.
    std::shared_ptr<ElementMainEntity> FindTarget() const;

    BulletSystem& GetBulletSys() const { return *BulletSys; }
    NpcMatcher& GetMatcher() const { return *Matcher; }
    NpcTouchController& GetTouchController() const { return *_touchController; }
    NpcLayerInfo& GetInfo() const { return _info; }

    std::unique_ptr<BulletSystem> BulletSys;
    std::unique_ptr<NpcMatcher> Matcher;
    bool NpcStatesIsShow = false;

private:
    struct Listener;

    /// Switches off the touch areas of the creatures over the element the taps are left to, and
    /// back on those that have walked off it.
    void RefreshTapsLeft();

    NpcLayerInfo& _info;
    std::unique_ptr<NpcTouchController> _touchController;
    NpcList _npcList;
    NpcPtr _focusNpc;
    bool _pause = false;
    /// The layer's handlers on the event bus.
    std::unique_ptr<Listener> _listener;
    /// The creature rigs, held open while the world lives.
    std::shared_ptr<const void> _rigs;
    std::weak_ptr<ElementMainEntity> _tapsLeftTo;
    /// The creatures' touch areas switched off for it.
    std::vector<Ref<Collider2D>> _tapsYielded;
};

}  // namespace torv::world
