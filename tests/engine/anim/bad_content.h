#pragma once
/// Tables of authored text that a validator must refuse: the line it must name and a word of the
/// reason it must give.
#include <gtest/gtest.h>

#include <span>
#include <string_view>
#include <vector>

#include "engine/core/content_error.h"

namespace torv::test {

struct BadContent {
    std::string_view xml;
    int line;
    std::string_view reason;
};

template <class Check>
void ExpectRefused(std::span<const BadContent> cases, Check check) {
    for (const BadContent& c : cases) {
        const std::vector<ContentError> errors = check(c.xml);
        ASSERT_FALSE(errors.empty()) << c.xml;
        EXPECT_EQ(errors[0].line, c.line) << c.xml;
        EXPECT_NE(errors[0].reason.find(c.reason), std::string::npos) << errors[0].reason;
    }
}

}  // namespace torv::test
