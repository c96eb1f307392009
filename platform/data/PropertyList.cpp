/*
 * Turns the bytes of a property list into a Value tree in three steps: checkShape() scans the raw
 * bytes for nesting and node count, libplist parses them into its own tree, and convert() copies
 * that tree into Values. Input that starts with the binary magic is walked object by object, and
 * the rest is scanned as XML tags. The scan has to come before the library call, because its
 * limits are there to keep the library's recursion and copying bounded. The result shares nothing
 * with the library's tree, which is freed on return.
 */
#include "platform/data/PropertyList.h"

#include <plist/plist.h>

#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/base/Log.h"
#include "platform/files/FileSystem.h"

namespace platform {
namespace {

// Lets a unique_ptr<void> own a whole tree, as plist_t is a plain void pointer and plist_free
// releases the children along with their root.
struct PlistFree {
    void operator()(void* p) const { plist_free(static_cast<plist_t>(p)); }
};

// Longest path from the top object, leaves included: walk() refuses to open a 257th object.
constexpr int kMaxDepth = 256;
// Far above any sprite sheet or string table; a binary list whose shared
// references would unfold past this is refused before the library copies them.
constexpr std::uint64_t kMaxNodes = 500000;

// The library unfolds shared references of a binary list into copies and
// parses and frees nesting recursively, so a few hundred hostile bytes can
// take gigabytes or overflow the stack. The shape is checked on the bytes
// first: the nodes the list unfolds to and how deep they nest. Null when the
// shape is fine, else the reason.
class BinaryShape {
public:
    explicit BinaryShape(std::span<const std::uint8_t> bytes) : b_(bytes) {}

    const char* check() {
        // Room for the 8-byte header and the 32-byte trailer; without this test the subtraction
        // below could wrap.
        if (b_.size() < 8 + 32) {
            return "truncated binary property list";
        }
        const std::size_t trailer = b_.size() - 32;
        // The trailer gives the widths of an offset and of a reference, then the object count, the
        // top object's index and the start of the offset table as three 64-bit numbers.
        offsetSize_ = b_[trailer + 6];
        refSize_ = b_[trailer + 7];
        const std::uint64_t count = readBig(trailer + 8, 8);
        const std::uint64_t top = readBig(trailer + 16, 8);
        tableStart_ = readBig(trailer + 24, 8);
        // The order of the tests matters: the width is known to be nonzero before the division,
        // and the table start to be at most trailer before the subtraction. Dividing the space
        // avoids the overflow that count * offsetSize_ could have: 100 bytes of table with 2-byte
        // offsets allow 50 objects. Once this passes, the table entry of any index below count_
        // lies inside the bytes.
        if (offsetSize_ < 1 || offsetSize_ > 8 || refSize_ < 1 || refSize_ > 8 || count == 0 ||
            top >= count || tableStart_ < 8 || tableStart_ > trailer ||
            count > (trailer - tableStart_) / offsetSize_) {
            return "damaged binary property list trailer";
        }
        count_ = count;
        return walk(top);
    }

private:
    // Big-endian: the bytes 01 02 give 258. It checks no range, so a caller must first know that
    // at + width stays within the bytes.
    std::uint64_t readBig(std::uint64_t at, unsigned width) const {
        std::uint64_t v = 0;
        for (unsigned i = 0; i < width; ++i) {
            v = (v << 8) | b_[at + i];
        }
        return v;
    }

