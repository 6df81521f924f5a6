/*
 * Pays the social page gems in one call: mark, currency, report, event.
 */
#include "player/iap/face_book_data_handler.h"

#include "core/framework/events/event_manager.h"
#include "core/framework/events/progress_events.h"
#include "player/camp/home_manager.h"
#include "player/player_manager.h"
#include "save/records/record_enums.h"
#include "sdk/events/common_event.h"

namespace torv::player {

void FaceBookDataHandler::GetFaceBookReward() {
    HomeManager::ChangeIsGetFaceBookReward(true);
    int before = 0, after = 0;
    PlayerManager::AddCurrency(CurrencySourceType::Get_FaceBookReward, core::CurrencyType::Gem, kRewardGems, before,
                               after, true);
    // The gain is reported as the difference of the two balances from AddCurrency, so it is what
    // was really added.
    sdk::CommonEvent::PropResource::Get(0, sdk::EnumCode(CurrencySourceType::Get_FaceBookReward),
                                        sdk::EnumCode(core::CurrencyType::Gem), after - before, after);
    // Sent last, so that listeners find the mark and the gems in place.
    core::EventManager::Send(core::FaceBookStateChangeEvent());
}

}  // namespace torv::player
