#include "platform/data/PropertyList.h"

#include <plist/plist.h>

#include <cstdlib>
#include <limits>
#include <memory>

#include "platform/base/Log.h"
#include "platform/files/FileSystem.h"

namespace platform {
namespace {

struct PlistFree {
    void operator()(void* p) const { plist_free(static_cast<plist_t>(p)); }
};

constexpr int kMaxDepth = 256;

Value convert(plist_t node, int depth) {
    if (node == nullptr || depth > kMaxDepth) return {};
    switch (plist_get_node_type(node)) {
        case PLIST_BOOLEAN: {
            std::uint8_t b = 0;
            plist_get_bool_val(node, &b);
            return Value(b != 0);
        }
        case PLIST_UINT: {
            std::uint64_t u = 0;
            plist_get_uint_val(node, &u);
            // Negative integers come back as their two's complement.
            return Value(static_cast<std::int64_t>(u));
        }
        case PLIST_REAL: {
            double d = 0;
            plist_get_real_val(node, &d);
            return Value(d);
        }
        case PLIST_STRING:
        case PLIST_KEY: {
            std::uint64_t length = 0;
            const char* s = plist_get_string_ptr(node, &length);
            return Value(s ? std::string(s, length) : std::string());
        }
        case PLIST_DATA: {
            std::uint64_t length = 0;
            const char* d = plist_get_data_ptr(node, &length);
            return Value(d ? std::string(d, length) : std::string());
        }
        case PLIST_DATE: {
            std::int32_t sec = 0, usec = 0;
            plist_get_date_val(node, &sec, &usec);
            return Value(sec + usec / 1e6);
        }
        case PLIST_ARRAY: {
            ValueArray array;
            const std::uint32_t n = plist_array_get_size(node);
            array.reserve(n);
            for (std::uint32_t i = 0; i < n; ++i) {
                array.push_back(convert(plist_array_get_item(node, i), depth + 1));
            }
            return Value(std::move(array));
        }
        case PLIST_DICT: {
            ValueMap map;
            plist_dict_iter it = nullptr;
            plist_dict_new_iter(node, &it);
            while (it != nullptr) {
                char* key = nullptr;
                plist_t value = nullptr;
                plist_dict_next_item(node, it, &key, &value);
                if (key == nullptr) break;
                map[key] = convert(value, depth + 1);
                std::free(key);
            }
            std::free(it);
            return Value(std::move(map));
        }
        default: return {};
    }
}

}  // namespace

std::optional<Value> parsePropertyList(std::span<const std::uint8_t> bytes) {
    if (bytes.empty() || bytes.size() > std::numeric_limits<std::uint32_t>::max()) {
        log::error("PropertyList: empty or oversized input");
        return std::nullopt;
    }
    plist_t root = nullptr;
    plist_from_memory(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<std::uint32_t>(bytes.size()), &root);
    std::unique_ptr<void, PlistFree> owner(root);
    if (root == nullptr) {
        log::error("PropertyList: not a property list");
        return std::nullopt;
    }
    return convert(root, 0);
}

std::optional<Value> parsePropertyList(const std::string& text) {
    return parsePropertyList(
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::optional<Value> readPropertyListFile(const std::string& filename) {
    auto bytes = FileSystem::getInstance()->readBytes(filename);
    if (!bytes) return std::nullopt;
    auto value = parsePropertyList(*bytes);
    if (!value) log::error("PropertyList: cannot read %s", filename.c_str());
    return value;
}

}  // namespace platform