    // The object's children: the first reference's place and how many there are.
    bool children(std::uint64_t object, std::uint64_t& first, std::uint64_t& n) const {
        const std::uint64_t at = readBig(tableStart_ + object * offsetSize_, offsetSize_);
        // Objects lie between the header and the offset table.
        if (at < 8 || at >= tableStart_) {
            return false;
        }
        const std::uint8_t marker = b_[at];
        const unsigned type = marker >> 4;
        n = 0;
        first = at + 1;
        // Only arrays, sets and dictionaries hold references to other objects. Other types count
        // as leaves with no children, and their contents are not checked here.
        if (type != 0xA && type != 0xC && type != 0xD) {
            return true;
        }
        n = marker & 0xF;
        // A low half of 0xF means that the count follows as an integer object, whose own low half
        // is the power of two of its width. For AF 10 14 the width is 1 and n is 20, and the
        // references start three bytes after the marker.
        if (n == 0xF) {
            if (first >= tableStart_ || (b_[first] >> 4) != 0x1 || (b_[first] & 0xF) > 3) {
                return false;
            }
            const unsigned width = 1u << (b_[first] & 0xF);
            if (first + 1 + width > tableStart_) {
                return false;
            }
            n = readBig(first + 1, width);
            first += 1 + width;
        }
        if (type == 0xD) {
            // Without this the doubling could wrap to a small count that passes the range check
            // below.
            if (n > std::numeric_limits<std::uint64_t>::max() / 2) {
                return false;
            }
            n *= 2;  // keys, then values
        }
        // The references must end before the offset table. On every path here first is at most
        // tableStart_, so the subtraction cannot wrap.
        return n <= (tableStart_ - first) / refSize_;
    }

    // Walks depth first with its own stack, so nesting costs no call depth. Each object is opened
    // once and its unfolded count kept in nodes; a further reference to it adds that count again
    // without a second walk. Ten objects, each but the last an array of two references to the
    // next, thus count as 1023 nodes.
    const char* walk(std::uint64_t top) {
        enum : std::uint8_t { kNew, kOpen, kDone };
        std::vector<std::uint8_t> state(count_, kNew);
        std::vector<std::uint64_t> nodes(count_, 0);
        struct Frame {
            std::uint64_t object, first, n, next, nodes;
        };
        std::vector<Frame> stack;
        auto open = [&](std::uint64_t object) -> const char* {
            // The count starts at 1 for the object itself.
            Frame f{object, 0, 0, 0, 1};
            if (!children(object, f.first, f.n)) {
                return "damaged binary property list object";
            }
            if (stack.size() >= static_cast<std::size_t>(kMaxDepth)) {
                return "property list nests too deep";
            }
            state[object] = kOpen;
            stack.push_back(f);
            return nullptr;
        };
        if (const char* error = open(top)) {
            return error;
        }
        while (!stack.empty()) {
            Frame& f = stack.back();
            if (f.next == f.n) {
                // Copied out because pop_back() ends the frame that f refers to.
                const std::uint64_t done = f.nodes;
                state[f.object] = kDone;
                nodes[f.object] = done;
                stack.pop_back();
                if (!stack.empty()) {
                    stack.back().nodes += done;
                    if (stack.back().nodes > kMaxNodes) {
                        return "property list unfolds to too many nodes";
                    }
                }
                continue;
            }
            const std::uint64_t child = readBig(f.first + f.next * refSize_, refSize_);
            // Advanced before open(child), whose push_back may move the frames and leave f
            // dangling; f is not used after that call.
            ++f.next;
            if (child >= count_) {
                return "damaged binary property list reference";
            }
            // An open object is still on the stack, so the child is this object or one that
            // contains it.
            if (state[child] == kOpen) {
                return "property list refers to itself";
            }
            if (state[child] == kDone) {
                f.nodes += nodes[child];
                // Checked after each addition, so no stored count exceeds kMaxNodes and the sums
                // stay far from overflow.
                if (f.nodes > kMaxNodes) {
                    return "property list unfolds to too many nodes";
                }
                continue;
            }
            if (const char* error = open(child)) {
                return error;
            }
        }
        return nullptr;
    }

