#include "catalog/catalog_writer.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <tuple>

#include "catalog/catalog_names.h"

namespace torv::catalog_tool {

namespace fs = std::filesystem;

namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<fs::path> FilesUnder(const fs::path& root, std::string_view extension) {
    std::vector<fs::path> files;
    std::error_code ec;
    if (!fs::is_directory(root, ec)) return files;
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == extension) files.push_back(it->path());
    std::sort(files.begin(), files.end());
    return files;
}

/// The bundle the packer gives a file under a root: the prefix and the file's folder below it.
std::string FolderOf(std::string_view prefix, const fs::path& root, const fs::path& file) {
    const std::string below = file.parent_path().lexically_relative(root).generic_string();
    return Lower(below.empty() || below == "." ? std::string(prefix) : std::string(prefix) + "/" + below);
}

/// Content roots whose XML files are assets named after the file, as the packer packs them.
struct XmlRoot {
    std::string_view folder;
    std::string_view prefix;
    std::string_view skip;  ///< a sub-folder that holds no assets of its own
};
constexpr XmlRoot kXmlRoots[] = {
    {"ui/templates", "ui", ""},    {"map/templates", "map", ""}, {"npc", "npc", ""},
    {"effects", "sfx", "presets"}, {"behaviour", "ai", ""},
};

/// Text looks named "new<N>font_..." are the colour materials of the font folders "font/font_new_<N>".
const std::regex kFontStyle(R"re(<style\s+name="(new(\d+)font_[^"]*)")re");

constexpr std::string_view kNpcRoot = "npc/";
constexpr std::string_view kNpcClass = "Npc";

bool IsNpcFolder(std::string_view folder) {
    return folder.starts_with(kNpcRoot);
}

std::string ClassOf(std::string_view folder) {
    return IsNpcFolder(folder) ? std::string(kNpcClass) : catalog::ClassNameFor(folder);
}

bool IsIdentifier(std::string_view name) {
    if (name.empty() || std::isdigit(static_cast<unsigned char>(name.front()))) return false;
    return std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isalnum(c) || c == '_'; });
}

/// Names go into C++ string literals as they are.
bool IsPlainText(std::string_view name) {
    return std::none_of(name.begin(), name.end(),
                        [](unsigned char c) { return c == '"' || c == '\\' || c < 0x20 || c == 0x7f; });
}

std::string LineError(int number, std::string_view message) {
    return "line " + std::to_string(number) + ": " + std::string(message);
}

constexpr std::string_view kBuiltInMark = "(built in)";

/// Takes a trailing "(built in)", and the spaces before it, off a line of the named list.
bool TakeBuiltInMark(std::string& line) {
    if (!line.ends_with(kBuiltInMark)) return false;
    line.resize(line.size() - kBuiltInMark.size());
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return true;
}

std::string Key(std::string_view folder, std::string_view name) {
    return Lower(folder) + '\n' + Lower(name);
}

}  // namespace

std::vector<Asset> ContentAssets(const fs::path& content) {
    std::vector<Asset> assets;
    for (const XmlRoot& root : kXmlRoots) {
        const fs::path base = content / root.folder;
        for (const fs::path& file : FilesUnder(base, ".xml")) {
            if (!root.skip.empty() && file.lexically_relative(base).begin()->string() == root.skip) continue;
            assets.push_back({FolderOf(root.prefix, base, file), file.stem().string()});
        }
    }
    for (const fs::path& file : FilesUnder(content / "sound", ".sounds"))
        if (file.parent_path() == content / "sound") assets.push_back({"bank", file.stem().string() + ".bank"});
    if (!FilesUnder(content / "tables", ".xml").empty()) assets.push_back({"data/data", "config"});
    std::error_code ec;
    if (fs::is_directory(content / "texts", ec)) {
        std::vector<std::string> languages;
        for (const auto& entry : fs::directory_iterator(content / "texts", ec))
            if (entry.is_directory()) languages.push_back(Lower(entry.path().filename().string()));
        std::sort(languages.begin(), languages.end());
        for (auto& code : languages) assets.push_back({"data/i18n", std::move(code)});
    }
    for (const fs::path& file : FilesUnder(content / "maps", ".map"))
        assets.push_back({"data/map", Lower(file.stem().string()) + ".ld"});
    const std::string styles = ReadText(content / "ui" / "text_styles.xml");
    for (std::sregex_iterator it(styles.begin(), styles.end(), kFontStyle), end; it != end; ++it)
        assets.push_back({"font/font_new_" + (*it)[2].str(), (*it)[1].str()});
    return assets;
}

