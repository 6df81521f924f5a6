// Feeds the game server's answers to every reader of them: the envelope and data of each endpoint,
// and the mail list. An input is either a body of its own or a change spliced into a sound answer,
// so that most inputs reach the readers of the data rather than stop at the first brace.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "live_events/models/mail_model.h"
#include "save/net/server_messages.h"

namespace {
using namespace torv::save;

constexpr std::string_view kAnswers[] = {
    R"({"status":{"code":0,"message":""},"data":{"event_id":"a1","config_id":3,"start_time":"2026-12-30 00:00:00","end_time":"2027-01-02 00:00:00","min_version":"1.0.0"}})",
    R"({"status":{"code":0},"data":{"id":"s2","start_time":"2026-12-01T00:00:00Z","end_time":"2027-01-01T00:00:00Z"}})",
    R"({"status":{"code":0},"data":{"id":"n1","jump_button_visible":true,"close_button_visible":false,"url":"x","content_type":1}})",
    R"({"status":{"code":0},"data":{"timestamp":1798588800}})",
    R"({"status":{"code":0},"data":{"user":{"user_id":"u1"},"is_new":true,"is_passive":false}})",
    R"({"status":{"code":3000,"message":"elsewhere"},"data":null})",
    R"({"status":{"code":0},"data":{"url":"http://127.0.0.1/x","fields":{"a":"b"},"cdn_url":"c","user_data":{"game_data":"g","game_data_version":"1.2.3","game_time":5,"gem_count":1,"coin_count":2,"wood_count":3,"star_count":4,"sprite_count":5,"latest_version":"1","version_range":"1-2","ext":{}}}})",
    R"({"status":{"code":0},"data":[{"id":"0123456789abcdef01234567","sender":"team","type":"GROUP","min_version":"1.0","i18n_title":{"en":"A"},"i18n_content":{"en":"B"},"active_time":1,"start_time":2,"end_time":3,"common_items":[{"item_id":19100,"count":5}]}]})",
};

std::string MakeText(const std::uint8_t* data, std::size_t size) {
    if (size < 3 || !(data[0] & 1)) return std::string(reinterpret_cast<const char*>(data), size);
    // A sound answer, cut at one place and with the rest of the input spliced in there.
    const std::string_view base = kAnswers[data[1] % std::size(kAnswers)];
    const std::size_t at = data[2] % (base.size() + 1);
    std::string text(base.substr(0, at));
    text.append(reinterpret_cast<const char*>(data + 3), size - 3);
    if (data[0] & 2) text.append(base.substr(at));
    return text;
}

template <typename T>
void Read(std::string_view text) {
    ResponseData<T> out;
    (void)ParseJson(text, out);
    if constexpr (std::is_base_of_v<ScheduleTimes, T>)
        if (out.Data) (void)(out.Data->StartTime() + out.Data->EndTime());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = MakeText(data, size);
    Read<EventData>(text);
    Read<BattlePassData>(text);
    Read<AnnouncementResponseData>(text);
    Read<ServerTimeData>(text);
    Read<LoginResponseData>(text);
    Read<UserDataGet>(text);
    Read<UploadData>(text);
    Read<EmptyData>(text);
    std::vector<torv::live_events::MailModel::NetMail> mails;
    (void)torv::live_events::MailModel::ParseMailResponse(text, mails);
    return 0;
}
