/*
 * Sends the creature picked by FindAttackNpc against a double-tapped enemy; without an attacker or
 * the enemy, nothing happens.
 */
#include "world/npc/touch/npc_handlers.h"

#include "world/npc/entity/base_npc.h"
#include "world/npc/work/npc_helper.h"

namespace torv::world {

void NpcEnemyHandler::OnDoubleClick() {
    auto enemy = _master.lock();
    if (!enemy) return;
    if (auto attacker = NpcHelper::FindAttackNpc()) NpcHelper::HandleNpcAttack(attacker, enemy);
}

}  // namespace torv::world
