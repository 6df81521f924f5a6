#pragma once
/// Sets the server's clock of a test to a UTC second, as the server's "date" header would.
#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>

#include "core/host/server_time_manager.h"

namespace torv::test {

inline void SetServerTime(std::int64_t t) {
    const auto tt = static_cast<std::time_t>(t);
    std::tm utc{};
    gmtime_r(&tt, &utc);
    char text[64];
    std::strftime(text, sizeof text, "%a, %d %b %Y %H:%M:%S GMT", &utc);
    ASSERT_TRUE(core::ServerTimeManager::TakeDateHeader(text)) << text;
}

}  // namespace torv::test
