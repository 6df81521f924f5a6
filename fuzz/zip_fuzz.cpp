// Feeds damaged zips to the extraction of the cloud save: the one-entry extract that a download
// uses and the whole-archive extract. An input is either a zip of its own or a cut and byte changes
// applied to a sound zip (with and without a password) made from the input's own bytes. After each
// run nothing may stand in the work folder but the zip, the extract folder and the one target file.
#include <unistd.h>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/util/zip_helper.h"

namespace {
namespace fs = std::filesystem;
using torv::core::ZipHelper;
using torv::core::ZipOutputStream;

const fs::path& WorkFolder() {
    static const fs::path folder = [] {
        fs::path p = fs::temp_directory_path() / ("torv-fuzz-zip-" + std::to_string(::getpid()));
        fs::create_directories(p);
        return p;
    }();
    return folder;
}

std::string MakeZip(const std::uint8_t* data, std::size_t size) {
    const char* bytes = reinterpret_cast<const char*>(data);
    if (size < 4 || !(data[0] & 1)) return std::string(bytes, size);
    const bool password = data[0] & 2;
    const std::size_t half = (size - 3) / 2;
    std::ostringstream out;
    {
        ZipOutputStream zip(out, password ? "secret" : "", data[0] >> 4);
        zip.AddBytes("arc.ld", std::string(bytes + 3, half), 1798588800);
        zip.AddBytes(data[0] & 4 ? "../outside" : "dir/inner.txt", std::string(bytes + 3 + half, half), 1798588800);
        zip.Finish();
    }
    std::string file = out.str();
    const std::size_t cut = (std::size_t{data[1]} << 8 | data[2]) % (file.size() + 1);
    file.resize(std::max<std::size_t>(cut, file.size() / 2));
    for (std::size_t i = 3 + 2 * half; i + 2 < size && !file.empty(); i += 3)
        file[(std::size_t{data[i]} << 8 | data[i + 1]) % file.size()] = static_cast<char>(data[i + 2]);
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path& work = WorkFolder();
    const fs::path zipPath = work / "in.zip";
    const fs::path target = work / "arc.ld";
    const fs::path folder = work / "out";
    {
        std::ofstream out(zipPath, std::ios::binary | std::ios::trunc);
        const std::string zip = MakeZip(data, size);
        out.write(zip.data(), static_cast<std::streamsize>(zip.size()));
    }
    const std::string password = size && (data[0] & 2) ? "secret" : "";
    std::string error;
    (void)ZipHelper::ExtractEntry(zipPath.string(), "arc.ld", password, target.string(), 1 << 20, error);
    try {
        ZipHelper::UnZipFile(zipPath.string(), folder.string(), password, true);
    } catch (const std::exception&) {
        // A damaged zip may be refused by an exception; what counts is that nothing escapes.
    }
    for (const auto& entry : fs::directory_iterator(work)) {
        const fs::path name = entry.path().filename();
        if (name != "in.zip" && name != "arc.ld" && name != "out") std::abort();
    }
    if (fs::exists(work.parent_path() / "outside")) std::abort();
    fs::remove_all(folder);
    fs::remove(target);
    return 0;
}
