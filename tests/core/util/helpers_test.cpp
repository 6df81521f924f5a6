/*
 * Checks the small helpers for text, paths, time, geometry, delayed calls, member lookup and the
 * native bridge, mostly by tables of input and expected result. The tables put the edge cases next
 * to the plain ones, and a failure prints the input of its row. Most cases need no engine; the
 * handler ones run on the engine fixture because posted calls wait for frames. Bridge functions
 * are registered by the case that needs them and cleared again, since the bridge is shared.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/util/enum_extension.h"
#include "core/util/handler.h"
#include "core/util/mail_to_helper.h"
#include "core/util/math_helper.h"
#include "core/util/path_helper.h"
#include "core/util/reflect_helper.h"
#include "core/util/string_extension.h"
#include "core/util/time_helper.h"
#include "engine/bridge/native_bridge.h"
#include "engine/core/random.h"
#include "support/engine_test.h"

namespace torv::core {
namespace {

// The values are 3, 12500 and 0.5 for places 0, 1 and 2. A format after the colon pads, groups or
// rounds, a width after the comma aligns right or, if negative, left, and doubled braces give
// plain ones. One bad placeholder leaves the whole text as it was: in the last row even the valid
// {0:d4} is not filled in.
TEST(StringExtension, FillsPlaceholdersAndLeavesBrokenOnesAlone) {
    const struct {
        std::string_view text;
        std::string expected;
    } cases[] = {
        {"{0} of {1}", "3 of 12500"},
        {"day {0:d4}", "day 0003"},
        {"{1:n0} coins", "12,500 coins"},
        {"{2:f1}%", "0.5%"},
        {"{{0}} is {0}", "{0} is 3"},
        {"[{0,3}|{0,-3}]", "[  3|3  ]"},
        {"{3} missing", "{3} missing"},  // no such value
        {"{0 broken", "{0 broken"},      // malformed
        {"{0:d4} of text {3}", "{0:d4} of text {3}"},
    };
    for (const auto& c : cases) EXPECT_EQ(StringExtension::Format(c.text, 3, 12500, 0.5), c.expected) << c.text;
    EXPECT_EQ(StringExtension::Format("{0}"), "{0}") << "no values: unchanged";
    EXPECT_EQ(StringExtension::Format("{0:d2}", "text"), "text") << "a text ignores number formats";
}

TEST(StringExtension, CutsCompareAndReplace) {
    // A length beyond the text returns all of it and a negative one returns nothing, so callers
    // need not clamp.
    EXPECT_EQ(StringExtension::Cut("abc", 5), "abc");
    EXPECT_EQ(StringExtension::CutLast("abc", 2), "bc");
    EXPECT_EQ(StringExtension::Cut("abc", -1), "");
    EXPECT_EQ(StringExtension::CutLast("abc", -1), "");
    // In UTF-8 each é takes two bytes, so cutting by bytes would leave half a letter. Reversing
    // has to keep the bytes of a character together for the same reason.
    EXPECT_EQ(StringExtension::Cut("été", 2), "ét") << "whole characters";
    EXPECT_EQ(StringExtension::Reverse("aé中"), "中éa");
    EXPECT_EQ(StringExtension::ReplaceIgnoreCase("Cat cat CAT", "cat", "dog"), "Cat dog dog");
    EXPECT_EQ(StringExtension::ReplaceIgnoreCase("aAbB", 'a', 'x'), "xxbB");
    EXPECT_TRUE(StringExtension::EqualsIgnoreCase("ShopUI", "shopui"));
    EXPECT_TRUE(StringExtension::StartsWithIgnoreCase("Map_0000", "map_"));
    EXPECT_TRUE(StringExtension::EndsWithIgnoreCase("arc.LD", ".ld"));
    EXPECT_EQ(StringExtension::UppercaseFirst("merge"), "Merge");
    EXPECT_EQ(StringExtension::LowercaseFirst("Merge"), "merge");
    EXPECT_TRUE(StringExtension::HasChinese("dragon 龙"));
    // Katakana is Japanese but not Chinese, so being outside ASCII is not enough to count.
    EXPECT_FALSE(StringExtension::HasChinese("dragon ドラゴン"));
    const std::string_view targets[] = {"ab", "c"};
    // Every occurrence of each target goes: without "ab" the text is "cd", and without "c" it is
    // "d". An empty target could match anywhere, so it is refused with an exception.
    EXPECT_EQ(StringExtension::RemoveString("abcabd", targets), "d");
    const std::string_view empty[] = {""};
    EXPECT_THROW(StringExtension::RemoveString("abc", empty), std::invalid_argument);
}

// Reading a number never throws: what does not read as a whole gives the fallback. Spaces around
// it and a sign are accepted, while trailing letters, an empty text and a value too large for an
// int are not.
TEST(StringExtension, ReadsNumbersDatesAndLists) {
    const struct {
        std::string_view text;
        int value;
    } ints[] = {{" 42 ", 42}, {"-7", -7}, {"+8", 8}, {"12a", -1}, {"", -1}, {"99999999999", -1}};
    for (const auto& c : ints) EXPECT_EQ(StringExtension::ToInt(c.text, -1), c.value) << c.text;
    EXPECT_FLOAT_EQ(StringExtension::ToFloat("1,234.5"), 1234.5f);
    EXPECT_FLOAT_EQ(StringExtension::ToFloat("-2e3"), -2000.0f);
    EXPECT_FLOAT_EQ(StringExtension::ToFloat("x", 3), 3.0f);

    using namespace std::chrono;
    // The text has to match the pattern exactly, including leading zeros, and name a day that
    // exists, which 30 February does not.
    EXPECT_TRUE(StringExtension::IsDateTime("2027-01-04 12:30:00", "yyyy-MM-dd HH:mm:ss"));
    EXPECT_FALSE(StringExtension::IsDateTime("2027-1-4 12:30:00", "yyyy-MM-dd HH:mm:ss"));
    EXPECT_FALSE(StringExtension::IsDateTime("2027-02-30", "yyyy-MM-dd"));
    EXPECT_EQ(StringExtension::ToDateTime("2027-01-04T12:30:00Z"),
              DateTime(sys_days(year{2027} / 1 / 4)) + hours(12) + minutes(30));
    // A text that is no date gives the lowest date-time as its mark of failure, so callers compare
    // with that value.
    EXPECT_EQ(StringExtension::ToDateTime("soon"), StringExtension::kMinDateTime);

    std::vector<int> ids;
    // The empty piece between the two semicolons is dropped by the option before it is read as a
    // number.
    for (int id : StringExtension::SplitTo<int>("101;102;;103", ";", SplitOptions::RemoveEmptyEntries))
        ids.push_back(id);
    EXPECT_EQ(ids, (std::vector<int>{101, 102, 103}));
    // Pieces are converted one at a time while iterating. Creating the range and reading the 1
    // both succeed, and only the step to "x" throws.
    auto broken = StringExtension::SplitTo<int>("1|x", "|");
    auto it = broken.begin();
    EXPECT_EQ(*it, 1);
    EXPECT_THROW(*++it, std::invalid_argument) << "a piece that does not read fails when it is read";
}

// Backslashes become slashes, and a path whose last part has no dot is taken for a folder and gets
// a closing slash. The dot in "v1.2/maps" belongs to an earlier part and so does not make it a
// file. The decision rests on the text alone; nothing is looked up on disk.
TEST(PathHelper, UnifiesPathsAndTakesThemApart) {
    const struct {
        std::string_view path;
        std::string unified;
    } cases[] = {
        {"a\\b\\c", "a/b/c/"},     {"data/map.ld", "data/map.ld"}, {"v1.2/maps", "v1.2/maps/"},
        {"save/arc", "save/arc/"}, {"folder/", "folder/"},
    };
    for (const auto& c : cases) EXPECT_EQ(PathHelper::UnifyPath(c.path), c.unified) << c.path;
    EXPECT_EQ(PathHelper::GetDirectoryAndFileName("data/map/map00001.ld"), "data/map/map00001");
    EXPECT_EQ(PathHelper::GetDirectory("data\\map\\map00001.ld"), "data/map/");
    EXPECT_EQ(PathHelper::GetFileNameWithExt("data/map/map00001.ld"), "map00001.ld");
    EXPECT_EQ(PathHelper::GetFileNameWithoutExt("data/map/map00001.ld"), "map00001");
    // Only the last dot counts, so ".ld" is taken as part of the name here.
    EXPECT_EQ(PathHelper::GetFileExt("data/arc.ld.last"), ".last");
    EXPECT_EQ(PathHelper::GetFileExt("data/arc"), "");
    EXPECT_TRUE(PathHelper::PathIsFile("arc.ld"));
    EXPECT_FALSE(PathHelper::PathIsFile("v1.2/maps"));
}

TEST(PathHelper, ADownloadedAssetIsPreferredOverTheShippedOne) {
    namespace fs = std::filesystem;
    // The process number keeps runs at the same time apart, and the folder is removed first in
    // case an earlier run left one behind.
    const fs::path root = fs::temp_directory_path() / ("torv-path-" + std::to_string(::getpid()));
    fs::remove_all(root);
    ASSERT_TRUE(PathHelper::CreateDirectory((root / "persistent/bundles").string()));
    // Stands in for the platform's call that names the storage folder. The path is captured by
    // value, so the function does not depend on this case's locals.
    NativeBridge::Register(
        std::string(PathHelper::kStorageClass), std::string(PathHelper::kStorageMethod),
        [root](std::span<const BridgeValue>) { return BridgeValue((root / "persistent").string()); });
    PathHelper::SetStreamingAssetsFolder((root / "shipped").string());
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before it is looked for.
    std::ofstream(root / "persistent/bundles/ui.bundle") << "new";
    EXPECT_EQ(PathHelper::GetAssetFullPath("bundles/ui.bundle"), (root / "persistent/bundles/ui.bundle").string());
    // Nothing was downloaded under this name, so the shipped path is given. That folder was never
    // created, which shows that the path is returned without a check that the file exists.
    EXPECT_EQ(PathHelper::GetAssetFullPath("bundles/map.bundle"), (root / "shipped").string() + "/bundles/map.bundle");
    std::ofstream(root / "persistent/.hidden.txt") << "x";
    // The list goes down into subfolders and gives unified full paths. The name that starts with a
    // dot is skipped, so one file is left.
    const auto files = PathHelper::GetFileList((root / "persistent").string());
    ASSERT_TRUE(files);
    EXPECT_EQ(*files,
              std::vector<std::string>{PathHelper::UnifyPath((root / "persistent/bundles/ui.bundle").string())});
    // With the bridge function gone the storage path can no longer be had, and asking for it
    // throws instead of returning an earlier answer.
    NativeBridge::Clear();
    EXPECT_THROW(PathHelper::GetPersistentDataPath(), std::runtime_error);
    fs::remove_all(root);
}

// Eight o'clock is 8 * 3600 = 28800 seconds into the day. A time exactly on the hour gets the next
// day's turn, 28800 + 86400 = 115200, so the result lies after the given time and a timer set to
// it does not fire at once.
TEST(TimeHelper, TheDayTurnsAtEightUtc) {
    const struct {
        std::int64_t t;
        int hour;
        std::int64_t next;
    } cases[] = {{0, 8, 28800}, {28800, 8, 115200}, {28799, 0, 0}, {86400 + 30000, 8, 2 * 86400 + 28800}};
    for (const auto& c : cases) EXPECT_EQ(TimeHelper::GetNextUtcNTimeStamp(c.t, c.hour), c.next) << c.t;
}

// A tie goes to the even side, so 12.5 falls to 12 while 13.5 rises to 14; other values go to the
// nearest.
TEST(TimeHelper, HalvesRoundToTheEvenNeighbour) {
    const struct {
        double value;
        std::int64_t rounded;
    } cases[] = {{12.5, 12}, {13.5, 14}, {12.4, 12}, {12.6, 13}, {-0.5, 0}};
    for (const auto& c : cases) EXPECT_EQ(TimeHelper::RoundHalfEven(c.value), c.rounded) << c.value;
    Clock::Reset(1'800'000'012.0, 0);
    // Moves the clock to half a second past 12, a tie, so the stamp stays on the even 12.
    Clock::BeginFrame(0.5);
    EXPECT_EQ(TimeHelper::CurrentTimeStamp(), 1'800'000'012);
    EXPECT_EQ(TimeHelper::DateTimeToTimeStamp(TimeHelper::TimeStampToDateTime(1'800'000'000)), 1'800'000'000);
}

TEST(MathHelper, AnglesOverlapsAndRandomPoints) {
    // The z of 5 changes nothing; only x and y count. To the left gives 270 and not -90, whereas
    // GetEngineAngle for a step to the right gives -90, so the two must not be mixed.
    EXPECT_FLOAT_EQ(MathHelper::GetAngle(glm::vec3(1, 0, 5)), 90.0f);
    EXPECT_FLOAT_EQ(MathHelper::GetAngle(glm::vec3(-1, 0, 0)), 270.0f);
    EXPECT_FLOAT_EQ(MathHelper::GetEngineAngle(glm::vec3(0, 0, 0), glm::vec3(1, 0, 0)), -90.0f);
    // In radians, unlike the angles above: three quarters of a turn.
    EXPECT_NEAR(MathHelper::CalcYaw(glm::vec3(-1, 0, 0)), 3 * 3.14159265f / 2, 1e-5f);
    EXPECT_TRUE(MathHelper::Intersect(Rect{{0, 0}, {1, 1}}, Rect{{1, 0}, {1, 1}})) << "a shared edge overlaps";
    EXPECT_FALSE(MathHelper::Intersect(Rect{{0, 0}, {1, 1}}, Rect{{1.01f, 0}, {1, 1}}));
    EXPECT_TRUE(MathHelper::Ge(1, 1));
    EXPECT_FALSE(MathHelper::Lt(1, 1));
    // A fixed seed makes the 200 points the same on each run, so a failure can be repeated. The
    // argument is the inner radius: the points lie between it and the unit circle, with a small
    // margin for rounding.
    Random::Seed(7);
    for (int i = 0; i < 200; ++i) {
        const float length = glm::length(MathHelper::RandCircle(0.5f));
        EXPECT_GE(length, 0.5f - 1e-5f);
        EXPECT_LE(length, 1.0f + 1e-5f);
    }
}

class HandlerTest : public test::EngineTest {};

// Nothing runs inside Post, not even with a delay of zero; both wait for the next frame and keep
// their order. Cancel then affects only the delayed call made last, so "first" still runs at 1 s.
// Eight seconds of frames pass the 5 s mark too, so "second" would have shown.
TEST_F(HandlerTest, PostsRunLaterAndOnlyTheLatestDelayIsCancelled) {
    Handler handler;
    std::vector<std::string> ran;
    handler.Post([&] { ran.push_back("post"); });
    handler.PostDelay([&] { ran.push_back("zero"); }, 0);
    EXPECT_TRUE(ran.empty());
    test::RunFrame();
    EXPECT_EQ(ran, (std::vector<std::string>{"post", "zero"}));

    ran.clear();
    handler.PostDelay([&] { ran.push_back("first"); }, 1);
    handler.PostDelay([&] { ran.push_back("second"); }, 5);
    handler.Cancel();
    for (int i = 0; i < 8; ++i) test::RunFrame(1.0);
    EXPECT_EQ(ran, std::vector<std::string>{"first"});
}

TEST_F(HandlerTest, PendingPostsGoWithTheirHandler) {
    bool ran = false;
    {
        // The inner scope ends the handler while both calls are pending. The flag is declared
        // outside it because the callbacks refer to it and it is read afterwards.
        Handler handler;
        handler.PostDelay([&] { ran = true; }, 1);
        handler.Post([&] { ran = true; });
    }
    for (int i = 0; i < 3; ++i) test::RunFrame(1.0);
    EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace torv::core

namespace torv::core {
namespace {

// Has one static field, one instance field and one method, so that each kind of lookup has
// something to find and something to leave out.
struct Sample {
    static inline int Limit = 40;
    int count = 3;
    int Twice() const { return count * 2; }
};

// C++ cannot look members up by name, so each is registered with a function that reaches it.
// Objects pass as untyped pointers and results as std::any, so the caller must name the exact
// type, here int. An unknown member gives an empty result or none, but an unknown class throws.
TEST(ReflectHelper, FindsRegisteredMembersByName) {
    ReflectHelper::Register("Sample")
        .StaticField("Limit", [] { return std::any(Sample::Limit); })
        .Field("count", [](const void* s) { return std::any(static_cast<const Sample*>(s)->count); })
        .Method("Twice", [](void* s, std::span<const std::any>) { return std::any(static_cast<Sample*>(s)->Twice()); });
    EXPECT_EQ(std::any_cast<int>(ReflectHelper::GetStaticMember("Sample", "Limit")), 40);
    EXPECT_FALSE(ReflectHelper::GetStaticMember("Sample", "Missing").has_value());
    EXPECT_FALSE(ReflectHelper::GetStaticMember("Sample", "count").has_value()) << "an instance field is not static";
    EXPECT_THROW(ReflectHelper::GetStaticMember("Nobody", "Limit"), std::invalid_argument);
    Sample sample;
    const MemberInfo* count = ReflectHelper::GetNonStaticFieldInfo("Sample", "count");
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(std::any_cast<int>(count->get(&sample)), 3);
    // One entry only: the static Limit is not among the instance fields.
    EXPECT_EQ(ReflectHelper::GetNonStaticFieldInfos("Sample").size(), 1u);
    const MemberInfo* twice = ReflectHelper::GetNonStaticMethodInfo("Sample", "Twice");
    ASSERT_NE(twice, nullptr);
    EXPECT_EQ(std::any_cast<int>(twice->invoke(&sample, {})), 6);
}

// Gives the three names to the macro, which makes them countable at run time; a plain enum has no
// such count.
TORV_ENUM(Sides, int, Left, Right, Top)

TEST(EnumExtension, CountsNamedValues) {
    EXPECT_EQ(EnumExtension::Count<Sides>(), 3);
}

// A space becomes %20 and not the plus sign of form encoding, so a real plus has to be written as
// %2b. The é is escaped byte by byte as UTF-8, which gives two codes, and the hex digits are lower
// case.
TEST(MailToHelper, EscapesAsAFormWithSpacesSpelledOut) {
    EXPECT_EQ(MailToHelper::MyEscapeURL("fid: 12 +é"), "fid%3a%2012%20%2b%c3%a9");
    std::vector<std::string> sent;
    NativeBridge::Register(std::string(MailToHelper::kMailClass), std::string(MailToHelper::kMailMethod),
                           [&](std::span<const BridgeValue> args) {
                               // Expects each argument to be a text; std::get throws if one is of
                               // another type. The order is address, subject, body, attachment.
                               for (const auto& a : args) sent.push_back(std::get<std::string>(a));
                               return BridgeValue(true);
                           });
    MailToHelper::MailToAndroid("help@example.org", "Feedback", "body", "arc.report");
    EXPECT_EQ(sent, (std::vector<std::string>{"help@example.org", "Feedback", "body", "arc.report"}));
    // The registered function refers to the local list, so it has to be removed before the list
    // goes out of scope.
    NativeBridge::Clear();
}

}  // namespace
}  // namespace torv::core
