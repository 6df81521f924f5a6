/*
 * Follows template XML from text to live nodes, and tests the checker that reports mistakes
 * without building anything. The fixture registers two component types, a style and two templates,
 * where the dialog nests the button as a widget. Instantiate turns mistakes into counted faults
 * and builds the rest, while Check collects parser and checker errors in one list with file, line
 * and reason. Templates are kept in static state, so the fixture clears them around each test.
 */
#include "engine/scene/template.h"

#include "engine/core/enum.h"
#include "engine/scene/component_type.h"
#include "engine/scene/field_values.h"
#include "support/engine_test.h"

namespace torv {
namespace {

using test::EngineTest;

// The names double as the text form: the XML writes Centre, and the error for a wrong name lists
// all three.
TORV_ENUM(Align, int, Left, Centre, Right)

/// A label that remembers what it held when it woke, to show that fields come before hooks.
struct TestLabel : Component {
    std::string textKey;
    Color32 color;
    Align align = Align::Left;
    int size = 0;
    // Starts with a text that no template uses, so a hook that never ran differs from one that ran
    // with an empty key. It is not among the described fields.
    std::string keyAtAwake = "<not awake>";
    void Awake() override { keyAtAwake = textKey; }
    static void Describe(ComponentFields<TestLabel>& f) {
        f.Field("textKey", &TestLabel::textKey).Field("color", &TestLabel::color).Field("align", &TestLabel::align);
        f.Field("size", &TestLabel::size);
    }
};

// Both references are written in XML as node paths, and label then picks the component on the node
// it names.
struct TestButton : Component {
    std::string sprite;
    Ref<Node> target;
    Ref<TestLabel> label;
    static void Describe(ComponentFields<TestButton>& f) {
        f.Field("sprite", &TestButton::sprite).Field("target", &TestButton::target).Field("label", &TestButton::label);
    }
};

// The size here competes with the 24 that ButtonText gives, which lets a test see which of the two
// wins.
constexpr std::string_view kButton = R"(<Template>
  <Node name="Button">
    <TestButton sprite="ui/button_green" label="Label"/>
    <Node name="Label"><TestLabel textKey="Common_Ok" useStyle="ButtonText" size="30"/></Node>
  </Node>
</Template>)";

// The TestButton inside the widget is added beside the kit's own, not merged with it. An Override
// with a component changes that component's fields; one without changes the node's own attributes,
// and the path with a single dot means the widget's root.
constexpr std::string_view kDialog = R"(<Template>
  <Node name="Dialog" position="0,40">
    <Node name="Title" scale="2"><TestLabel textKey="Shop_Title" align="Centre"/></Node>
    <Widget name="Ok" template="ui/kit/Button" position="10,-300">
      <TestButton target="Title"/>
      <Override path="Label" component="TestLabel" textKey="Shop_Buy" color="#ff7552"/>
      <Override path="." active="false"/>
    </Widget>
  </Node>
</Template>)";

class TemplateTest : public EngineTest {
protected:
    void SetUp() override {
        // The engine comes up first and goes down last, so the templates are cleared while it
        // still runs.
        EngineTest::SetUp();
        ComponentTypes::Register<TestLabel>("TestLabel");
        ComponentTypes::Register<TestButton>("TestButton");
        Templates::Clear();
        // Style values are plain text, like XML attributes, and the file and line travel with them
        // so that errors can name their source.
        Templates::AddStyle({"ButtonText", "TestLabel", {{"color", "#3a2350", 1}, {"size", "24", 1}}, "styles.xml", 1});
        Templates::Add("ui/kit/Button", Parse(kButton, "Button.xml"));
        Templates::Add("ui/Dialog", Parse(kDialog, "Dialog.xml"));
    }
    void TearDown() override {
        Templates::Clear();
        EngineTest::TearDown();
    }

