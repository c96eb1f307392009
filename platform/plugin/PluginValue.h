#pragma once

#include <map>
#include <string>
#include <variant>
#include <vector>

namespace platform::plugin {

using TextMap = std::map<std::string, std::string>;

// One typed argument of a plug-in method.
using PluginParam = std::variant<std::string, int, float, bool, TextMap>;
using PluginParams = std::vector<PluginParam>;

// What a method returns: nothing, a bool, an int, a float or a text.
using PluginResult = std::variant<std::monostate, bool, int, float, std::string>;

// The argument at `index` when it has type T, otherwise `fallback`.
template <class T>
T paramAt(const PluginParams& params, std::size_t index, T fallback = T{}) {
    if (index < params.size()) {
        if (const T* value = std::get_if<T>(&params[index])) {
            return *value;
        }
    }
    return fallback;
}

}  // namespace platform::plugin
