/*
 * Turns asset names and folder paths into identifiers by cutting them at separators and appending
 * each piece to one output string. Both public functions go through AppendSplit, which hands the
 * pieces to AppendPart, so capitals and leading digits are treated alike in field and class names.
 */
#include "catalog/catalog_names.h"

#include <cctype>
#include <vector>

namespace torv::catalog {

namespace {

/// One part of a name, as the catalog writes it in a name.
void AppendPart(std::string& out, std::string_view part) {
    // Doubled, leading or trailing separators yield empty parts, and front() on one would be
    // undefined.
    if (part.empty()) return;
    if (std::isdigit(static_cast<unsigned char>(part.front()))) {
        out += 'U';
        out += part;
        return;
    }
    out += static_cast<char>(std::toupper(static_cast<unsigned char>(part.front())));
    out += part.substr(1);
}

void AppendSplit(std::string& out, std::string_view text, std::string_view separators) {
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = text.find_first_of(separators, start);
        const size_t stop = end == std::string_view::npos ? text.size() : end;
        AppendPart(out, text.substr(start, stop - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
}

constexpr std::string_view kSkeletonRoot = "spine";
constexpr std::string_view kSkeletonPrefix = "Skel";

}  // namespace

// Spaces go before the split, so they start no new part: "big tree_2" becomes "bigtree_2", then
// "BigtreeU2".
std::string FieldNameFor(std::string_view assetName) {
    std::string compact;
    for (char c : assetName)
        if (c != ' ') compact += c;
    std::string out;
    AppendSplit(out, compact, "_-.");
    return out;
}

std::string ClassNameFor(std::string_view folder) {
    std::vector<std::string_view> segments;
    size_t start = 0;
    while (true) {
        const size_t end = folder.find('/', start);
        segments.push_back(folder.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    std::string out;
    // The root alone is an ordinary name: "spine" gives "Spine", while "spine/hero" gives
    // "SkelHero".
    if (segments.size() > 1 && segments.front() == kSkeletonRoot) {
        out = kSkeletonPrefix;
        segments.erase(segments.begin());
    }
    // Drops one repeat only: "spine/hero/hero" gives "SkelHero", but "a/a/a" gives "AA".
    if (segments.size() >= 2 && segments.back() == segments[segments.size() - 2]) segments.pop_back();
    for (std::string_view segment : segments) AppendSplit(out, segment, "_");
    return out;
}

}  // namespace torv::catalog