    std::span<const std::uint8_t> b_;
    unsigned offsetSize_ = 0, refSize_ = 0;
    std::uint64_t count_ = 0, tableStart_ = 0;
};

// Element nesting and count of an XML list, read as tags only.
const char* checkXmlShape(std::string_view text) {
    int depth = 0;
    std::uint64_t elements = 0;
    for (std::size_t at = text.find('<'); at != std::string_view::npos; at = text.find('<', at)) {
        const std::string_view rest = text.substr(at);
        // Comments, CDATA blocks and processing instructions may contain ">" themselves, so each
        // is skipped to its own terminator.
        std::string_view close = ">";
        if (rest.starts_with("<!--")) {
            close = "-->";
        } else if (rest.starts_with("<![CDATA[")) {
            close = "]]>";
        } else if (rest.starts_with("<?")) {
            close = "?>";
        }
        const std::size_t end = text.find(close, at + 1);
        if (end == std::string_view::npos) {
            return nullptr;  // unfinished: the library refuses it
        }
        const std::string_view tag = text.substr(at, end + close.size() - at);
        at = end + close.size();
        // Declarations such as <!DOCTYPE ...> are no elements and change neither count.
        if (close != ">" || tag.starts_with("<!")) {
            continue;
        }
        if (tag.starts_with("</")) {
            --depth;
        } else if (!tag.ends_with("/>")) {
            if (++depth > kMaxDepth + 1) {  // one more for the <plist> element
                return "property list nests too deep";
            }
        }
        // Opening and closing tags both arrive here, so <true/> adds one and <string>a</string>
        // adds two.
        if (++elements > kMaxNodes) {
            return "property list has too many nodes";
        }
    }
    return nullptr;
}

const char* checkShape(std::span<const std::uint8_t> bytes) {
    static constexpr char kBinaryMagic[] = "bplist00";
    // The length is tested first so that memcmp reads no further than the input.
    if (bytes.size() >= 8 && std::memcmp(bytes.data(), kBinaryMagic, 8) == 0) {
        return BinaryShape(bytes).check();
    }
    return checkXmlShape({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
}

// Copies one node and, by recursion, its children. A missing node, one below kMaxDepth or one of
// an unlisted type becomes a null Value, and the rest of the tree is still converted.
Value convert(plist_t node, int depth) {
    if (node == nullptr || depth > kMaxDepth) {
        return {};
    }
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
            // Joins both parts into one real: 10 s and 500000 µs give 10.5.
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
                // The library allocates the key for the caller, hence the free below, while the
                // value stays part of the tree. A null key marks the end.
                plist_dict_next_item(node, it, &key, &value);
                if (key == nullptr) {
                    break;
                }
                // A key met twice keeps its later value.
                map[key] = convert(value, depth + 1);
                std::free(key);
            }
            std::free(it);
            return Value(std::move(map));
        }
        default:
            return {};
    }
}

}  // namespace

std::optional<Value> parsePropertyList(std::span<const std::uint8_t> bytes) {
    // plist_from_memory takes a 32-bit length, so a larger size would be cut short by the cast
    // below.
    if (bytes.empty() || bytes.size() > std::numeric_limits<std::uint32_t>::max()) {
        log::error("PropertyList: empty or oversized input");
        return std::nullopt;
    }
    if (const char* refusal = checkShape(bytes)) {
        log::error("PropertyList: refused: %s", refusal);
        return std::nullopt;
    }
    plist_t root = nullptr;
    plist_from_memory(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<std::uint32_t>(bytes.size()), &root);
    // Owns the tree from here on, so it is freed even if convert() throws; a null root is left
    // alone.
    std::unique_ptr<void, PlistFree> owner(root);
    if (root == nullptr) {
        log::error("PropertyList: not a property list");
        return std::nullopt;
    }
    return convert(root, 0);
}

std::optional<Value> parsePropertyList(const std::string& text) {
    return parsePropertyList(std::span<const std::uint8_t>(
        reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::optional<Value> readPropertyListFile(const std::string& filename) {
    auto bytes = FileSystem::getInstance()->readBytes(filename);
    if (!bytes) {
        return std::nullopt;
    }
    auto value = parsePropertyList(*bytes);
    if (!value) {
        // The parser has already logged the reason; this line adds which file it was.
        log::error("PropertyList: cannot read %s", filename.c_str());
    }
    return value;
}

}  // namespace platform
