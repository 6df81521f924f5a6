#pragma once
/// Templates: node trees written in XML, instanced under a parent. A screen is a template.
///
///   <Template>
///     <Node name="ShopUI">
///       <Image sprite="ui/panel" useStyle="PanelCream"/>
///       <Node name="Title" position="0,420"><Label textKey="Shop_Title"/></Node>
///       <Widget name="Close" template="ui/kit/CloseButton" position="300,560">
///         <Override path="Icon" component="Image" color="#ff7552"/>
///       </Widget>
///       <ShopList content="Scroll/Content"/>
///     </Node>
///   </Template>
///
/// An element is a node (`Node`), a node that instances another template (`Widget`), or a
/// component by its `ComponentTypes` name whose attributes are fields in the text forms of
/// field_values.h. `useStyle` applies a named style before the component's own values. Node paths
/// are relative to the root of the file they are written in ("." is that root). A widget's
/// `Override` sets fields of a node inside it, or that node's own attributes; its `Into` puts
/// the nodes it holds under a node inside it (a dialog's content area) instead of its root.
///
/// Fields whose type is "sprite", or whose name is "sprite" or ends in "Sprite", name sprites;
/// those of type "textkey", or named "textKey" or ending in "TextKey", name text keys. The
/// packer checks that both exist.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/content_error.h"
#include "engine/scene/node.h"

namespace torv {

/// One attribute as written: a field or a node property, and the line it stands on.
struct TemplateValue {
    std::string name;
    std::string text;
    int line = 0;
};

struct TemplateComponent {
    std::string type;
    std::string style;  // empty for none
    std::vector<TemplateValue> values;
    int line = 0;
};

/// Values set on a node inside a widget, after the widget's own.
struct TemplateOverride {
    std::string path;       // from the widget's root; "." is the root
    std::string component;  // empty: the values are node properties
    std::string style;
    std::vector<TemplateValue> values;
    int line = 0;
};

struct TemplateNode {
    std::string name;
    std::string widget;                     // the template it instances, empty for a plain node
    std::vector<TemplateValue> properties;  // active, position, scale, angle
    std::vector<TemplateComponent> components;
    std::vector<TemplateOverride> overrides;
    std::vector<TemplateNode> children;
    std::string into;  // a widget's child: the path inside the widget it goes under, "" for its root
    int line = 0;
};

/// A named set of field values for one component type, such as a button's look.
struct TemplateStyle {
    std::string name;
    std::string component;
    std::vector<TemplateValue> values;
    std::string file;
    int line = 0;
};

class Template {
public:
    /// Reads a template; `file` names it in errors. Malformed XML and misplaced elements are
    /// errors; names of components and fields are checked only by `CheckTemplate`.
    static std::shared_ptr<const Template> Parse(std::string_view xml, std::string file,
                                                 std::vector<ContentError>& errors);

    const std::string& GetFile() const { return _file; }
    const TemplateNode& GetRoot() const { return _root; }

    /// Creates every node and component first, then sets the fields (so that references to any
    /// node resolve), then activates the root when `active`. Mistakes are counted faults; the
    /// rest of the tree is still made.
    Ref<Node> Instantiate(const Ref<Node>& parent = {}, bool active = true) const;

private:
    std::string _file;
    TemplateNode _root;
};

/// The templates and styles of the open bundles, by id ("ui/kit/Button" is the template
/// "Button" of the bundle "ui/kit"; ids compare without letter case) and by style name.
class Templates {
public:
    static void Add(std::string_view id, std::shared_ptr<const Template> t);
    static void Remove(std::string_view id);
    static std::shared_ptr<const Template> Find(std::string_view id);
    /// An instance of the template; a missing one is a fault and gives an empty handle.
    static Ref<Node> Instantiate(std::string_view id, const Ref<Node>& parent = {}, bool active = true);

    static void AddStyle(TemplateStyle style);
    static void RemoveStyle(std::string_view name);
    static const TemplateStyle* FindStyle(std::string_view name);

    static void Clear();
};

/// Reads a style sheet: <Styles><Style name="ButtonGreen" component="Image" sprite="..."/></Styles>.
std::vector<TemplateStyle> ParseStyles(std::string_view xml, const std::string& file,
                                       std::vector<ContentError>& errors);

/// What templates may refer to, for checking them before they are packed.
struct TemplateCatalog {
    std::function<const Template*(std::string_view id)> findTemplate;
    std::function<const TemplateStyle*(std::string_view name)> findStyle;
    std::function<bool(std::string_view name)> hasSprite;
    std::function<bool(std::string_view key)> hasTextKey;
};

/// Unknown components, fields and enumeration values; values that do not read; paths that lead
/// nowhere; missing templates, styles, sprites and text keys. Each error names file and line.
/// Main thread only: values are tried on scratch components.
std::vector<ContentError> CheckTemplate(const Template& t, const TemplateCatalog& catalog);
/// The same checks for the values of styles.
std::vector<ContentError> CheckStyles(std::span<const TemplateStyle> styles, const TemplateCatalog& catalog);

/// The ids of templates, styles and sprites a template names, for the bundles it depends on.
struct TemplateUses {
    std::vector<std::string> templates, styles, sprites;
};
TemplateUses CollectUses(const Template& t);

}  // namespace torv
