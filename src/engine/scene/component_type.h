#pragma once
/// Component types by name, with the fields that templates may set. A component declares its
/// fields once, and the same list serves templates, cloning and the developer tools:
///
///   void Image::Describe(ComponentFields<Image>& f) {
///       f.Field("sprite", &Image::_sprite).Field("color", &Image::_color);
///   }
///   ComponentTypes::Register<Image>("Image");
///
/// Field values in templates are text; references to nodes are paths inside the template.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/node.h"

namespace torv {

/// Resolves node references while a template is instantiated or a subtree cloned.
class ReferenceResolver {
public:
    virtual ~ReferenceResolver() = default;
    /// The node at a path relative to the template's root (template), or the copy of a node (clone).
    virtual Node* ResolvePath(std::string_view path) = 0;
    virtual Node* Remap(Node* original) = 0;
    virtual Component* Remap(Component* original) = 0;
};

/// How one field type is read from text and copied. Specialised in field_values.h.
template <class V>
struct FieldValue;

struct FieldInfo {
    std::string name;
    std::string typeName;
    /// Reads the text into the field; returns an error text, empty on success.
    std::function<std::string(Component&, std::string_view text, ReferenceResolver&)> parse;
    /// Copies the field from a source component, remapping references.
    std::function<void(Component& to, const Component& from, ReferenceResolver&)> copy;
};

struct ComponentType {
    std::string name;
    std::function<Component*(Node&)> add;  // adds a default one to the node
    std::vector<FieldInfo> fields;
    const std::type_info* type = nullptr;
    const FieldInfo* FindField(std::string_view field) const;
};

template <class T>
class ComponentFields {
public:
    explicit ComponentFields(ComponentType& type) : _type(type) {}

    template <class V>
    ComponentFields& Field(std::string name, V T::* member) {
        FieldInfo info;
        info.name = std::move(name);
        info.typeName = FieldValue<V>::kTypeName;
        info.parse = [member](Component& c, std::string_view text, ReferenceResolver& r) {
            return FieldValue<V>::Parse(static_cast<T&>(c).*member, text, r);
        };
        info.copy = [member](Component& to, const Component& from, ReferenceResolver& r) {
            FieldValue<V>::Copy(static_cast<T&>(to).*member, static_cast<const T&>(from).*member, r);
        };
        _type.fields.push_back(std::move(info));
        return *this;
    }

private:
    ComponentType& _type;
};

class ComponentTypes {
public:
    /// Registers T under `name`; T provides `static void Describe(ComponentFields<T>&)`.
    template <class T>
    static void Register(std::string name) {
        ComponentType type;
        type.name = std::move(name);
        type.type = &typeid(T);
        type.add = [](Node& n) -> Component* { return n.Add<T>().Get(); };
        ComponentFields<T> fields(type);
        T::Describe(fields);
        Add(std::move(type));
    }

    static const ComponentType* Find(std::string_view name);
    static const ComponentType* Find(const std::type_info& type);
    static const std::vector<ComponentType>& All();

private:
    static void Add(ComponentType type);
};

}  // namespace torv
