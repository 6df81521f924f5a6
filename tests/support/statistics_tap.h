#pragma once
/// What the game hands the phone's statistics service, caught for a test.
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "engine/bridge/native_bridge.h"
#include "sdk/statistics/statistics_service.h"

namespace torv::test {

/// The properties (as JSON text) of every statistics event of one name sent while it lives; the
/// service answers nothing again once it is gone.
class StatisticsTap {
public:
    explicit StatisticsTap(std::string event) {
        NativeBridge::Register(std::string(sdk::kStatisticsClass), "track",
                               [this, event = std::move(event)](std::span<const BridgeValue> args) {
                                   if (args.size() == 2 && std::get<std::string>(args[0]) == event)
                                       sent.push_back(std::get<std::string>(args[1]));
                                   return BridgeValue{};
                               });
    }
    ~StatisticsTap() {
        NativeBridge::Register(std::string(sdk::kStatisticsClass), "track",
                               [](std::span<const BridgeValue>) { return BridgeValue{}; });
    }
    StatisticsTap(const StatisticsTap&) = delete;
    StatisticsTap& operator=(const StatisticsTap&) = delete;

    std::vector<std::string> sent;
};

}  // namespace torv::test
