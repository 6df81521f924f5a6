#include "core/util/reflect_helper.h"

#include <stdexcept>

namespace torv::core {

namespace {
std::map<std::string, ClassInfo, std::less<>>& Classes() {
    static std::map<std::string, ClassInfo, std::less<>> classes;
    return classes;
}

const MemberInfo* Find(const std::map<std::string, MemberInfo, std::less<>>& members, std::string_view name,
                       bool isStatic) {
    auto it = members.find(name);
    return it != members.end() && it->second.isStatic == isStatic ? &it->second : nullptr;
}
}  // namespace

ClassInfo& ClassInfo::StaticField(std::string field, std::function<std::any()> get) {
    MemberInfo info{field, true, [get = std::move(get)](const void*) { return get(); }, {}};
    fields[std::move(field)] = std::move(info);
    return *this;
}

ClassInfo& ClassInfo::Field(const std::string& field, std::function<std::any(const void*)> get) {
    fields[field] = MemberInfo{field, false, std::move(get), {}};
    return *this;
}

ClassInfo& ClassInfo::StaticMethod(std::string method, std::function<std::any(std::span<const std::any>)> invoke) {
    MemberInfo info{
        method, true, {}, [invoke = std::move(invoke)](void*, std::span<const std::any> args) { return invoke(args); }};
    methods[std::move(method)] = std::move(info);
    return *this;
}

ClassInfo& ClassInfo::Method(const std::string& method,
                             std::function<std::any(void*, std::span<const std::any>)> invoke) {
    methods[method] = MemberInfo{method, false, {}, std::move(invoke)};
    return *this;
}

ClassInfo& ReflectHelper::Register(std::string className) {
    auto& classes = Classes();
    auto it = classes.find(className);
    if (it == classes.end()) it = classes.emplace(className, ClassInfo{className, {}, {}}).first;
    return it->second;
}

const ClassInfo& ReflectHelper::GetClass(std::string_view className) {
    auto it = Classes().find(className);
    if (it == Classes().end()) throw std::invalid_argument("no class named " + std::string(className));
    return it->second;
}

std::any ReflectHelper::GetStaticMember(std::string_view className, std::string_view fieldName) {
    return GetStaticMember(GetClass(className), fieldName);
}

std::any ReflectHelper::GetStaticMember(const ClassInfo& type, std::string_view fieldName, const MemberInfo* field) {
    if (!field) field = GetStaticMemberFieldInfo(type, fieldName);
    return field && field->get ? field->get(nullptr) : std::any();
}

const MemberInfo* ReflectHelper::GetStaticMemberFieldInfo(const ClassInfo& type, std::string_view fieldName) {
    return Find(type.fields, fieldName, true);
}

const MemberInfo* ReflectHelper::GetNonStaticFieldInfo(std::string_view className, std::string_view fieldName) {
    return GetNonStaticFieldInfo(GetClass(className), fieldName);
}

const MemberInfo* ReflectHelper::GetNonStaticFieldInfo(const ClassInfo& type, std::string_view fieldName) {
    return Find(type.fields, fieldName, false);
}

std::vector<const MemberInfo*> ReflectHelper::GetNonStaticFieldInfos(std::string_view className) {
    std::vector<const MemberInfo*> out;
    for (const auto& [name, info] : GetClass(className).fields)
        if (!info.isStatic) out.push_back(&info);
    return out;
}

const MemberInfo* ReflectHelper::GetNonStaticMethodInfo(std::string_view className, std::string_view methodName) {
    return GetNonStaticMethodInfo(GetClass(className), methodName);
}

const MemberInfo* ReflectHelper::GetNonStaticMethodInfo(const ClassInfo& type, std::string_view methodName) {
    return Find(type.methods, methodName, false);
}

const MemberInfo* ReflectHelper::GetStaticMethodInfo(const ClassInfo& type, std::string_view methodName) {
    return Find(type.methods, methodName, true);
}

}  // namespace torv::core
