#include "engine/scene/template.h"

#include <fmt/format.h>
#include <algorithm>
#include <charconv>
#include <map>
#include <pugixml.hpp>

#include "engine/assets/bundle_format.h"
#include "engine/core/fault.h"
#include "engine/scene/component_type.h"

namespace torv {

namespace {

constexpr std::string_view kNodeElement = "Node";
constexpr std::string_view kWidgetElement = "Widget";
constexpr std::string_view kOverrideElement = "Override";
constexpr std::string_view kIntoElement = "Into";
// Handled apart from the registered fields, through SetEnabled. If a component type registers a
// field of this name, that field is used instead.
constexpr std::string_view kEnabled = "enabled";
/// The attribute that applies a named style; a distinct name, since components have "style" fields.
constexpr const char* kUseStyle = "useStyle";
/// Widgets inside widgets deeper than this are taken for a loop.
constexpr int kMaxWidgetDepth = 16;

bool EndsWith(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// A matching name counts whatever the declared type says, and also when the field is unknown:
// "sprite" and "iconSprite" match, "spriteIndex" does not.
bool IsSpriteField(const FieldInfo* field, std::string_view name) {
    return (field && std::string_view(field->typeName) == "sprite") || name == "sprite" || EndsWith(name, "Sprite");
}

bool IsTextKeyField(const FieldInfo* field, std::string_view name) {
    return (field && std::string_view(field->typeName) == "textkey") || name == "textKey" || EndsWith(name, "TextKey");
}

bool IsReferenceField(const FieldInfo& field) {
    const std::string_view t = field.typeName;
    return t == "node" || t == "component";
}

/// Maps byte offsets of an XML text to 1-based lines.
class LineIndex {
public:
    explicit LineIndex(std::string_view text) {
        for (std::size_t i = 0; i < text.size(); ++i)
            if (text[i] == '\n') _starts.push_back(i + 1);
    }
    int LineOf(std::ptrdiff_t offset) const {
        return static_cast<int>(std::upper_bound(_starts.begin(), _starts.end(), static_cast<std::size_t>(offset)) -
                                _starts.begin());
    }

private:
    std::vector<std::size_t> _starts{0};
};

/// "x", "x,y" or "x,y,z": the count read, or -1 when the text is not such a list.
int ReadFloats(std::string_view text, float* out, int most) {
    int count = 0;
    while (true) {
        // Reached a second time only after a comma, so one value too many fails: "1,2" with a
        // limit of 1 stores the 1, then returns -1. Values already stored stay in `out`.
        if (count == most) return -1;
        const auto comma = text.find(',');
        std::string_view part = text.substr(0, comma);
        while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
        while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
        auto [p, ec] = std::from_chars(part.data(), part.data() + part.size(), out[count]);
        // The number must use up the whole part: "3px" fails although from_chars reads a 3, and so
        // does the empty part in "1,,2".
        if (part.empty() || ec != std::errc() || p != part.data() + part.size()) return -1;
        ++count;
        if (comma == std::string_view::npos) return count;
        text.remove_prefix(comma + 1);
    }
}

/// Applies a node property; returns an error text, empty on success.
std::string ApplyProperty(Node* node, const TemplateValue& v) {
    // With a null node the text is only validated; the reader and the checker use it that way.
    float f[3] = {0, 0, 0};
    if (v.name == "active") {
        if (v.text != "true" && v.text != "false") return "active takes true or false";
        if (node) node->SetActive(v.text == "true");
    } else if (v.name == "position") {
        const int n = ReadFloats(v.text, f, 3);
        if (n < 2) return "position takes \"x,y\" or \"x,y,z\"";
        // Two numbers keep the z the node already has.
        if (node) node->SetLocalPosition(glm::vec3(f[0], f[1], n == 3 ? f[2] : node->GetLocalPosition().z));
    } else if (v.name == "scale") {
        const int n = ReadFloats(v.text, f, 3);
        if (n < 1) return "scale takes \"s\", \"x,y\" or \"x,y,z\"";
        // Unlike position, two numbers do not keep the old z: "2" gives (2, 2, 2), "2,3" gives (2,
        // 3, 1).
        if (node) node->SetLocalScale(n == 1 ? glm::vec3(f[0]) : glm::vec3(f[0], f[1], n == 3 ? f[2] : 1.0f));
    } else if (v.name == "angle") {
        if (ReadFloats(v.text, f, 1) != 1) return "angle takes degrees";
        if (node) node->SetLocalAngle(f[0]);
    } else {
        return fmt::format(
            "nodes have no attribute '{}'; use active, position, scale or angle, or put it on a component", v.name);
    }
    return {};
}

// --- Reading ------------------------------------------------------------------------------------

class Reader {
public:
    // The file name and the error list are held by reference, so both must stay in place until the
    // last Error call.
    Reader(std::string_view xml, const std::string& file, std::vector<ContentError>& errors)
        : _lines(xml), _file(file), _errors(errors) {}

    int Line(const pugi::xml_node& n) const { return _lines.LineOf(n.offset_debug()); }
    void Error(int line, std::string reason) { _errors.push_back({_file, line, std::move(reason)}); }

    std::vector<TemplateValue> Values(const pugi::xml_node& el, std::initializer_list<std::string_view> skip) {
        std::vector<TemplateValue> values;
        for (auto a : el.attributes()) {
            const std::string_view name = a.name();
            if (std::find(skip.begin(), skip.end(), name) != skip.end()) continue;
            // Values carry the line of their element, so an attribute written further down is
            // reported where its tag starts.
            values.push_back({std::string(name), a.value(), Line(el)});
        }
        return values;
    }

    // Reads an element and, by recursion, everything below it. An error is recorded and reading
    // goes on, so one pass can report several mistakes; the returned node may therefore be
    // incomplete, and the error list tells whether it is.
    TemplateNode ReadNode(const pugi::xml_node& el) {
        TemplateNode node;
        node.line = Line(el);
        const bool widget = el.name() == kWidgetElement;
        node.name = el.attribute("name").value();
        if (widget) {
            node.widget = el.attribute("template").value();
            if (node.widget.empty()) Error(node.line, "a Widget needs template=\"bundle/Name\"");
            // The last part of the id becomes the name: "ui/CloseButton" gives "CloseButton".
            // Without a slash, rfind returns npos, and npos + 1 wraps to 0, which keeps the whole
            // id.
            if (node.name.empty()) node.name = node.widget.substr(node.widget.rfind('/') + 1);
        } else if (node.name.empty()) {
            Error(node.line, "a Node needs a name");
        }
        node.properties = Values(el, {"name", "template"});
        for (const auto& p : node.properties)
            if (auto e = ApplyProperty(nullptr, p); !e.empty()) Error(p.line, e);

        for (auto child : el.children()) {
            if (child.type() != pugi::node_element) continue;
            const std::string_view tag = child.name();
            if (tag == kNodeElement || tag == kWidgetElement) {
                node.children.push_back(ReadNode(child));
            } else if (tag == kOverrideElement) {
                if (!widget) Error(Line(child), "Override belongs inside a Widget");
                TemplateOverride o;
                o.line = Line(child);
                o.path = child.attribute("path").value();
                if (o.path.empty()) o.path = ".";
                o.component = child.attribute("component").value();
                o.style = child.attribute(kUseStyle).value();
                o.values = Values(child, {"path", "component", kUseStyle});
                node.overrides.push_back(std::move(o));
            } else if (tag == kIntoElement) {
                ReadInto(child, widget, node);
            } else {
                TemplateComponent c;
                c.line = Line(child);
                c.type = std::string(tag);
                c.style = child.attribute(kUseStyle).value();
                c.values = Values(child, {kUseStyle});
                // By default pugixml drops text that is only white space, so a tag pair with
                // nothing but a line break inside passes.
                if (child.first_child())
                    Error(Line(child.first_child()), fmt::format("component {} cannot hold elements; close it", tag));
                node.components.push_back(std::move(c));
            }
        }
        return node;
    }

private:
    // Into leaves no record of its own: its nodes join the widget's children in document order,
    // each tagged with the path it goes under. "Body" holding a Label gives a child named Label
    // whose `into` is "Body".
    void ReadInto(const pugi::xml_node& el, bool widget, TemplateNode& node) {
        const int line = Line(el);
        const std::string path = el.attribute("path").value();
        if (!widget) Error(line, "Into belongs inside a Widget");
        if (path.empty() || path == ".") Error(line, "Into needs path=\"...\", a node inside the widget");
        for (auto child : el.children()) {
            if (child.type() != pugi::node_element) continue;
            const std::string_view tag = child.name();
            if (tag != kNodeElement && tag != kWidgetElement) {
                Error(Line(child), fmt::format("<{}> does not belong in Into; it holds Node and Widget", tag));
                continue;
            }
            node.children.push_back(ReadNode(child));
            node.children.back().into = path;
        }
    }

    LineIndex _lines;
    const std::string& _file;
    std::vector<ContentError>& _errors;
};

bool LoadXml(pugi::xml_document& doc, std::string_view xml, const std::string& file,
             std::vector<ContentError>& errors) {
    const auto result = doc.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8);
    if (result) return true;
    errors.push_back({file, LineIndex(xml).LineOf(result.offset),
                      fmt::format("malformed XML: {}; mend the markup there", result.description())});
    return false;
}

// --- Making instances ---------------------------------------------------------------------------

class PathResolver final : public ReferenceResolver {
public:
    // Paths start below the root of the file that wrote the value, and "." is that root. Nothing
    // is being copied here, so Remap hands back what it gets.
    explicit PathResolver(Node* root) : _root(root) {}
    Node* ResolvePath(std::string_view path) override { return path == "." ? _root : _root->TryFind(path); }
    Node* Remap(Node* original) override { return original; }
    Component* Remap(Component* original) override { return original; }

private:
    Node* _root;
};

const ComponentType* TypeOf(const Component& c) {
    return ComponentTypes::Find(typeid(c));
}

class Builder {
public:
    // Creates the node for `tn` and everything below it, and queues component values for Finish.
    // `fileRoot` is the node that reference paths start from; it is null at the top of each
    // template file, which then takes its own first node. `depth` counts widgets inside widgets,
    // not levels of nodes, so only the step into a widget's template raises it. A widget and its
    // template's root become one node: the inner call makes it, and this call renames it and adds
    // its own components, children and overrides.
    Node* Build(const Template& t, const TemplateNode& tn, const Ref<Node>& parent, Node* fileRoot, int depth) {
        Node* node = nullptr;
        const Template* widget = nullptr;
        std::shared_ptr<const Template> widgetHold;
        if (!tn.widget.empty()) {
            widgetHold = Templates::Find(tn.widget);
            widget = widgetHold.get();
            if (!widget)
                Fault(t, tn.line, fmt::format("no template '{}' is open", tn.widget));
            else if (depth >= kMaxWidgetDepth)
                Fault(t, tn.line, "widgets nest too deep; a widget holds itself");
            if (widget && depth < kMaxWidgetDepth) {
                // Queued values point into this template's records, so it has to outlive Finish
                // even if the registry drops it.
                _holds.push_back(widgetHold);
                node = Build(*widget, widget->GetRoot(), parent, nullptr, depth + 1);
                node->SetName(tn.name);
            }
        }
        // A widget that is unknown or nested too deep still gets a plain node, so its siblings and
        // the rest of the tree are built.
        if (!node) node = Node::Create(tn.name, parent).Get();
        if (!fileRoot) fileRoot = node;
        // When the file's root is itself a widget, the innermost call sets this first; the outer
        // calls then find it set to the same node.
        if (!_root) {
            _root = node;
            node->SetActive(false);  // nothing wakes before every field is set
        }
        for (const auto& p : tn.properties) {
            // The root's own flag is only remembered, since applying it here would wake the tree
            // too early. An outer file's value is read after that of the widget it wraps, so the
            // outer one wins.
            if (p.name == "active" && node == _root)
                _rootActive = p.text == "true";
            else if (auto e = ApplyProperty(node, p); !e.empty())
                Fault(t, p.line, e);
        }
        for (const auto& c : tn.components) {
            const ComponentType* type = ComponentTypes::Find(c.type);
            if (!type) {
                Fault(t, c.line, fmt::format("unknown component '{}'", c.type));
                continue;
            }
            Queue(t, *type, type->add(*node), c.style, c.values, fileRoot, c.line);
        }
        for (const auto& child : tn.children) {
            // An Into path is looked up from the widget's node. When nothing is there, the child
            // is left out with its whole subtree.
            Node* under = child.into.empty() ? node : node->TryFind(child.into);
            if (under)
                Build(t, child, under->Self(), fileRoot, depth);
            else
                Fault(t, child.line, fmt::format("the widget has no node '{}' to hold '{}'", child.into, child.name));
        }
        // Overrides come after the children, so their paths can also reach nodes placed in the
        // widget. Their values are queued behind the widget's own: if the widget sets "A" and the
        // override "B", "B" is parsed last.
        for (const auto& o : tn.overrides) Override(t, o, *node, fileRoot);
        return node;
    }

