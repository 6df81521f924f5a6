#pragma once
/// The game server's envelope around every answer: {"status": {"message", "code"}, "data"}.
/// The data classes declare their readers in `server_messages.h`; the JSON itself stays in sources.
#include <optional>
#include <string>
#include <string_view>

namespace torv::save {

struct StatusData {
    std::string Message;
    int Code = 0;
};

/// The status codes the game acts on.
struct ErrorCode {
    /// The player signed in on another device.
    static constexpr int KickOff = 3000;
    static constexpr int AlreadyLoggedIn = 1011;
};

template <class T>
struct ResponseData {
    StatusData Status;
    /// Absent when the answer's "data" is null or missing.
    std::optional<T> Data;
};

/// The data of an answer that only its status matters for.
struct EmptyData {};

}  // namespace torv::save
