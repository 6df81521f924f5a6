#pragma once
/// Records filled from the "data" object of a JSON text, field by field. A record lists the fields
/// that take part (`ABTestFields`), each under its member name; a field may carry extra
/// conditions that decide at parse time whether it is read at all.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace torv::sdk {

/// A field's member name, its description and whether the member may be missing.
struct ABTestAttribute {
    std::string_view name;
    std::string_view desc;
    bool allowNull = false;
};

/// A condition on a field: the field is read only while every one of its conditions allows it.
class CustomAbTestAttribute {
public:
    virtual ~CustomAbTestAttribute() = default;
    virtual bool IsAllow() const = 0;
};

/// One field of a record being filled: where its value goes, under which member.
struct ABTestField {
    using Target = std::variant<std::int32_t*, std::int64_t*, bool*, double*, std::string*>;

    ABTestAttribute attribute;
    Target target;
    std::vector<std::shared_ptr<const CustomAbTestAttribute>> conditions = {};
};

/// Fills records of any type T that has `std::vector<ABTestField> ABTestFields()`, listing fields
/// of the record it is called on.
class IDataParser {
public:
    virtual ~IDataParser() = default;

    template <class T>
    T Parse(std::string_view json) const {
        T record{};
        const std::vector<ABTestField> fields = record.ABTestFields();
        ParseFields(json, fields);
        return record;
    }

protected:
    virtual void ParseFields(std::string_view json, std::span<const ABTestField> fields) const = 0;
};

/// Members are taken as they are, an integer also into a 32-bit or a boolean field; a member of
/// another type is left out, and so is a missing one, each logged unless it may be missing. A text
/// that is no JSON or has no "data" object is logged and leaves what was filled so far.
class DefaultDataParser : public IDataParser {
protected:
    void ParseFields(std::string_view json, std::span<const ABTestField> fields) const override;
};

}  // namespace torv::sdk