    // Call once, after Build has returned. Values are parsed in the order they were queued; one
    // that fails is reported and the others still go in.
    Ref<Node> Finish(bool active) {
        for (const auto& p : _pending) {
            PathResolver resolver(p.root);
            if (!p.field) {
                // Any text but "true" disables the component.
                p.component->SetEnabled(p.value->text == "true");
                continue;
            }
            if (auto e = p.field->parse(*p.component, p.value->text, resolver); !e.empty())
                Faults::Report("Template", fmt::format("{}:{}: field '{}': {} (\"{}\")", *p.file, p.value->line,
                                                       p.value->name, e, p.value->text));
        }
        // Waking comes last. A root marked active="false" stays inactive even if the caller asked
        // for an active one.
        _root->SetActive(active && _rootActive);
        return _root->Self();
    }

private:
    // A value waiting for Finish. The pointers lead into template records and into styles of the
    // registry, so a style must not be replaced or removed while an instance is being built.
    struct Pending {
        Component* component;
        const FieldInfo* field;  // null for the built-in `enabled`
        const TemplateValue* value;
        Node* root;
        const std::string* file;
    };

    static void Fault(const Template& t, int line, const std::string& what) {
        Faults::Report("Template", fmt::format("{}:{}: {}", t.GetFile(), line, what));
    }

