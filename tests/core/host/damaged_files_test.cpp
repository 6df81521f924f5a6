#include "core/host/damaged_files.h"

#include <gtest/gtest.h>

#include "design_data/localisation/lang_config.h"
#include "engine/canvas/text.h"
#include "engine/scene/node.h"
#include "support/engine_test.h"

namespace torv::core {
namespace {

namespace fs = std::filesystem;

class DamagedFilesTest : public test::EngineTest {
protected:
    void TearDown() override {
        DamagedFilesNotice::Reset();
        EngineTest::TearDown();
    }

    static std::string Words(std::string_view path) {
        const Ref<Node> notice = Node::FindAnywhere("DamagedFilesNotice");
        if (!notice) return "<no notice>";
        Node* label = notice->TryFind(path);
        return label ? label->Get<Text>()->GetText() : "<none>";
    }
};

// The notice names the file from the folder that holds the bundles, and tells a packed file, which
// a new install mends, from the data folder's copy, which removing mends.
TEST_F(DamagedFilesTest, NamesTheFileAndWhatMendsIt) {
    const std::string language = design_data::LangConfig::GetCurrentLanguageCode();
    const auto packed = DamagedFilesNotice::WordsFor(language, false);
    const auto copied = DamagedFilesNotice::WordsFor(language, true);
    ASSERT_NE(packed.advice, copied.advice);
    const struct {
        fs::path file;
        std::string shown;
        const std::string* advice;
    } cases[] = {
        {"/opt/torv/bundles/npc/dragon_01.bundle", "bundles/npc/dragon_01.bundle", &packed.advice},
        {"/opt/torv/bundles/StreamingAssets.torv", "bundles/StreamingAssets.torv", &packed.advice},
        {"/home/mo/.torv/bundles/ui/loading.bundle", "bundles/ui/loading.bundle", &copied.advice},
        {"/home/mo/.torv/./bundles/ui/loading.bundle", "bundles/ui/loading.bundle", &copied.advice},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.string());
        DamagedFilesNotice::Show(c.file, "/home/mo/.torv/");
        EXPECT_TRUE(DamagedFilesNotice::IsShown());
        EXPECT_EQ(DamagedFilesNotice::GetFile(), c.file);
        EXPECT_EQ(Words("Panel/Title"), packed.title);
        EXPECT_EQ(Words("Panel/File"), c.shown);
        EXPECT_EQ(Words("Panel/Advice"), *c.advice);
        Node::FindAnywhere("DamagedFilesNotice")->DestroyImmediate();
        DamagedFilesNotice::Reset();
    }
}

// The first failure is what the player reads; later ones change nothing, and a failure with no
// one file to blame still says what happened and what to do.
TEST_F(DamagedFilesTest, TheFirstNoticeStays) {
    DamagedFilesNotice::Show({}, {});
    DamagedFilesNotice::Show("/opt/torv/bundles/art/element.bundle", {});
    EXPECT_EQ(DamagedFilesNotice::GetFile(), fs::path());
    EXPECT_EQ(Words("Panel/File"), "<none>");
    EXPECT_NE(Words("Panel/Body"), "<none>");
    EXPECT_NE(Words("Panel/Advice"), "<none>");
    test::RunFrame();
}

}  // namespace
}  // namespace torv::core