    static std::shared_ptr<const Template> Parse(std::string_view xml, std::string file) {
        std::vector<ContentError> errors;
        auto t = Template::Parse(xml, std::move(file), errors);
        // The message is evaluated only when the check fails, so front is not called on an empty
        // list.
        EXPECT_TRUE(errors.empty()) << Describe(errors.front());
        return t;
    }

    /// Checks a template against a catalog that knows the kit, the style, one sprite and two keys.
    static std::vector<ContentError> Check(std::string_view xml) {
        std::vector<ContentError> errors;
        auto t = Template::Parse(xml, "Screen.xml", errors);
        // Without a template there is nothing to look up, so the parser's errors are the whole
        // answer.
        if (!t) return errors;
        TemplateCatalog catalog;
        // The raw pointer is good for as long as Templates holds the template, which covers this
        // call.
        catalog.findTemplate = [](std::string_view id) { return Templates::Find(id).get(); };
        catalog.findStyle = [](std::string_view name) { return Templates::FindStyle(name); };
        catalog.hasSprite = [](std::string_view s) { return s == "ui/button_green"; };
        catalog.hasTextKey = [](std::string_view k) {
            return k == "Common_Ok" || k == "Shop_Title" || k == "Shop_Buy";
        };
        // Appended after the parser's errors, so a test that expects one error also proves that
        // the other stage stayed silent.
        for (auto& e : CheckTemplate(*t, catalog)) errors.push_back(std::move(e));
        return errors;
    }
};

TEST_F(TemplateTest, InstanceResolvesReferencesAndAppliesWidgetOverridesAndStyles) {
    Ref<Node> parent = Node::Create("Canvas");
    Ref<Node> dialog = Templates::Instantiate("ui/Dialog", parent);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->GetParent(), parent);
    EXPECT_EQ(dialog->GetLocalPosition().y, 40);
    // A single number in the XML sets the scale.
    EXPECT_EQ(dialog->Find("Title")->GetLocalScale().x, 2);
    EXPECT_EQ(dialog->Find("Title")->Get<TestLabel>()->align, Align::Centre);

    Ref<Node> ok = dialog->Find("Ok");
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->GetLocalPosition().x, 10);
    EXPECT_FALSE(ok->IsActiveSelf()) << "an override of the widget's root";
    // Two buttons on the widget's root: the kit's own and the one added by the dialog.
    const auto& components = ok->Components();
    // The order matters for the casts below: the kit's component comes first, the dialog's second.
    // Get could not tell them apart, as both have the same type.
    ASSERT_EQ(components.size(), 2u);
    auto* own = dynamic_cast<TestButton*>(components[0].get());
    auto* added = dynamic_cast<TestButton*>(components[1].get());
    ASSERT_TRUE(own && added);
    EXPECT_EQ(own->sprite, "ui/button_green");
    EXPECT_EQ(own->label.Get(), ok->Find("Label")->TryGet<TestLabel>()) << "paths in the kit are the kit's";
    EXPECT_EQ(added->target, dialog->Find("Title")) << "paths in the dialog are the dialog's";

    // Three layers meet in this label. The key goes from Common_Ok to Shop_Buy by override, the
    // colour from the style's #3a2350 to the override's #ff7552, and the size stays at the kit's
    // 30 against the style's 24.
    const TestLabel& label = *ok->Find("Label")->Get<TestLabel>();
    EXPECT_EQ(label.textKey, "Shop_Buy") << "the override wins over the kit";
    EXPECT_EQ(label.color, (Color32{0xff, 0x75, 0x52, 0xff})) << "and over the style";
    EXPECT_EQ(label.size, 30) << "the component's own value wins over its style";
    EXPECT_EQ(Faults::Count(), 0);
}

