// torv-catalog: writes the asset catalog's entry list from the named list and the content tree.
// The list is rewritten only when its text changes, so an unchanged content tree rebuilds nothing.
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "catalog/catalog_writer.h"

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as empty text rather than an error, so callers check that it
// exists first. Binary mode keeps the bytes as they are, which makes the comparison in
// WriteIfChanged exact.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// Writes through a temporary file, and not at all when the text is already there.
bool WriteIfChanged(const fs::path& file, const std::string& text) {
    std::error_code ec;
    if (fs::exists(file, ec) && ReadFile(file) == text) return false;
    // A failure here is not reported through ec; it surfaces below, when the temporary file cannot
    // be opened.
    fs::create_directories(file.parent_path(), ec);
    // The temporary file sits beside its target, "a.inc.tmp" for "a.inc", so the rename stays
    // within one folder.
    const fs::path temp = fs::path(file).concat(".tmp");
    {
        // The enclosing block closes the stream before the file is renamed.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out) throw std::runtime_error("cannot write " + temp.string());
    }
    fs::rename(temp, file);
    return true;
}

constexpr const char* kUsage = "usage: torv-catalog CONTENT_DIR NAMED_LIST OUT_ENTRIES OUT_REPORT\n";

}  // namespace

// Returns 2 for bad arguments or missing inputs, and 1 for errors in the list, the catalog or the
// writing.
int main(int argc, char** argv) {
    using namespace torv::catalog_tool;
    if (argc != 5) {
        std::cerr << kUsage;
        return 2;
    }
    const fs::path content = argv[1], namedList = argv[2], entries = argv[3], report = argv[4];
    std::error_code ec;
    if (!fs::is_directory(content, ec) || !fs::is_regular_file(namedList, ec)) {
        std::cerr << "torv-catalog: no content folder at " << content << " or no list at " << namedList << "\n";
        return 2;
    }
    std::vector<std::string> errors;
    const auto named = ReadNamedList(ReadFile(namedList), errors);
    // Runs before WriteCatalog adds its own errors, so only those from reading the list carry its
    // path.
    for (auto& e : errors) e = namedList.string() + ": " + e;
    const CatalogText catalog = WriteCatalog(named, ContentAssets(content), errors);
    // Both passes have run by now, so one run shows the errors of both, and neither output file is
    // touched.
    if (!errors.empty()) {
        for (const auto& e : errors) std::cerr << "torv-catalog: " << e << "\n";
        return 1;
    }
    std::ostringstream missing;
    // The named total includes built-in entries: with 10 named, 2 missing and 1 built in, this
    // says 2 of 10 and the section below adds 1 more.
    missing << catalog.missing.size() << " of the " << catalog.named
            << " entries that the code names have no asset in the content:\n";
    for (const Asset& a : catalog.missing) missing << a.folder << "\t" << a.name << "\n";
    if (!catalog.builtIn.empty()) {
        missing << catalog.builtIn.size() << " more are made by the code itself, as the content holds none:\n";
        for (const Asset& a : catalog.builtIn) missing << a.folder << "\t" << a.name << "\n";
    }
    try {
        WriteIfChanged(report, missing.str());
        // The entries come after the report, so a report that fails to write leaves them
        // unchanged. A change in the report alone prints nothing.
        if (WriteIfChanged(entries, catalog.entries))
            std::cout << "torv-catalog: " << catalog.folders << " folders; " << catalog.missing.size() << " of "
                      << catalog.named << " named entries not in the content (see " << report.string() << ")\n";
    } catch (const std::exception& e) {
        std::cerr << "torv-catalog: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
