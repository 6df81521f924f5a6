#pragma once
/// The game's face of the A/B client: it starts the client with the game's settings at start-up,
/// fetches the next configuration, and reads the game's remote switches (the survey's and the
/// reminders' texts). The first value read of each key stays for the rest of the run.
#include <optional>
#include <string>
#include <string_view>

namespace torv::sdk {

/// The experiment keys the game reads.
struct ABTestConst {
    static constexpr std::string_view IS_OPEN = "isOpen";
    static constexpr std::string_view NOTIF_TEXT = "Notif_text";
    static constexpr std::string_view NOTIFNOTE = "NotifNote";
    static constexpr std::string_view ASQVERSION_ISOPEN = "ASQVersion_isOpen";
    static constexpr std::string_view ASQVERSION_MIN = "ASQVersion_Min";
    static constexpr std::string_view ASQVersion_Time = "ASQVersion_Time";
    static constexpr std::string_view ASQVERSION_DAY0 = "ASQVersion_day0";
    static constexpr std::string_view ASQVERSION_DAY1 = "ASQVersion_day1";
    static constexpr std::string_view ASQVERSION_DAY2 = "ASQVersion_day2";
    static constexpr std::string_view ASQVERSION_DAY3 = "ASQVersion_day3";
    static constexpr std::string_view ASQVERSION_DAY4 = "ASQVersion_day4";
    static constexpr std::string_view ASQVERSION_DAY5 = "ASQVersion_day5";
    static constexpr std::string_view ASQVERSION_DAY6 = "ASQVersion_day6";
    /// The questionnaire links of game days 1 to 7.
    static constexpr std::string_view ASQVERSION_DAYS[] = {ASQVERSION_DAY0, ASQVERSION_DAY1, ASQVERSION_DAY2,
                                                           ASQVERSION_DAY3, ASQVERSION_DAY4, ASQVERSION_DAY5,
                                                           ASQVERSION_DAY6};
    static constexpr std::string_view ASQDISCOVER_ISOPEN = "ASQDiscover_isOpen";
    static constexpr std::string_view ASQPAYMENT = "ASQPayment";
    static constexpr std::string_view ASQDISCOVER_USERENTERVERSION_MIN = "ASQDiscover_UserEnterVersion_Min";
    static constexpr std::string_view ASQDISCOVER_USERENTERVERSION_MAX = "ASQDiscover_UserEnterVersion_Max";
    static constexpr std::string_view ASQDISCOVER_USERENTERDATE_MIN = "ASQDiscover_UserEnterDate_Min";
    static constexpr std::string_view ASQDISCOVER_USERENTERDATE_MAX = "ASQDiscover_UserEnterDate_Max";
    static constexpr std::string_view ASQDISCOVER_TIME = "ASQDiscover_Time";
    static constexpr std::string_view ASQDISCOVER_LINK = "ASQDiscover_Link";
    static constexpr std::string_view ASQDISCOVER_LINK1 = "ASQDiscover_Link1";
};

class GameABTest {
public:
    static constexpr std::string_view ConfigDebug = "Config/android_abtest_config_debug";
    static constexpr std::string_view ConfigRelease = "Config/android_abtest_config_release";

    struct ASQPaymentType {
        static constexpr std::string_view PAID = "paid";
        static constexpr std::string_view FREE = "free";
        static constexpr std::string_view ALL = "all";
        static constexpr std::string_view PAY = "pay";
    };

    static void Init(bool debug);
    /// The group id in decimal, as `Init` kept it.
    static std::string GetGroupId() { return _groupId; }
    static std::string GetId() { return _groupId; }
    static std::string GetTag();
    static int GetPlayerId();

    static bool GetABTest_IsOpen();
    static std::optional<std::string> GetABTest_NotifyNote();
    static bool GetASQVersion_isOpen();
    static std::optional<std::string> GetASQVersion_Min();
    static std::optional<std::string> GetASQVersion_Time();
    /// The link of game day 1 to 7; empty, without a read, for any other day.
    static std::string GetASQVersionDayLink(int day);
    static bool GetASQDiscover_isOpen();
    static std::optional<std::string> GetASQDiscover_Payment();
    static std::optional<std::string> GetASQDiscover_UserEnterVersion_Min();
    static std::optional<std::string> GetASQDiscover_UserEnterVersion_Max();
    static std::optional<std::string> GetASQDiscover_UserEnterDate_Min();
    static std::optional<std::string> GetASQDiscover_UserEnterDate_Max();
    static std::optional<std::string> GetASQDiscover_Time();
    static std::optional<std::string> GetASQDiscover_Link();
    static std::optional<std::string> GetASQDiscover_Link1();
    /// The text ids of a reminder group's title and body; -1 each without one.
    static void GetLocalNotifyText(std::string_view groupName, int& title, int& body);

    /// A switch or a text; a key read as the other kind is a programming error.
    static bool GetBool(std::string_view key);
    static std::optional<std::string> GetText(std::string_view key);

    /// Back to a new process: for tests.
    static void ResetForTests();

private:
    static inline std::string _groupId;
};

}  // namespace torv::sdk
