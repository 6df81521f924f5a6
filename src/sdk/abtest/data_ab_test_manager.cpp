/*
 * Lists the map files that test groups bring along, turns them into asset addresses for
 * preloading, and reads a single map's bytes on request. The list and the folder format serve
 * `GetPreLoadABCfg`, while `LoadMap` gets its address from `WorldHelper` and does not consult the
 * list.
 */
#include "sdk/abtest/data_ab_test_manager.h"

#include <exception>

#include "core/assets/asset_kinds.h"
#include "core/assets/asset_manager.h"
#include "engine/core/log.h"
#include "world/factory/world_factory.h"
#include "world/query/world_helper.h"

namespace torv::sdk {

const std::vector<ABTestConfigure::TestFiles>& ABTestConfigure::CfgTests() {
    static const std::vector<TestFiles> tests{
        {{"levelmaptest", "test1"},
         {"levelmaptest_test1_world_mission.ld", "levelmaptest_test1_common_level.ld", "levelmaptest_test1_lang.ld",
          "levelmaptest_test1_challenge_level.ld"}},
    };
    return tests;
}

std::string ABTestConfigure::FormatAssetUriPath(std::string_view testName, std::string_view groupName) {
    return "data_ab/" + std::string(testName) + "/" + std::string(groupName);
}

std::vector<core::AssetUri> ABTestConfigure::GetPreLoadABCfg() {
    std::vector<core::AssetUri> out;
    for (const auto& test : CfgTests())
        for (const auto& file : test.Files)
            out.emplace_back(FormatAssetUriPath(test.Test.TestName, test.Test.GroupName), file);
    return out;
}

std::vector<std::uint8_t> DataABTestManager::LoadMap(std::string_view testName, std::string_view groupName, int index) {
    const core::AssetUri uri = world::WorldHelper::GetABTestMapUri(testName, groupName, index);
    try {
        // Asking first lets a group without this file return empty with no error logged; the log
        // is kept for exceptions.
        if (!world::WorldFactory::HasAsset(uri.AssetPackName(), uri.AssetName())) return {};
        const auto handle = core::AssetManager::GetInstance().LoadAsset<core::TextAsset>(uri, false);
        if (!handle->IsLoaded()) return {};
        const auto asset = handle->CreateAssetInstance();
        if (!asset) return {};
        // The bytes are copied into a vector of the caller's own, so the result does not depend on
        // the handle or the asset instance, which both go out of scope here.
        return {asset->bytes.begin(), asset->bytes.end()};
    } catch (const std::exception& e) {
        Log::Error("The test map {} cannot be read: {}", uri.ToString(), e.what());
        return {};
    }
}

}  // namespace torv::sdk
