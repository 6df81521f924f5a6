// The packer's check of the template children that the code asks for.
#include "pack/required_children.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>
#include <string>

#include "engine/anim/source_file.h"
#include "engine/scene/template.h"

namespace torv::pack {
namespace {

/// Templates by id, parsed from texts or read from the checkout on first use.
class Templates {
public:
    void Add(const std::string& id, std::string_view xml) { Parse(id, xml); }
    /// "ui/x/Y" is content/ui/templates/x/Y.xml, "map/x/y" content/map/templates/x/y.xml.
    void ReadFromCheckout() { _fromCheckout = true; }

    // Templates added by a test win over files of the checkout. Without ReadFromCheckout an
    // unknown id gives null, which is how a test has a template that is not packed. The result
    // belongs to this object.
    const Template* Find(std::string_view id) {
        const std::string key(id);
        if (auto it = _parsed.find(key); it != _parsed.end()) return it->second.get();
        if (!_fromCheckout) return nullptr;
        // The id has to contain a slash. For "ui/shop/Shop" it is at 2, and the second part keeps
        // it: "content/ui" + "/templates" + "/shop/Shop" + ".xml".
        const auto slash = key.find('/');
        const std::string file = "content/" + key.substr(0, slash) + "/templates" + key.substr(slash) + ".xml";
        return Parse(key, test::ReadSourceFile(file));
    }

private:
    // A text with errors fails the test but does not end it. The result is stored under its id, so
    // a file is read once. The name passed on, id plus ".xml", is the file that later errors show.
    const Template* Parse(const std::string& id, std::string_view xml) {
        std::vector<ContentError> errors;
        auto parsed = Template::Parse(xml, id + ".xml", errors);
        EXPECT_TRUE(errors.empty()) << id << ": " << (errors.empty() ? "" : Describe(errors[0]));
        return (_parsed[id] = std::move(parsed)).get();
    }

    std::map<std::string, std::shared_ptr<const Template>> _parsed;
    bool _fromCheckout = false;
};

std::vector<std::string> Check(Templates& templates, std::span<const catalog::RequiredChildren> table) {
    std::vector<std::string> reasons;
    for (const ContentError& e :
         CheckRequiredChildren(table, [&templates](std::string_view id) { return templates.Find(id); }))
        reasons.push_back(Describe(e));
    return reasons;
}

TEST(RequiredChildren, PathsReachIntoWidgetsAndWhatTheWidgetsHoldAndAMissingOneIsNamed) {
    Templates templates;
    templates.Add("ui/kit/Button", R"(<Template><Node name="Button"><Node name="Label"/></Node></Template>)");
    templates.Add("ui/shop/Shop", R"(<Template>
<Node name="Shop">
  <Node name="Dialog">
    <Widget name="Buy" template="ui/kit/Button">
      <Into path="Label"><Node name="Price"/></Into>
    </Widget>
  </Node>
</Node></Template>)");
    // Paths start below the root node. "Dialog/Buy/Label/Price" goes from the Shop template into
    // the Button widget, to the Label that Button brings, and on to the Price that Into puts
    // there. A leading "./" changes nothing.
    constexpr std::array<std::string_view, 4> kPresent{"Dialog", "Dialog/Buy/Label", "Dialog/Buy/Label/Price",
                                                       "./Dialog/Buy"};
    // Price lies under Label and not directly under Buy, nothing is called Sell, and the root's
    // own name is not part of a path.
    constexpr std::array<std::string_view, 3> kAbsent{"Dialog/Buy/Price", "Dialog/Sell", "Shop/Dialog"};
    constexpr std::array<std::string_view, 1> kUnpacked{"Anything"};
    const std::array<catalog::RequiredChildren, 3> table{{
        {"ui/shop/Shop", kPresent},
        {"ui/shop/Shop", kAbsent},
        {"ui/shop/NotPacked", kUnpacked},
    }};
    const std::vector<std::string> reasons = Check(templates, table);
    // The entry for the template that cannot be found adds no reason, so only the absent paths are
    // counted.
    ASSERT_EQ(reasons.size(), kAbsent.size());
    for (std::size_t i = 0; i < kAbsent.size(); ++i)
        EXPECT_EQ(reasons[i], fmt::format("ui/shop/Shop.xml:2: template 'ui/shop/Shop' has no child \"{}\", which "
                                          "the code asks for; add it",
                                          kAbsent[i]));
}

TEST(RequiredChildren, TheGamesTemplatesHoldEveryChildTheCodeNames) {
    Templates templates;
    templates.ReadFromCheckout();
    // The check passes over templates it cannot find, so without this loop a wrong id would make
    // the next expectation succeed with nothing checked.
    for (const catalog::RequiredChildren& entry : catalog::RequiredTemplateChildren())
        ASSERT_TRUE(templates.Find(entry.templateId)) << entry.templateId;
    EXPECT_EQ(Check(templates, catalog::RequiredTemplateChildren()), std::vector<std::string>{});
}

}  // namespace
}  // namespace torv::pack