TEST_F(TemplateTest, ComponentsWakeOnlyAfterEveryFieldIsSet) {
    Ref<Node> dialog = Templates::Instantiate("ui/Dialog");
    // Awake copied the key, so it would be empty here had the hook run before the fields were
    // filled.
    EXPECT_EQ(dialog->Find("Title")->Get<TestLabel>()->keyAtAwake, "Shop_Title");

    // The last argument leaves the root inactive. Its fields are set, but Awake waits for the
    // first activation.
    Ref<Node> parked = Templates::Instantiate("ui/Dialog", {}, false);
    EXPECT_FALSE(parked->IsActiveSelf());
    EXPECT_EQ(parked->Find("Title")->Get<TestLabel>()->keyAtAwake, "<not awake>");
}

TEST_F(TemplateTest, MistakesAtRunTimeAreFaultsAndTheRestIsMade) {
    // Parsing accepts this text, since names and values are judged later. Instantiating it makes
    // three faults: the unknown component, the size that is no number and the missing widget
    // template.
    Templates::Add("ui/Broken", Parse(R"(<Template><Node name="Root">
        <NoSuchComponent/>
        <TestLabel size="big"/>
        <Widget template="ui/kit/Gone"/>
        <Node name="Still Here"/>
      </Node></Template>)",
                                      "Broken.xml"));
    Ref<Node> root = Templates::Instantiate("ui/Broken");
    ASSERT_TRUE(root);
    EXPECT_TRUE(root->TryFind("Still Here"));
    EXPECT_EQ(Faults::Count(), 3);
    // An unknown id gives an empty handle and one more fault, not an exception.
    EXPECT_FALSE(Templates::Instantiate("ui/Nowhere"));
    EXPECT_EQ(Faults::Count(), 4);
}

TEST_F(TemplateTest, IntoPutsNodesInsideTheWidgetAndTheirPathsStayTheFiles) {
    // Badge is placed under the kit's Label, but its path to Icon still starts at the root of this
    // file. Icon's path goes the other way, through a kit node to the node put inside it.
    constexpr std::string_view kScreen = R"(<Template><Widget name="Screen" template="ui/kit/Button">
        <Into path="Label">
          <Node name="Badge"><TestButton target="Icon"/></Node>
        </Into>
        <Node name="Icon"><TestButton target="Label/Badge"/></Node>
      </Widget></Template>)";
    EXPECT_TRUE(Check(kScreen).empty());
    Templates::Add("ui/Screen", Parse(kScreen, "Screen.xml"));
    Ref<Node> screen = Templates::Instantiate("ui/Screen");
    Node* badge = screen->TryFind("Label/Badge");
    ASSERT_NE(badge, nullptr);
    // Badge must hang below Label only, not directly below the root as well.
    EXPECT_FALSE(screen->TryFind("Badge"));
    EXPECT_EQ(badge->Get<TestButton>()->target, screen->Find("Icon"));
    EXPECT_EQ(screen->Find("Icon")->Get<TestButton>()->target.Get(), badge) << "a path to a node put inside";
    EXPECT_EQ(Faults::Count(), 0);
}

TEST_F(TemplateTest, AWidgetThatHoldsItselfStops) {
    // Ids are looked up on instantiation, so the loop parses without complaint. Building it must
    // end with a single fault and still return a node.
    Templates::Add("ui/Loop", Parse(R"(<Template><Widget template="ui/Loop"/></Template>)", "Loop.xml"));
    EXPECT_TRUE(Templates::Instantiate("ui/Loop"));
    EXPECT_EQ(Faults::Count(), 1);
}

