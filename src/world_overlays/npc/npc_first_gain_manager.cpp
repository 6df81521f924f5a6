/*
 * Opens the presentation screen for one creature id at a time. OnFindNewNpc either opens it at
 * once or queues the id, and each CheckNext call takes one id from the front, so the queue moves
 * on only when that is called.
 */
#include "world_overlays/npc/npc_first_gain_manager.h"

#include <algorithm>
#include <any>

#include "ui/core/screen_type.h"
#include "ui/core/ui_manager.h"

namespace torv::world_overlays {

void NpcFirstGainManager::Create() {
    if (!_instance) _instance = std::make_unique<NpcFirstGainManager>();
}

void NpcFirstGainManager::Shutdown() {
    _instance.reset();
}

bool NpcFirstGainManager::Show(int npcId) {
    // Nothing shows where the presentation screen is not registered.
    if (!ui::ScreenTypes::Find(kScreenName)) return false;
    // Wrapped as a plain int, the type the screen has to ask the std::any for.
    return static_cast<bool>(ui::UIManager::OpenUI(kScreenName, ui::UIParams{std::any(npcId)}));
}

void NpcFirstGainManager::OnFindNewNpc(int npcId) {
    const bool open = ui::ScreenTypes::Find(kScreenName) && ui::UIManager::FindUI(kScreenName);
    // Both tests matter: with ids still waiting, a new one goes behind them even if the screen is
    // closed.
    if (_npcIdQueue.empty() && !open) {
        Show(npcId);
        return;
    }
    if (std::find(_npcIdQueue.begin(), _npcIdQueue.end(), npcId) == _npcIdQueue.end()) _npcIdQueue.push_back(npcId);
}

void NpcFirstGainManager::CheckNext() {
    if (_npcIdQueue.empty()) return;
    const int next = _npcIdQueue.front();
    // Removed before the screen opens, so the id no longer counts as waiting while it is shown.
    _npcIdQueue.pop_front();
    Show(next);
}

}  // namespace torv::world_overlays
