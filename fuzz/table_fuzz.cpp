// Feeds damaged design tables to the table loader: either a whole table file of its own, walked
// block by block, or one block for a table chosen by the input, so that most inputs reach that
// table's row readers rather than stop at the file's block headers.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <span>
#include <vector>

#include "design_data/tables/config_loader.h"
#include "design_data/tables/config_manager.h"

using namespace torv::design_data;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool registered = [] {
        ConfigLoader::Init();
        return true;
    }();
    (void)registered;
    if (size < 3) return 0;
    if (data[0] & 1) {
        const auto& items = ConfigLoader::LoadItems();
        if (items.empty()) return 0;
        auto it = items.begin();
        std::advance(it, data[1] % items.size());
        ConfigLoader::CreateConfig(std::vector<std::uint8_t>(data + 3, data + size), it->second.ItemFile, data[2],
                                   it->second.Callback);
    } else {
        ConfigManager manager;
        (void)manager.LoadConfig(std::span<const std::uint8_t>(data + 1, size - 1));
    }
    return 0;
}