TEST_F(TemplateTest, CheckNamesLineAndReasonOfEachMistake) {
    const struct {
        const char* body;  // inside <Template><Node name="Root">, which starts on line 1
        int line;
        const char* reason;
    } cases[] = {
        {"\n<Imagee/>", 2, "unknown component 'Imagee'"},
        {"\n\n<TestLabel colour=\"#fff\"/>", 3, "has no field 'colour'"},
        {"\n<TestLabel align=\"Middle\"/>", 2, "expected one of Left, Centre, Right"},
        {"\n<TestLabel size=\"3.5\"/>", 2, "expected a whole number"},
        {"\n<TestButton target=\"Nowhere/Else\"/>", 2, "no node at 'Nowhere/Else'"},
        {"\n<TestButton sprite=\"ui/button_blu\"/>", 2, "no picture 'ui/button_blu'"},
        {"\n<TestLabel textKey=\"Shop_Titel\"/>", 2, "no text key 'Shop_Titel'"},
        {"\n<TestLabel useStyle=\"Missing\"/>", 2, "no style 'Missing'"},
        {"\n<TestButton useStyle=\"ButtonText\"/>", 2, "style 'ButtonText' is for TestLabel"},
        {"\n\n\n<Widget template=\"ui/kit/Gone\"/>", 4, "no template 'ui/kit/Gone'"},
        {"\n<Widget template=\"ui/kit/Button\">\n<Override path=\"Icon\" component=\"TestLabel\"/></Widget>", 3,
         "has no node 'Icon'"},
        {"\n<Widget template=\"ui/kit/Button\">\n<Override path=\"Label\" component=\"TestButton\"/></Widget>", 3,
         "has no TestButton"},
        {"\n<Widget template=\"ui/kit/Button\">\n<Into path=\"Icon\"><Node name=\"X\"/></Into></Widget>", 3,
         "has no node 'Icon' to hold 'X'"},
        {"\n<Into path=\"Label\"/>", 2, "Into belongs inside a Widget"},
        {"\n<Node name=\"A\" rotation=\"4\"/>", 2, "nodes have no attribute 'rotation'"},
        {"\n<TestLabel>\n<oops/></TestLabel>", 3, "cannot hold elements"},
        {"\n<TestLabel size=\"1\"\n", 3, "malformed XML"},
    };
    for (const auto& c : cases) {
        const std::string xml = std::string("<Template><Node name=\"Root\">") + c.body + "</Node></Template>";
        const auto errors = Check(xml);
        // Exactly one, so a mistake must not cause follow-up errors. It also stops the test before
        // errors[0] is read from an empty list.
        ASSERT_EQ(errors.size(), 1u) << c.body;
        EXPECT_EQ(errors[0].file, "Screen.xml");
        EXPECT_EQ(errors[0].line, c.line) << c.body;
        EXPECT_NE(errors[0].reason.find(c.reason), std::string::npos) << errors[0].reason;
    }
}

TEST_F(TemplateTest, CheckFollowsPathsIntoWidgetsAndPassesGoodTemplates) {
    EXPECT_TRUE(Check(kDialog).empty());
    // The target is named before its widget appears in the file and lies inside the kit's
    // template, so the checker cannot resolve paths while reading from top to bottom.
    EXPECT_TRUE(Check(R"(<Template><Node name="Root">
        <TestButton target="Ok/Label" label="."/>
        <Widget name="Ok" template="ui/kit/Button"/>
      </Node></Template>)")
                    .empty());
    // Up is no value of Align, so the style is wrong by itself, without any template that uses it.
    const auto styles = std::vector<TemplateStyle>{{"Bad", "TestLabel", {{"align", "Up", 7}}, "styles.xml", 7}};
    const auto errors = CheckStyles(styles, {});
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].file, "styles.xml");
    EXPECT_EQ(errors[0].line, 7);
}

TEST_F(TemplateTest, StyleSheetsRefuseRepeatsAndStrangers) {
    std::vector<ContentError> errors;
    const auto styles = ParseStyles(R"(<Styles>
  <Style name="A" component="TestLabel" size="3"/>
  <Style name="A" component="TestLabel"/>
  <Stile name="B"/>
</Styles>)",
                                    "styles.xml", errors);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].line, 3);
    EXPECT_EQ(errors[1].line, 4);
    ASSERT_FALSE(styles.empty());
    EXPECT_EQ(styles[0].values[0].name, "size");
}

}  // namespace
}  // namespace torv
