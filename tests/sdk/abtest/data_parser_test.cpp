// Records filled from a "data" object: matching types, the integer conversions, members that may be
// missing, fields held back by a condition, and texts that cannot be read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "sdk/abtest/data_parser.h"

namespace torv::sdk {
namespace {

// A condition with a fixed answer, to open or hold back a field at will.
class Gate final : public CustomAbTestAttribute {
public:
    explicit Gate(bool allow) : _allow(allow) {}
    bool IsAllow() const override { return _allow; }

private:
    bool _allow;
};

// The starting values differ from what the tests expect after a successful fill, so a field that
// was not written can be told apart.
struct Sample {
    std::string name = "unset";
    std::int32_t count = -1;
    bool on = false;
    double rate = 0;
    std::int64_t big = 0;
    std::int32_t optional = 5;
    std::int32_t gated = 0;
    std::int32_t opened = 0;

    // The entries point at this object's own members, so the list must be built from the record
    // being filled and used only while that record lives. A third value of true in the braces
    // marks a member that may be missing; the conditions follow the pointer, and one refusal is
    // enough to hold the field back.
    std::vector<ABTestField> ABTestFields() {
        return {
            {{"name", "a text"}, &name},
            {{"count", "a count"}, &count},
            {{"on", "a switch"}, &on},
            {{"rate", "a share"}, &rate},
            {{"big", "a large count"}, &big},
            {{"optional", "may be missing", true}, &optional},
            {{"gated", "held back"}, &gated, {std::make_shared<Gate>(true), std::make_shared<Gate>(false)}},
            {{"opened", "let through"}, &opened, {std::make_shared<Gate>(true)}},
        };
    }
};

class DataParser : public ::testing::Test {
protected:
    void SetUp() override {
        // Only errors are collected. The listener captures the fixture, so TearDown must remove it
        // before the fixture is destroyed.
        _listener = Log::AddListener([this](LogLevel level, std::string_view line) {
            if (level == LogLevel::Error) errors.emplace_back(line);
        });
    }
    void TearDown() override { Log::RemoveListener(_listener); }
    Sample Parse(std::string_view json) {
        // Cleared for each parse, so the checks see the lines of the latest one alone.
        errors.clear();
        const DefaultDataParser parser;
        return static_cast<const IDataParser&>(parser).Parse<Sample>(json);
    }
    bool Logged(std::string_view text) const {
        for (const auto& e : errors)
            if (e.find(text) != std::string::npos) return true;
        return false;
    }

    std::vector<std::string> errors;
    int _listener = 0;
};

TEST_F(DataParser, MembersOfTheFieldsTypeAreTakenAndAnIntegerAlsoFillsASwitch) {
    const Sample s =
        Parse(R"({"data":{"name":"n","count":3,"on":2,"rate":0.5,"big":5000000000,"gated":9,"opened":4,"other":1}})");
    EXPECT_EQ(s.name, "n");
    EXPECT_EQ(s.count, 3);
    EXPECT_TRUE(s.on) << "a non-zero integer is true";
    EXPECT_DOUBLE_EQ(s.rate, 0.5);
    // 5000000000 is above 2147483647, the largest 32-bit value, so it fits this field and would
    // not fit count.
    EXPECT_EQ(s.big, 5000000000);
    EXPECT_EQ(s.optional, 5) << "a member that may be missing is passed over";
    EXPECT_EQ(s.gated, 0) << "one condition says no";
    EXPECT_EQ(s.opened, 4);
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_FALSE(Parse(R"({"data":{"on":0}})").on);
}

TEST_F(DataParser, AMemberOfAnotherTypeOrAMissingOneIsLeftOutAndLogged) {
    // A member is not converted to suit its field: the text "3" is no count, and the integer 1
    // does not fill a double. The one exception, integer to switch, does not extend to the text
    // "true".
    const Sample s = Parse(R"({"data":{"name":4,"count":"3","on":"true","rate":1,"big":1.5,"opened":1}})");
    EXPECT_EQ(s.name, "unset");
    EXPECT_EQ(s.count, -1);
    EXPECT_FALSE(s.on);
    EXPECT_DOUBLE_EQ(s.rate, 0);
    EXPECT_EQ(s.big, 0);
    EXPECT_TRUE(Logged("ABTestData.Parse Error. Cannot match type in property name = count(from string to int32)"));
    EXPECT_TRUE(Logged("ABTestData.Parse Error. Cannot match type in property name = rate(from integer to double)"));
    // The five are name, count, on, rate and big; "opened" matches its type and is filled.
    EXPECT_EQ(errors.size(), 5u) << "one line per field; the missing optional one and the held-back one say nothing";

    // A required member that is absent gets a different message from one of the wrong type. The
    // record itself is not needed here, only the log.
    Parse(R"({"data":{"name":"n"}})");
    EXPECT_TRUE(Logged("ABTestData.Parse Error. Cannot parse property name = count"));
    EXPECT_FALSE(Logged("property name = optional"));
    EXPECT_FALSE(Logged("property name = gated"));
}

// Unlike a wrong type, which costs one field, these failures end the whole parse. In the last case
// name is filled first, count then overflows 32 bits, and on is not reached although its value is
// fine.
TEST_F(DataParser, ATextThatCannotBeReadKeepsWhatWasFilledSoFar) {
    const struct {
        const char* json;
        const char* name;
    } cases[] = {
        {"not json", "unset"},
        {R"({"other":{}})", "unset"},
        {R"({"data":[1]})", "unset"},
        {R"({"data":{"name":"kept","count":5000000000,"on":true}})", "kept"},
    };
    for (const auto& c : cases) {
        const Sample s = Parse(c.json);
        EXPECT_EQ(s.name, c.name) << c.json;
        EXPECT_FALSE(s.on) << c.json << ": nothing is read after the failure";
        // One line for the whole text: the fields left unread after the failure are not reported
        // as missing.
        ASSERT_EQ(errors.size(), 1u) << c.json;
        EXPECT_NE(errors[0].find("ABTestData Parse Error: "), std::string::npos) << errors[0];
    }
}

}  // namespace
}  // namespace torv::sdk