std::vector<NamedFolder> ReadNamedList(const std::string& text, std::vector<std::string>& errors) {
    std::vector<NamedFolder> folders;
    std::istringstream in(text);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line.front() == '#') continue;
        if (line.front() == '[') {
            if (line.back() != ']' || line.size() < 3) {
                errors.push_back(LineError(number, "a folder is written [path]"));
                continue;
            }
            folders.push_back({line.substr(1, line.size() - 2), {}});
            continue;
        }
        if (folders.empty()) {
            errors.push_back(LineError(number, "an entry before the first [folder]"));
            continue;
        }
        std::string name = line;
        const bool builtIn = TakeBuiltInMark(name);
        if (name.empty()) {
            errors.push_back(LineError(number, "\"(built in)\" follows the name it marks"));
            continue;
        }
        if (name.front() == '"') {
            if (name.size() < 2 || name.back() != '"') {
                errors.push_back(LineError(number, "a quoted name needs its closing quote"));
                continue;
            }
            name = name.substr(1, name.size() - 2);
        }
        folders.back().names.push_back({std::move(name), builtIn});
    }
    return folders;
}

CatalogText WriteCatalog(const std::vector<NamedFolder>& named, const std::vector<Asset>& content,
                         std::vector<std::string>& errors) {
    struct Entry {
        std::string field, folder, name;
        bool inContent;
    };
    struct Class {
        std::string name, bundle;
        std::vector<Entry> entries;
        std::map<std::string, std::string> fields;  // field -> the asset that took it
    };
    std::vector<Class> classes;
    std::map<std::string, std::size_t> byName;
    std::map<std::string, std::string> classFolder;  // class -> the folder that took the name
    std::set<std::string> held;
    for (const Asset& asset : content) held.insert(Key(asset.folder, asset.name));

    auto classFor = [&](const std::string& folder) -> Class* {
        const std::string name = ClassOf(folder);
        if (auto it = byName.find(name); it != byName.end()) {
            if (!IsNpcFolder(folder) && Lower(classes[it->second].bundle) != Lower(folder)) {
                errors.push_back("the folders \"" + classes[it->second].bundle + "\" and \"" + folder +
                                 "\" both make the class " + name + "; rename one of them");
                return nullptr;
            }
            return &classes[it->second];
        }
        byName.emplace(name, classes.size());
        classes.push_back({name, folder, {}, {}});
        return &classes.back();
    };
    std::set<std::string> taken;
    CatalogText out;
    auto add = [&](Class& cls, const std::string& folder, const std::string& name, bool inContent) {
        const std::string field = catalog::FieldNameFor(name);
        const std::string where = folder + "/" + name;
        // "Bundle" is the folder's own constant, and no member may carry its class's name.
        if (!IsIdentifier(field) || !IsPlainText(name) || !IsPlainText(folder) || field == "Bundle" ||
            field == cls.name) {
            errors.push_back("\"" + where + "\" makes no field name; use letters, digits, spaces, \"_\", \"-\", \".\"");
            return;
        }
        if (auto [it, fresh] = cls.fields.emplace(field, where); !fresh) {
            errors.push_back("\"" + it->second + "\" and \"" + where + "\" both make the field " + cls.name + "." +
                             field + "; rename one of them");
            return;
        }
        taken.insert(Key(folder, name));
        cls.entries.push_back({field, folder, name, inContent});
    };

    for (const NamedFolder& folder : named) {
        Class* cls = classFor(folder.folder);
        if (!cls) continue;
        for (const NamedEntry& entry : folder.names) {
            const bool inContent = held.count(Key(folder.folder, entry.name)) > 0;
            add(*cls, folder.folder, entry.name, inContent);
            ++out.named;
            if (!inContent) (entry.builtIn ? out.builtIn : out.missing).push_back({folder.folder, entry.name});
        }
    }
    // The content's other assets, folder by folder in name order.
    std::vector<Asset> extra;
    for (const Asset& asset : content)
        if (!taken.count(Key(asset.folder, asset.name))) extra.push_back(asset);
    std::sort(extra.begin(), extra.end(),
              [](const Asset& a, const Asset& b) { return std::tie(a.folder, a.name) < std::tie(b.folder, b.name); });
    for (const Asset& asset : extra) {
        if (taken.count(Key(asset.folder, asset.name))) continue;  // two files packed under one name
        if (Class* cls = classFor(asset.folder)) add(*cls, asset.folder, asset.name, true);
    }

    std::ostringstream text;
    text << "// Written from the content by the catalog tool at build time; do not edit.\n";
    for (const Class& cls : classes) {
        text << "TORV_FOLDER(" << cls.name << ", \"" << cls.bundle << "\")\n";
        for (const Entry& e : cls.entries)
            text << "    TORV_ENTRY(" << e.field << ", \"" << e.folder << "\", \"" << e.name << "\", "
                 << (e.inContent ? "true" : "false") << ")\n";
        text << "TORV_FOLDER_END()\n";
    }
    out.entries = text.str();
    out.folders = static_cast<int>(classes.size());
    return out;
}

}  // namespace torv::catalog_tool
