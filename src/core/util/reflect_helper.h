#pragma once
/// Classes, fields and methods found by name, for the developer tools and the descriptive
/// dictionary. C++ has no such lookup, so a class registers the members that tools may reach.
#include <any>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace torv::core {

/// A field or method reachable by name. Static members ignore the instance.
struct MemberInfo {
    std::string name;
    bool isStatic = false;
    /// A field's value on an instance.
    std::function<std::any(const void* instance)> get;
    /// A method's call on an instance with its arguments.
    std::function<std::any(void* instance, std::span<const std::any> args)> invoke;
};

struct ClassInfo {
    std::string name;
    std::map<std::string, MemberInfo, std::less<>> fields;
    std::map<std::string, MemberInfo, std::less<>> methods;

    ClassInfo& StaticField(std::string field, std::function<std::any()> get);
    ClassInfo& Field(const std::string& field, std::function<std::any(const void*)> get);
    ClassInfo& StaticMethod(std::string method, std::function<std::any(std::span<const std::any>)> invoke);
    ClassInfo& Method(const std::string& method, std::function<std::any(void*, std::span<const std::any>)> invoke);
};

class ReflectHelper {
public:
    /// The class's entry, made on first use.
    static ClassInfo& Register(std::string className);
    /// An error for a class that nothing registered.
    static const ClassInfo& GetClass(std::string_view className);

    /// The static field's value; empty when there is no such field.
    static std::any GetStaticMember(std::string_view className, std::string_view fieldName);
    static std::any GetStaticMember(const ClassInfo& type, std::string_view fieldName,
                                    const MemberInfo* field = nullptr);
    static const MemberInfo* GetStaticMemberFieldInfo(const ClassInfo& type, std::string_view fieldName);
    static const MemberInfo* GetNonStaticFieldInfo(std::string_view className, std::string_view fieldName);
    static const MemberInfo* GetNonStaticFieldInfo(const ClassInfo& type, std::string_view fieldName);
    static std::vector<const MemberInfo*> GetNonStaticFieldInfos(std::string_view className);
    static const MemberInfo* GetNonStaticMethodInfo(std::string_view className, std::string_view methodName);
    static const MemberInfo* GetNonStaticMethodInfo(const ClassInfo& type, std::string_view methodName);
    static const MemberInfo* GetStaticMethodInfo(const ClassInfo& type, std::string_view methodName);
};

}  // namespace torv::core
