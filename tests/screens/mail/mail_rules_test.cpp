// The mailbox's order, and the texts of a letter's remaining time.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "design_data/localisation/lang.h"
#include "design_data/localisation/lang_loader.h"
#include "engine/canvas/text.h"
#include "screens/mail/mail_ui.h"

namespace torv::screens {
namespace {

using design_data::Lang;
using live_events::MailItem;

// Each letter gets a fresh local id, so two letters with otherwise equal fields remain distinct.
MailItem Mail(std::int64_t sent, bool read, bool claimed, bool attachments, int minVersion = 0) {
    MailItem mail;
    mail.Id = core::MongoObjectId::CreateLocalId();
    mail.TimeStamp = sent;
    mail.ReadFlag = read;
    mail.AttachmentGetFlag = claimed;
    // This creates a gift list that is present but empty, which the order treats differently from
    // no list.
    if (attachments) mail.Attachment.emplace();
    mail.MinVersion = minVersion;
    return mail;
}

TEST(MailOrder, NewerGameThenUnreadThenUnclaimedThenNewest) {
    constexpr int kFarFuture = 99'000'000;
    std::vector<MailItem> mails{
        Mail(10, true, true, true),              // 0: finished
        Mail(50, true, false, true),             // 1: read, gifts waiting
        Mail(20, false, false, false),           // 2: unread, no gifts
        Mail(5, true, true, false, kFarFuture),  // 3: for a newer game
        Mail(40, false, false, false),           // 4: unread, newer than 2
        Mail(30, false, false, true),            // 5: unread with gifts
    };
    std::vector<std::size_t> order(mails.size());
    // Positions are sorted instead of letters, so the result can be compared directly with the
    // numbers in the table above.
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return MailItemComparer{}(mails[a], mails[b]); });
    // Letter 3 leads although it is read and the oldest. Letter 5 beats 4 despite being older, 30
    // against 40, because it has gifts; 4 and 2 differ by time alone. Letter 1 goes before 0
    // because its gifts are unclaimed.
    EXPECT_EQ(order, (std::vector<std::size_t>{3, 5, 4, 2, 1, 0}));
}

// Letters of one second show the one that arrived last first; their ids, which the server draws at
// random, do not decide it.
TEST(MailOrder, LettersOfOneSecondShowTheLastArrivedFirst) {
    std::vector<MailItem> arrived;
    for (const char* id : {"ff0000000000000000000001", "000000000000000000000002", "7f0000000000000000000003",
                           "100000000000000000000004"}) {
        // The ids neither rise nor fall in order of arrival, so sorting by id in either direction
        // would fail the test.
        MailItem mail = Mail(100, false, false, true);
        mail.Id = core::MongoObjectId::CreateFromStringId(id);
        arrived.push_back(mail);
    }
    arrived.push_back(Mail(99, false, false, true));                   // older: last whatever its place
    // Placed in the middle so that its place at the end comes from its state and not from its
    // arrival. It becomes arrived[2], which the expected list uses because its id is made at run
    // time.
    arrived.insert(arrived.begin() + 2, Mail(100, true, true, true));  // finished: after the unread
    std::vector<MailItem> shown = arrived;
    SortMailsForDisplay(shown);
    std::vector<std::string> ids;
    for (const auto& mail : shown) ids.push_back(mail.Id.ToString());
    EXPECT_EQ(ids, (std::vector<std::string>{"100000000000000000000004", "7f0000000000000000000003",
                                             "000000000000000000000002", "ff0000000000000000000001",
                                             shown[4].Id.ToString(), arrived[2].Id.ToString()}));
    // The list above compares shown[4] with itself, so this line is what proves that the older
    // letter is there.
    EXPECT_EQ(shown[4].TimeStamp, 99);
}

TEST(MailOrder, AnEmptyGiftListCountsAsGifts) {
    // Both letters are read and unclaimed, so the keys differ by the 1 that a present list adds,
    // even an empty one.
    EXPECT_EQ(MailItemComparer::Key(Mail(0, true, false, true)), 11);
    EXPECT_EQ(MailItemComparer::Key(Mail(0, true, false, false)), 10);
}

class MailTexts : public ::testing::Test {
protected:
    void SetUp() override {
        Lang::LoadLanguage();
        // The day words are left out on purpose, so the first test sees the built-in English ones.
        // The loader exists once LoadLanguage has run.
        ASSERT_TRUE(Lang::Loader()->OnTextLoad("System_Mail_ExpiryDate=[{0}]\nSystem_Mail_Date={0}/{1}/{2}\n"));
    }
    void TearDown() override {
        // The lookup is cleared before the language goes, so no text can ask a table that has been
        // destroyed.
        Text::SetKeyLookup({});
        Lang::Destroy();
    }
};

TEST_F(MailTexts, RemainingTimeInDaysOrAClock) {
    constexpr std::int64_t kHour = 3600, kDay = 86400;
    // From one day up the hours are dropped: 86400 + 18000 seconds read as 1 day. Below that it is
    // a clock, with hours left out when there are none, so 2710 seconds give 45:10. Time already
    // past reads as zero.
    const struct {
        std::int64_t seconds;
        const char* text;
    } cases[] = {
        {kDay + 5 * kHour, "[1 day]"},   {2 * kDay + 3 * kHour, "[2 days]"}, {5 * kHour + 7 * 60 + 9, "[05:07:09]"},
        {kHour + 30 * 60, "[01:30:00]"}, {45 * 60 + 10, "[45:10]"},          {-20, "[00:00]"},
    };
    for (const auto& c : cases) EXPECT_EQ(MailExpiresText(c.seconds), c.text) << c.seconds;
}

TEST_F(MailTexts, DaysReadInTheTablesLanguageWhenItHasTheWords) {
    ASSERT_TRUE(
        Lang::Loader()->OnTextLoad("System_Mail_ExpiryDate=[{0}]\nSystem_Mail_OneDay=1 jour\n"
                                   "System_Mail_Days={0} jours\n"));
    // One day has its own text and larger counts fill {0}: 86460 seconds round down to one day,
    // and exactly 259200 make three.
    EXPECT_EQ(MailExpiresText(86400 + 60), "[1 jour]");
    EXPECT_EQ(MailExpiresText(3 * 86400), "[3 jours]");
    EXPECT_EQ(MailExpiresText(3600), "[01:00:00]");
}

TEST_F(MailTexts, SendDateIsTheUtcDay) {
    // The first second of the day is used, so a local time zone west of UTC would show the 28th
    // instead.
    EXPECT_EQ(MailDateText(1798502400), "12/29/2026");  // 2026-12-29 00:00 UTC
}

}  // namespace
}  // namespace torv::screens