    // Queues the style's values before the element's own, so for a field set in both the element's
    // value is parsed last. A style that is missing or meant for another component is reported and
    // skipped, and the element's own values still apply. Errors in style values name the style's
    // file, through the file pointer passed along.
    void Queue(const Template& t, const ComponentType& type, Component* c, const std::string& style,
               const std::vector<TemplateValue>& values, Node* root, int line) {
        if (!style.empty()) {
            const TemplateStyle* s = Templates::FindStyle(style);
            if (!s)
                Fault(t, line, fmt::format("no style '{}' is open", style));
            else if (s->component != type.name)
                Fault(t, line, fmt::format("style '{}' is for {}, not {}", style, s->component, type.name));
            else
                for (const auto& v : s->values) QueueValue(type, c, v, root, &s->file);
        }
        for (const auto& v : values) {
            if (!type.FindField(v.name) && v.name != kEnabled) {
                Fault(t, v.line, fmt::format("component {} has no field '{}'", type.name, v.name));
                continue;
            }
            QueueValue(type, c, v, root, &t.GetFile());
        }
    }

    void QueueValue(const ComponentType& type, Component* c, const TemplateValue& v, Node* root,
                    const std::string* file) {
        const FieldInfo* field = type.FindField(v.name);
        // A style value that matches no field is dropped here without a report; the element's own
        // values were tested in Queue.
        if (field || v.name == kEnabled) _pending.push_back({c, field, &v, root, file});
    }

