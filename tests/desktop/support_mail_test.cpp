// The desktop's mail composer: the support mail becomes a message file in the data folder, its
// attachment inside, and the game is told where it lies.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/util/mail_to_helper.h"
#include "desktop/phone_services.h"
#include "engine/bridge/native_bridge.h"
#include "engine/core/clock.h"
#include "engine/scene/ref.h"

namespace torv::desktop {
namespace {

namespace fs = std::filesystem;
using core::MailToHelper;

// Needs no engine frame loop: the fixture installs the phone services on a temporary folder and
// moves the clock by hand in Mail.
class SupportMailTest : public ::testing::Test {
protected:
    void SetUp() override {
        _dir = fs::temp_directory_path() / ("torv-mail-" + std::to_string(::getpid()));
        fs::remove_all(_dir);
        fs::create_directories(_dir);
        NativeBridge::Clear();
        PhoneServices::Install(_dir);
        // The listener notes both outcomes, saved and failed; the method name tells them apart.
        NativeBridge::Listen(std::string(MailToHelper::kMailReceiver), Object::Forever(),
                             [this](std::string_view method, std::string_view text) {
                                 answers.emplace_back(std::string(method), std::string(text));
                             });
    }
    void TearDown() override {
        NativeBridge::Clear();
        fs::remove_all(_dir);
    }
    // Sends one mail and waits for its outcome. The returned value is the direct result of the
    // call, while the message about the file lands in answers. The address has a line break in it,
    // which the header must not keep.
    BridgeValue Mail(std::string title, std::string attachment) {
        const BridgeValue args[] = {std::string("help@torv.test\r\nBcc: someone@else.test"), std::move(title),
                                    std::string("Hello\nthere"), std::move(attachment)};
        const BridgeValue value = NativeBridge::CallStatic(MailToHelper::kMailClass, MailToHelper::kMailMethod, args);
        Clock::BeginFrame(Clock::kFrameStep);  // the answer comes on a later frame
        NativeBridge::Update();
        return value;
    }
    // Reads in binary so that the line endings stay as written; the tests look for headers that
    // end in a carriage return and a line feed.
    static std::string Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    fs::path _dir;
    std::vector<std::pair<std::string, std::string>> answers;
};

TEST_F(SupportMailTest, TheMailIsAMessageFileWithItsAttachmentAndTheGameHearsWhere) {
    // The stream is a temporary, so it is closed and flushed at the end of this statement, before
    // the mail reads the file.
    std::ofstream(_dir / "arc.report", std::ios::binary) << "zip!";
    EXPECT_EQ(Mail("Torv support (Android)", (_dir / "arc.report").string()), BridgeValue{true});
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].first, MailToHelper::kMailSaved);
    // On success the text of the answer is the path of the written message.
    const fs::path file = answers[0].second;
    EXPECT_EQ(file.parent_path(), _dir / "mail");
    EXPECT_EQ(file.extension(), ".eml");
    const std::string mail = Read(file);
    EXPECT_NE(mail.find("To: help@torv.testBcc: someone@else.test\r\n"), std::string::npos)
        << "a line break in the address starts no header of its own";
    EXPECT_NE(mail.find("Subject: Torv support (Android)\r\n"), std::string::npos);
    // Mail programs that know this header open the message as a draft to be sent.
    EXPECT_NE(mail.find("X-Unsent: 1\r\n"), std::string::npos);
    // The 11 bytes of "Hello\nthere", line feed included, become 16 characters with one padding
    // sign.
    EXPECT_NE(mail.find("SGVsbG8KdGhlcmU="), std::string::npos) << "the body, in base64";
    EXPECT_NE(mail.find("filename=\"arc.report\""), std::string::npos);
    // The four bytes "zip!" become eight characters, two of them padding.
    EXPECT_NE(mail.find("emlwIQ=="), std::string::npos) << "the attachment's bytes, in base64";

    // A second mail in the same second gets a name of its own.
    Mail("Réglages", "");
    ASSERT_EQ(answers.size(), 2u);
    // Had the names been equal, the second mail would have replaced the first.
    EXPECT_NE(answers[1].second, answers[0].second);
    const std::string second = Read(answers[1].second);
    // Headers are limited to ASCII, so the accented title is written as an encoded word, marked as
    // UTF-8 in base64.
    EXPECT_NE(second.find("Subject: =?UTF-8?B?"), std::string::npos) << "a title beyond ASCII is encoded";
    EXPECT_EQ(second.find("Content-Disposition: attachment"), std::string::npos);
}

TEST_F(SupportMailTest, AnAttachmentThatCannotBeReadIsReportedNotDropped) {
    // The failure shows twice: at once as the returned false, and later as a message to the game.
    EXPECT_EQ(Mail("Torv support", (_dir / "missing.report").string()), BridgeValue{false});
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].first, MailToHelper::kMailFailed);
    // No half-made message may remain. The folder may be absent or empty; testing for its
    // existence first keeps is_empty from throwing on a missing path.
    EXPECT_FALSE(fs::exists(_dir / "mail") && !fs::is_empty(_dir / "mail"));
}

}  // namespace
}  // namespace torv::desktop
