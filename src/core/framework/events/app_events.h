#pragma once
/// Events of the application: focus, game states, start-up, sign-in, the server and its clock.
#include "core/framework/events/event_shapes.h"

namespace torv::core {

TORV_EVENT_0(EnterForegroundEvent)
TORV_EVENT_0(EnterBackgroundEvent)
TORV_EVENT_1(GameStateEnterEvent, GameStateType, Type)
TORV_EVENT_1(GameStateExitEvent, GameStateType, Type)
TORV_EVENT_2(LoaderEvent, int, Current, int, Max)
TORV_EVENT_0(LoadConfigFinishedEvent)
TORV_EVENT_1(BuidAnonymousLoginEvent, BuidAnonymousLoginResult, Result)
TORV_EVENT_0(ThirdAnonymousLoginEvent)
TORV_EVENT_2(UserLoginEvent, UserRef, User, bool, IsSuccess)
TORV_EVENT_0(ServerTimeRequestedEvent)
TORV_EVENT_0(BuidGenerateEvent)
TORV_EVENT_2(HttpRequestHttpErrorEvent, std::int64_t, HttpErrorCode, std::string, ResponseText)
TORV_EVENT_2(HttpServerErrorEvent, int, Code, std::string, Message)
TORV_EVENT_1(TickSecondEvent, std::int64_t, Seconds)
TORV_EVENT_0(GameDayChangedEvent)
TORV_EVENT_1(WatchAdsEvent, bool, Success)
TORV_EVENT_2(WatchFloatingAdEvent, bool, Success, int, ConfigId)
TORV_EVENT_1(AdRewardStateChangeEvent, bool, IsReady)

// The store of the purchase facility.
TORV_EVENT_1(IAPInitFinishEvent, bool, Success)
/// `Product` is the store's product id; `Reason` says why a purchase failed.
TORV_EVENT_5(IAPPurchasesEvent, std::string, Product, int, ChargeID, bool, Success, double, Price, std::string, Reason)
TORV_EVENT_5(IAPPurchasesDelayedEvent, std::string, Product, int, ChargeID, bool, Success, double, Price, std::string,
             Reason)
TORV_EVENT_0(IAPNewDayEvent)
TORV_EVENT_0(IAPMonthClaimEvent)
TORV_EVENT_0(IAPRefreshUIEvent)

}  // namespace torv::core
