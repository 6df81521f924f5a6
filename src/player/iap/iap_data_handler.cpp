#include "player/iap/iap_data_handler.h"

namespace torv::player {

// TODO(player): the store purchase and its price texts; until they land nothing is bought.
void IapDataHandler::BuyProduct(int) {}
std::string IapDataHandler::GetProductLocalPrice(int) { return {}; }
std::string IapDataHandler::GetProduceOriginLocalPrice(int) { return {}; }
bool IapDataHandler::IsAdRewardReady() { return false; }
void IapDataHandler::ClaimAdRewards() {}

}  // namespace torv::player
