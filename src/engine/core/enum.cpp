/*
 * Splits the source text of an enumerator list into names and values, numbering them as the
 * language does.
 */
#include "engine/core/enum.h"

#include <charconv>
#include <stdexcept>

namespace torv::detail {

namespace {
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\n' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\n' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}
}  // namespace

// The names are views into `list`, so its text must outlive the result; TORV_ENUM passes a string
// literal. "None, Loader = 0x10, Main" gives 0, 16 and 17.
std::vector<std::pair<std::string_view, long long>> ParseEnumList(std::string_view list) {
    std::vector<std::pair<std::string_view, long long>> out;
    long long next = 0;
    while (!list.empty()) {
        const auto comma = list.find(',');
        std::string_view item = Trim(list.substr(0, comma));
        list = comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 1);
        // A trailing comma leaves an empty item, which is dropped without using up a value.
        if (item.empty()) continue;
        long long value = next;
        if (const auto eq = item.find('='); eq != std::string_view::npos) {
            std::string_view number = Trim(item.substr(eq + 1));
            item = Trim(item.substr(0, eq));
            // Sign and prefix are taken off by hand because from_chars accepts no "0x": "-0x10"
            // becomes "10" in base 16, then -16.
            bool negative = !number.empty() && number.front() == '-';
            if (negative) number.remove_prefix(1);
            int base = 10;
            if (number.starts_with("0x") || number.starts_with("0X")) {
                number.remove_prefix(2);
                base = 16;
            }
            auto [p, ec] = std::from_chars(number.data(), number.data() + number.size(), value, base);
            if (ec != std::errc()) throw std::logic_error("enumeration values must be whole-number literals");
            if (negative) value = -value;
        }
        out.emplace_back(item, value);
        // An item without a value follows the one before it, also after a negative one: -5 is
        // followed by -4.
        next = value + 1;
    }
    return out;
}

}  // namespace torv::detail
