/*
 * Checks which links the game agrees to open and how it hands them to the system viewer. A
 * recording launcher stands in for the real one, so each case can compare the verdict, the
 * launched arguments and the error text without opening anything.
 */
#include "engine/net/open_link.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <fstream>

namespace torv {
namespace {

TEST(Links, OnlyWebMailAndTheGamesOwnFilesOpenAndNeverThroughAShell) {
    // The process id keeps test runs going on at the same time out of each other's folders.
    const auto folder = std::filesystem::temp_directory_path() / fmt::format("torv-links-{}", ::getpid());
    std::filesystem::create_directories(folder / "logs");
    std::ofstream(folder / "logs" / "today.txt") << "x";
    Links::SetGameFolders({folder});
    std::vector<std::vector<std::string>> launched;
    Links::SetLauncher([&](const std::vector<std::string>& argv) {
        launched.push_back(argv);
        return true;
    });

    // File cases depend on the resolved path, not its spelling: logs/../../etc begins with the
    // game folder's path but ends up beside that folder, so it is refused. The absent file lies
    // inside the folder and is refused too.
    const struct {
        std::string link;
        bool opens;
    } cases[] = {
        {"https://torv.example/help?a=1&b=2", true},
        {"http://torv.example/", true},
        {"mailto:help@torv.example?subject=Hi", true},
        {(folder / "logs" / "today.txt").string(), true},
        {"file://" + (folder / "logs" / "today.txt").string(), true},
        {(folder / "logs" / ".." / ".." / "etc").string(), false},
        {(folder / "logs" / "absent.txt").string(), false},
        {"/etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://torv.example/", false},
        {"https://", false},
        {"https://torv.example/$(reboot)\n", false},
        {"https://torv.example/ --help", false},
        {"", false},
    };
    for (const auto& [link, opens] : cases) {
        launched.clear();
        std::string error;
        EXPECT_EQ(Links::Open(link, error), opens) << link << ": " << error;
        if (opens) {
            ASSERT_EQ(launched.size(), 1u);
            // The link stays whole as one argument, so the & in "?a=1&b=2" splits nothing.
            EXPECT_EQ(launched[0].size(), 2u) << "the viewer and the link, one argument";
            EXPECT_EQ(launched[0][0], "xdg-open");
        } else {
            EXPECT_TRUE(launched.empty()) << link;
            EXPECT_FALSE(error.empty()) << link;
        }
    }
    // The recorder holds a reference to the local launched list, so it must be replaced before
    // this function returns.
    Links::SetLauncher({});
    Links::SetGameFolders({});
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace torv
