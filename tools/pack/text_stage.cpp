/*
 * Reads the text files of each language folder into one sorted table per language, checks the
 * tables against the reference language and plans a single bundle from them. The checks run both
 * ways, for keys missing from a translation and for keys the reference lacks, and also compare
 * placeholders. The reference's keys are published in the context, where the checks of styles and
 * templates look them up, so this stage has to plan before those.
 */
#include "pack/text_stage.h"

#include <fmt/format.h>

namespace torv::pack {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kFolder = "texts";
constexpr int kRecipeVersion = 1;

struct TextLine {
    std::string value;
    fs::path file;
    int line;
};

using Table = std::map<std::string, TextLine, std::less<>>;

// Splits at the first '=', so "a=b=c" gives the key "a" and the value "b=c". Nothing is trimmed,
// and an empty value is allowed. Blank lines and comments are skipped but still counted, which
// keeps the line numbers in errors right.
void ReadArea(PackContext& context, const fs::path& file, Table& table) {
    const std::string text = ReadText(file);
    std::string_view rest = text;
    for (int line = 1; !rest.empty(); ++line) {
        const auto end = rest.find('\n');
        std::string_view l = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        // Files with Windows line ends would otherwise carry a '\r' at the end of each value.
        if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
        if (l.empty() || l.front() == '#') continue;
        const auto eq = l.find('=');
        if (eq == std::string_view::npos || eq == 0) {
            context.AddError(file, line, "a text line is key=value; add the key and '=' or start a comment with '#'");
            continue;
        }
        std::string key(l.substr(0, eq));
        // The table is shared by all files of a language, so a key repeated in another area is
        // caught too; the first definition stays.
        if (auto it = table.find(key); it != table.end()) {
            context.AddError(file, line,
                             fmt::format("key '{}' is already defined at {}:{}; remove one", key,
                                         context.Describe(it->second.file), it->second.line));
            continue;
        }
        table.emplace(std::move(key), TextLine{std::string(l.substr(eq + 1)), file, line});
    }
}

// Doubled braces print as one brace in fmt, so the set 0, 1 becomes "{0} {1}".
std::string Join(const std::set<int>& s) {
    std::string out;
    for (int n : s) out += (out.empty() ? "" : " ") + fmt::format("{{{}}}", n);
    return out.empty() ? "none" : out;
}

}  // namespace

// A number counts only when digits follow the brace directly and '}' or ':' follows them: "{}",
// "{x}" and an unclosed "{3" add nothing.
std::set<int> PlaceholdersOf(std::string_view text) {
    std::set<int> found;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '{') continue;
        if (i + 1 < text.size() && text[i + 1] == '{') {
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        int n = 0;
        while (j < text.size() && text[j] >= '0' && text[j] <= '9') n = n * 10 + (text[j++] - '0');
        if (j > i + 1 && j < text.size() && (text[j] == '}' || text[j] == ':')) found.insert(n);
    }
    return found;
}

void TextStage::Plan(PackContext& context, std::vector<PlannedBundle>& out) {
    const fs::path root = context.Content() / kFolder;
    // A folder gets its entry even when it holds no files, so an empty "fr" passes the check for
    // required languages and is then reported key by key.
    std::map<std::string, Table> languages;
    PlannedBundle bundle{std::string(kBundle), {}, fmt::format("texts {}", kRecipeVersion), {}, {}};
    std::error_code ec;
    if (fs::is_directory(root, ec))
        for (const auto& entry : fs::directory_iterator(root, ec))
            if (entry.is_directory()) languages[entry.path().filename().string()];
    for (auto& [code, table] : languages)
        for (const auto& file : ListFiles(root / code, {".txt"})) {
            ReadArea(context, file, table);
            bundle.inputs.push_back(file);
        }
    if (languages.empty()) return;  // no texts at all: nothing to pack
    for (std::string_view code : kRequired)
        if (!languages.count(std::string(code)))
            context.AddError(root / code, 0,
                             fmt::format("the language '{}' has no texts; add content/texts/{}/", code, code));

    const auto ref = languages.find(std::string(kReference));
    if (ref != languages.end()) {
        // Every language found is compared, not just the required ones. Placeholders are compared
        // as sets, so "{1} {0}" matches "{0} {1}".
        for (auto& [code, table] : languages) {
            if (code == kReference) continue;
            for (const auto& [key, en] : ref->second) {
                auto it = table.find(key);
                if (it == table.end()) {
                    const fs::path area = root / code / en.file.filename();
                    context.AddError(
                        en.file, en.line,
                        fmt::format("key '{}' has no text in '{}'; add it to {}", key, code, context.Describe(area)));
                } else if (PlaceholdersOf(en.value) != PlaceholdersOf(it->second.value)) {
                    context.AddError(
                        it->second.file, it->second.line,
                        fmt::format("key '{}' has the placeholders {} here but {} in '{}'; make them the same", key,
                                    Join(PlaceholdersOf(it->second.value)), Join(PlaceholdersOf(en.value)),
                                    kReference));
                }
            }
            for (const auto& [key, line] : table)
                if (!ref->second.count(key))
                    context.AddError(
                        line.file, line.line,
                        fmt::format("key '{}' has no text in '{}'; add it there or remove it", key, kReference));
        }
        for (const auto& [key, line] : ref->second) context.textKeys.insert(key);
    }

    // The move has to follow the checks, which still read the tables. Comments and blank lines are
    // gone by now, and keys are written in sorted order.
    bundle.build = [languages = std::move(languages)](PackContext&, BundleWriter& writer) {
        for (const auto& [code, table] : languages) {
            std::string text;
            for (const auto& [key, line] : table) text += key + "=" + line.value + "\n";
            writer.Add(LowerName(code), AssetKind::Text, text);
        }
    };
    out.push_back(std::move(bundle));
}

}  // namespace torv::pack