    // Without a component name the values are node properties and take effect at once; with one
    // they are queued. Paths to the target start at the widget, but references inside the values
    // start at the root of the file that wrote the override.
    void Override(const Template& t, const TemplateOverride& o, Node& widgetRoot, Node* fileRoot) {
        Node* target = o.path == "." ? &widgetRoot : widgetRoot.TryFind(o.path);
        if (!target) {
            Fault(t, o.line, fmt::format("the widget has no node '{}'", o.path));
            return;
        }
        if (o.component.empty()) {
            for (const auto& p : o.values)
                if (auto e = ApplyProperty(target, p); !e.empty()) Fault(t, p.line, e);
            return;
        }
        for (const auto& c : target->Components()) {
            const ComponentType* type = TypeOf(*c);
            // The first live component of that type is taken; further ones of the same type on the
            // node cannot be reached by an override.
            if (!c->IsAlive() || !type || type->name != o.component) continue;
            Queue(t, *type, c.get(), o.style, o.values, fileRoot, o.line);
            return;
        }
        Fault(t, o.line, fmt::format("node '{}' of the widget has no {}", o.path, o.component));
    }

    Node* _root = nullptr;
    bool _rootActive = true;
    std::vector<Pending> _pending;
    std::vector<std::shared_ptr<const Template>> _holds;  // widgets stay alive until values are set
};

// --- Registry -----------------------------------------------------------------------------------

struct Registry {
    // Shared ownership lets a build finish with a template that was removed meanwhile. Styles are
    // stored by value and handed out as plain pointers.
    std::map<std::string, std::shared_ptr<const Template>, std::less<>> templates;
    std::map<std::string, TemplateStyle, std::less<>> styles;
};

Registry& TheRegistry() {
    // Never destroyed: a bundle released by a handle in another static removes its templates and
    // styles at exit.
    static auto* r = new Registry;
    return *r;
}

// --- Checking -----------------------------------------------------------------------------------

class Checker {
public:
    Checker(const Template& t, const TemplateCatalog& catalog, std::vector<ContentError>& errors)
        : _t(t), _catalog(catalog), _errors(errors), _scratch(Node::Create("template check")) {
        // Done before the first probe component is added, so that probes join an inactive node.
        _scratch->SetActive(false);
    }
    ~Checker() { _scratch->DestroyImmediate(); }

