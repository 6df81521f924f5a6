/*
 * Holds orb effects back until their world is the current one. SetLootOrbSfx files an orb under
 * each effect kind of its record, together with a world name, and PlayAllOrbSfx later walks the
 * kinds and lets PlayOrbSfx play and remove what is due. Orbs are held weakly, so a waiting entry
 * does not keep one alive. The static calls do nothing until Create has made the instance.
 */
#include "world_overlays/loot_orb/loot_orb_sfx_play_controller.h"

#include "catalog/res_define.h"
#include "core/audio/sfx_manager.h"
#include "engine/scene/node.h"
#include "world/core/world_manager.h"
#include "world/orb/loot_orb_entity.h"
#include "world/query/world_helper.h"

namespace torv::world_overlays {

using world::LootOrbSfxEnum;

LootOrbSfxPlayController::LootOrbSfxPlayController() {
    // An empty value means there is nothing to play; entries of this kind wait until their orb is
    // gone.
    _sfxUriDic[LootOrbSfxEnum::None] = std::nullopt;
    _sfxUriDic[LootOrbSfxEnum::EffOrbBeam] = catalog::ResDefine::SfxWorld::EffOrbBeam.Uri();
    _sfxUriDic[LootOrbSfxEnum::EffectCommonLevelRewardParticle] =
        catalog::ResDefine::SfxCommon::EffectCommonLevelRewardParticle.Uri();
    // The event's reward particle, not its spin.
    _sfxUriDic[LootOrbSfxEnum::EffectEventRewardSpinParticle] =
        catalog::ResDefine::SfxActivity::EffectEventCommonRewardParticle.Uri();
}

void LootOrbSfxPlayController::Init() {
    _entitiesDic.clear();
    for (const LootOrbSfxEnum kind : {LootOrbSfxEnum::EffOrbBeam, LootOrbSfxEnum::EffectCommonLevelRewardParticle,
                                      LootOrbSfxEnum::EffectEventRewardSpinParticle})
        _entitiesDic[kind].reserve(20);
    // The bare index is there for its side effect: it creates the empty list.
    _entitiesDic[LootOrbSfxEnum::None];
}

void LootOrbSfxPlayController::Create() {
    if (_instance) return;
    _instance = std::make_unique<LootOrbSfxPlayController>();
    _instance->Init();
}

void LootOrbSfxPlayController::Shutdown() {
    if (_instance) _instance->_entitiesDic.clear();
    _instance.reset();
}

void LootOrbSfxPlayController::SetLootOrbSfx(const std::shared_ptr<LootOrbEntity>& orb, const std::string& worldName) {
    if (!_instance || !orb || !orb->GetInfo()) return;
    for (const LootOrbSfxEnum kind : orb->GetInfo()->SfxEnums)
        _instance->_entitiesDic[kind].emplace_back(orb, worldName);
}

void LootOrbSfxPlayController::PlayAllOrbSfx() {
    if (!_instance) return;
    // The kinds are copied out first, so no iterator into the map is held while effects play.
    std::vector<LootOrbSfxEnum> kinds;
    for (const auto& [kind, list] : _instance->_entitiesDic) kinds.push_back(kind);
    for (const LootOrbSfxEnum kind : kinds) _instance->PlayOrbSfx(kind);
}

void LootOrbSfxPlayController::PlayOrbSfx(LootOrbSfxEnum kind) {
    const auto found = _entitiesDic.find(kind);
    if (found == _entitiesDic.end()) return;
    const std::string here = world::WorldManager::GetCurrentWorldName();
    const auto uri = _sfxUriDic.find(kind);
    // Null when the kind has no table entry; it may also point to an empty optional. Both cases
    // are tested before use.
    const std::optional<core::AssetUri>* effect = uri == _sfxUriDic.end() ? nullptr : &uri->second;
    // The predicate also does the playing: true removes the entry, false keeps it for a later
    // call. It must not queue into this same list, which is being compacted meanwhile.
    std::erase_if(found->second, [&](const LootOrbSfxPlayInfo& info) {
        const std::shared_ptr<LootOrbEntity> orb = info.LootOrbEntity.lock();
        // Tested before the world name, so entries of dead orbs go whichever world they were meant
        // for.
        if (!orb || !orb->IsAlive() || orb->IsDead()) return true;
        if (!effect || !*effect || info.WorldName != here) return false;
        if (const Ref<Node> ball = orb->GetBall(); ball && world::WorldHelper::IsEffectPacked(**effect))
            core::SfxManager::PlayParticleSfx(ball, &**effect);
        // Reached even when no ball or no packed effect was found: the entry is used up without
        // playing.
        orb->GetInfo()->RemoveLootOrbSfx(kind);
        return true;
    });
}

}  // namespace torv::world_overlays
