/*
 * Demangles runtime type names for error messages.
 */
#include "core/framework/container/dictionary_d.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

namespace torv::core {

std::string ReadableTypeName(const std::type_info& type) {
    // Demangling would spell out the whole basic_string template.
    if (type == typeid(std::string)) return "std::string";
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    // The demangler allocates with malloc; freeing null is harmless.
    std::free(demangled);
    return name;
}

}  // namespace torv::core