    // Follows the same structure as Builder::Build, but on the records. A widget's template is
    // entered only to look up paths and components; its own contents are not checked again here.
    // `depth` stays the same for children, as it counts widget nesting.
    void CheckNode(const TemplateNode& tn, const TemplateNode& fileRoot, int depth) {
        const TemplateNode* widgetRoot = nullptr;
        if (!tn.widget.empty()) {
            // Without a findTemplate function each widget is reported as missing, whereas absent
            // hasSprite and hasTextKey functions just turn their checks off.
            const Template* w = _catalog.findTemplate ? _catalog.findTemplate(tn.widget) : nullptr;
            if (!w)
                Error(tn.line,
                      fmt::format("no template '{}'; add it under content/ui/templates or fix the id", tn.widget));
            else
                widgetRoot = &w->GetRoot();
        }
        for (const auto& c : tn.components) CheckComponent(c.type, c.style, c.values, c.line, &fileRoot);
        for (const auto& child : tn.children) {
            if (!child.into.empty() && widgetRoot && !Walk(tn, child.into, depth))
                Error(child.line,
                      fmt::format("widget '{}' has no node '{}' to hold '{}'", tn.widget, child.into, child.name));
            CheckNode(child, fileRoot, depth);
        }
        for (const auto& o : tn.overrides) {
            // There is nothing to look the paths up in, and the unknown widget or the misplaced
            // Override has its error already.
            if (!widgetRoot) break;
            const TemplateNode* target = Walk(tn, o.path, depth);
            if (!target) {
                Error(o.line, fmt::format("widget '{}' has no node '{}'", tn.widget, o.path));
                continue;
            }
            if (o.component.empty()) {
                for (const auto& p : o.values)
                    if (auto e = ApplyProperty(nullptr, p); !e.empty()) Error(p.line, e);
            } else if (!HasComponent(*target, o.component, depth)) {
                Error(o.line, fmt::format("node '{}' of widget '{}' has no {}", o.path, tn.widget, o.component));
            } else {
                CheckComponent(o.component, o.style, o.values, o.line, &fileRoot);
            }
        }
    }

    void CheckComponent(const std::string& typeName, const std::string& style, const std::vector<TemplateValue>& values,
                        int line, const TemplateNode* fileRoot) {
        const ComponentType* type = ComponentTypes::Find(typeName);
        if (!type) {
            std::string known;
            for (const auto& t : ComponentTypes::All()) known += (known.empty() ? "" : ", ") + t.name;
            Error(line, fmt::format("unknown component '{}'; use one of: {}", typeName, known));
            return;
        }
        if (!style.empty()) {
            const TemplateStyle* s = _catalog.findStyle ? _catalog.findStyle(style) : nullptr;
            if (!s)
                Error(line, fmt::format("no style '{}'; define it in content/ui/styles.xml or fix the name", style));
            else if (s->component != typeName)
                Error(line, fmt::format("style '{}' is for {}, not {}; pick a {} style", style, s->component, typeName,
                                        typeName));
        }
        // Parsing needs a real component to write to, so each call adds a fresh one; they gather
        // on the scratch node until the checker is destroyed.
        Component* probe = type->add(*_scratch);
        for (const auto& v : values) CheckValue(*type, *probe, v, fileRoot);
    }

    void Error(int line, std::string reason) {
        _errors.push_back({_file ? *_file : _t.GetFile(), line, std::move(reason)});
    }
    void SetFile(const std::string* file) { _file = file; }

private:
    class NoPaths final : public ReferenceResolver {
    public:
        explicit NoPaths(Node* n) : _n(n) {}
        // Any path resolves to the scratch node, so a parser that asks for one gets a node. Fields
        // declared as references do not get this far.
        Node* ResolvePath(std::string_view) override { return _n; }
        Node* Remap(Node* o) override { return o; }
        Component* Remap(Component* o) override { return o; }

    private:
        Node* _n;
    };

    // The kind of field decides the test. References are followed through the records, since no
    // nodes exist yet; sprites and text keys are looked up in the catalog; anything else is parsed
    // into the probe. For the first three an empty text passes untested.
    void CheckValue(const ComponentType& type, Component& probe, const TemplateValue& v, const TemplateNode* fileRoot) {
        const FieldInfo* field = type.FindField(v.name);
        if (!field) {
            if (v.name == kEnabled) {
                if (v.text != "true" && v.text != "false") Error(v.line, "enabled takes true or false");
                return;
            }
            std::string names;
            for (const auto& f : type.fields) names += (names.empty() ? "" : ", ") + f.name;
            Error(v.line, fmt::format("component {} has no field '{}'; its fields are: {}", type.name, v.name,
                                      names.empty() ? "none" : names));
            return;
        }
        if (IsReferenceField(*field)) {
            if (v.text.empty()) return;
            if (!fileRoot)
                Error(v.line, fmt::format("field '{}' names a node, which a style cannot do", v.name));
            else if (!Walk(*fileRoot, v.text, 0))
                Error(v.line, fmt::format("field '{}': no node at '{}' in this template; paths start below the root",
                                          v.name, v.text));
            return;
        }
        if (IsSpriteField(field, v.name)) {
            if (!v.text.empty() && _catalog.hasSprite && !_catalog.hasSprite(v.text))
                Error(v.line, fmt::format("no picture '{}'; add content/art/{}.svg or fix the name", v.text, v.text));
            return;
        }
        if (IsTextKeyField(field, v.name)) {
            if (!v.text.empty() && _catalog.hasTextKey && !_catalog.hasTextKey(v.text))
                Error(v.line, fmt::format("no text key '{}'; add it to content/texts/en and fr", v.text));
            return;
        }
        NoPaths resolver(_scratch.Get());
        if (auto e = field->parse(probe, v.text, resolver); !e.empty())
            Error(v.line, fmt::format("field '{}' of {}: {}, not \"{}\"", v.name, type.name, e, v.text));
    }

    /// Where a widget leads: the root node of its template, or null.
    const TemplateNode* Expand(const TemplateNode& n) const {
        if (n.widget.empty() || !_catalog.findTemplate) return nullptr;
        const Template* w = _catalog.findTemplate(n.widget);
        return w ? &w->GetRoot() : nullptr;
    }

    // Tries the children written at this place first, then those of the widget's template, and so
    // on inwards. Children placed by Into are skipped, as FindPlaced handles them. The depth limit
    // ends the search when a widget contains itself.
    const TemplateNode* FindChild(const TemplateNode& n, std::string_view name, int depth) const {
        for (const auto& c : n.children)
            if (c.name == name && c.into.empty()) return &c;
        if (depth >= kMaxWidgetDepth) return nullptr;
        if (const TemplateNode* inner = Expand(n)) return FindChild(*inner, name, depth + 1);
        return nullptr;
    }

    // Follows a slash path through the records as TryFind would through nodes. For "Panel/Close"
    // the first round finds Panel and leaves "Close", the second finds Close and leaves nothing,
    // which ends the loop. An empty path yields the starting node, a missing step null.
    const TemplateNode* Walk(const TemplateNode& from, std::string_view path, int depth) const {
        if (path == ".") return &from;
        const TemplateNode* at = &from;
        while (at && !path.empty()) {
            if (const TemplateNode* placed = FindPlaced(*at, path)) {
                at = placed;
                continue;
            }
            const auto slash = path.find('/');
            at = FindChild(*at, path.substr(0, slash), depth);
            path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        }
        return at;
    }

    /// A child that a widget's Into put at the start of the path, with the path moved past it.
    static const TemplateNode* FindPlaced(const TemplateNode& n, std::string_view& path) {
        for (const auto& c : n.children) {
            if (c.into.empty()) continue;
            const std::string full = c.into + "/" + c.name;
            // With `into` "Body" and name "Label", the path "Body/Label/Icon" matches 10
            // characters and loses 11, leaving "Icon". The test for a slash keeps "Body/Labels"
            // from matching, and min covers a path that ends right after the name.
            if (path.starts_with(full) && (path.size() == full.size() || path[full.size()] == '/')) {
                path.remove_prefix(std::min(path.size(), full.size() + 1));
                return &c;
            }
        }
        return nullptr;
    }

    // A widget's node also carries the components of its template's root, so the search goes
    // inwards through the templates.
    bool HasComponent(const TemplateNode& n, std::string_view type, int depth) const {
        for (const auto& c : n.components)
            if (c.type == type) return true;
        const TemplateNode* inner = depth < kMaxWidgetDepth ? Expand(n) : nullptr;
        return inner && HasComponent(*inner, type, depth + 1);
    }

    const Template& _t;
    const TemplateCatalog& _catalog;
    std::vector<ContentError>& _errors;
    Ref<Node> _scratch;
    const std::string* _file = nullptr;
};

// Gathers what the template itself mentions, repeats included. It does not follow a widget into
// its template or a style into its values; those appear by id and name only. With an unregistered
// component type, sprite fields are still recognized by their names.
void CollectNode(const TemplateNode& tn, TemplateUses& uses) {
    if (!tn.widget.empty()) uses.templates.push_back(tn.widget);
    auto values = [&](const std::string& typeName, const std::string& style, const std::vector<TemplateValue>& vs) {
        if (!style.empty()) uses.styles.push_back(style);
        const ComponentType* type = ComponentTypes::Find(typeName);
        for (const auto& v : vs)
            if (!v.text.empty() && IsSpriteField(type ? type->FindField(v.name) : nullptr, v.name))
                uses.sprites.push_back(v.text);
    };
    for (const auto& c : tn.components) values(c.type, c.style, c.values);
    for (const auto& o : tn.overrides) values(o.component, o.style, o.values);
    for (const auto& child : tn.children) CollectNode(child, uses);
}

}  // namespace

// Returns null for malformed XML, a wrong top element, or anything but exactly one root. Mistakes
// further down still yield a template, so a caller has to look at `errors` as well as at the
// result.
std::shared_ptr<const Template> Template::Parse(std::string_view xml, std::string file,
                                                std::vector<ContentError>& errors) {
    pugi::xml_document doc;
    if (!LoadXml(doc, xml, file, errors)) return nullptr;
    Reader reader(xml, file, errors);
    const auto top = doc.document_element();
    if (std::string_view(top.name()) != "Template") {
        reader.Error(reader.Line(top), "the root element must be <Template>");
        return nullptr;
    }
    pugi::xml_node rootElement;
    for (auto child : top.children()) {
        if (child.type() != pugi::node_element) continue;
        const std::string_view tag = child.name();
        if ((tag != kNodeElement && tag != kWidgetElement) || rootElement) {
            reader.Error(reader.Line(child), "a <Template> holds exactly one <Node> or <Widget>, its root");
            return nullptr;
        }
        rootElement = child;
    }
    if (!rootElement) {
        reader.Error(reader.Line(top), "the template is empty; give it one root <Node>");
        return nullptr;
    }
    auto t = std::make_shared<Template>();
    t->_root = reader.ReadNode(rootElement);
    t->_file = std::move(file);  // the reader names it until here
    return t;
}

// The template must stay alive until this returns, because the builder keeps pointers into its
// records.
Ref<Node> Template::Instantiate(const Ref<Node>& parent, bool active) const {
    Builder builder;
    builder.Build(*this, _root, parent, nullptr, 0);
    return builder.Finish(active);
}

// An id that is already present gets the new template; holders of the old one keep it.
void Templates::Add(std::string_view id, std::shared_ptr<const Template> t) {
    TheRegistry().templates[LowerName(id)] = std::move(t);
}

void Templates::Remove(std::string_view id) {
    auto& map = TheRegistry().templates;
    if (auto it = map.find(LowerName(id)); it != map.end()) map.erase(it);
}

std::shared_ptr<const Template> Templates::Find(std::string_view id) {
    auto& map = TheRegistry().templates;
    auto it = map.find(LowerName(id));
    return it == map.end() ? nullptr : it->second;
}

Ref<Node> Templates::Instantiate(std::string_view id, const Ref<Node>& parent, bool active) {
    // The local pointer keeps the template alive during the build, even if it is removed from the
    // registry meanwhile.
    if (auto t = Find(id)) return t->Instantiate(parent, active);
    Faults::Report("Template", fmt::format("no template '{}' is open", id));
    return {};
}

// A style of the same name is overwritten in place: pointers from FindStyle then show the new
// style, but pointers to its single values do not survive.
void Templates::AddStyle(TemplateStyle style) {
    auto name = style.name;
    TheRegistry().styles[std::move(name)] = std::move(style);
}

void Templates::RemoveStyle(std::string_view name) {
    auto& map = TheRegistry().styles;
    if (auto it = map.find(name); it != map.end()) map.erase(it);
}

// The name must match exactly, while template ids go through LowerName. The pointer is good until
// the style is removed or the registry cleared.
const TemplateStyle* Templates::FindStyle(std::string_view name) {
    auto& map = TheRegistry().styles;
    auto it = map.find(name);
    return it == map.end() ? nullptr : &it->second;
}

void Templates::Clear() {
    TheRegistry().templates.clear();
    TheRegistry().styles.clear();
}

// Returns the styles that could be read, even when there were errors. One lacking a name or
// component is left out; field names and values are not examined here.
std::vector<TemplateStyle> ParseStyles(std::string_view xml, const std::string& file,
                                       std::vector<ContentError>& errors) {
    std::vector<TemplateStyle> styles;
    pugi::xml_document doc;
    if (!LoadXml(doc, xml, file, errors)) return styles;
    Reader reader(xml, file, errors);
    const auto top = doc.document_element();
    if (std::string_view(top.name()) != "Styles") {
        reader.Error(reader.Line(top), "the root element of a style sheet must be <Styles>");
        return styles;
    }
    for (auto el : top.children()) {
        if (el.type() != pugi::node_element) continue;
        const int line = reader.Line(el);
        if (std::string_view(el.name()) != "Style") {
            reader.Error(line, fmt::format("<{}> does not belong in <Styles>; write <Style>", el.name()));
            continue;
        }
        TemplateStyle s{el.attribute("name").value(), el.attribute("component").value(), {}, file, line};
        s.values = reader.Values(el, {"name", "component"});
        if (s.name.empty() || s.component.empty()) {
            reader.Error(line, "a Style needs a name and a component");
            continue;
        }
        // The second style is reported but kept. Only styles of this same text are compared.
        if (std::any_of(styles.begin(), styles.end(), [&](const TemplateStyle& o) { return o.name == s.name; }))
            reader.Error(line, fmt::format("style '{}' is defined twice; rename one", s.name));
        styles.push_back(std::move(s));
    }
    return styles;
}

std::vector<ContentError> CheckTemplate(const Template& t, const TemplateCatalog& catalog) {
    std::vector<ContentError> errors;
    Checker checker(t, catalog, errors);
    checker.CheckNode(t.GetRoot(), t.GetRoot(), 0);
    return errors;
}

// The empty template only satisfies the checker's constructor; SetFile makes errors name the file
// each style came from. With no file root, a reference field with any text in it is an error.
std::vector<ContentError> CheckStyles(std::span<const TemplateStyle> styles, const TemplateCatalog& catalog) {
    std::vector<ContentError> errors;
    const Template empty;
    Checker checker(empty, catalog, errors);
    for (const auto& s : styles) {
        checker.SetFile(&s.file);
        checker.CheckComponent(s.component, {}, s.values, s.line, nullptr);
    }
    return errors;
}

TemplateUses CollectUses(const Template& t) {
    TemplateUses uses;
    CollectNode(t.GetRoot(), uses);
    return uses;
}

}  // namespace torv
