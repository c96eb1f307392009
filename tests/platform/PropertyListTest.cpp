/*
 * Reads property lists in XML and binary form and checks both what is read and what is refused.
 * The first tests cover value kinds, fallbacks and font aliases, using files found through the
 * FileSystem singleton; those tests destroy it at the end so that their paths do not reach later
 * ones. The rest feed the parser hostile or damaged input made in memory. BinaryListBuilder writes
 * binary lists byte by byte, so a test can state references, counts and offsets that contradict
 * each other, and xmlChain makes the matching nested XML.
 */
#include "platform/data/PropertyList.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/files/FileSystem.h"

using namespace platform;

namespace {

TEST(PropertyListTest, ReadsEveryKindIncludingVietnameseText) {
    FileSystem::getInstance()->setResourceRoot("fixtures");
    const auto plist = readPropertyListFile("strings-vi.plist");
    ASSERT_TRUE(plist.has_value());
    const Value& root = *plist;
    ASSERT_TRUE(root.isMap());
    EXPECT_EQ(root["key_play"].asString(), "Chơi ngay");
    EXPECT_EQ(root["key_fine_notify"].asString(), "Rời bàn sẽ bị phạt %s chip. Bạn chắc chứ?");
    EXPECT_EQ(root["tiếng việt"].asString(), "Đặt cược & thắng lớn");
    EXPECT_EQ(root["format"].asInt(), 1);
    EXPECT_EQ(root["negative"].asInt(), -42);
    EXPECT_DOUBLE_EQ(root["ratio"].asDouble(), 0.94);
    EXPECT_TRUE(root["rotated"].asBool());
    // The fallback is true, so a false result can only come from the file and not from a missing
    // key.
    EXPECT_FALSE(root["trimmed"].asBool(true));
    const Value& levels = root["levels"];
    ASSERT_EQ(levels.asArray().size(), 3u);
    EXPECT_EQ(levels[0].asInt(), 1000);
    EXPECT_EQ(levels[1].asString(), "mười nghìn");
    EXPECT_EQ(levels[2]["x"].asInt(), 2);
    FileSystem::destroyInstance();
}

TEST(PropertyListTest, MissingMembersAndWrongKindsFallBack) {
    const auto plist = parsePropertyList(std::string(
        "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>w</key><string>abc</string>"
        "<key>n</key><string>12</string></dict></plist>"));
    ASSERT_TRUE(plist.has_value());
    EXPECT_TRUE((*plist)["absent"].isNull());
    // The text "abc" is no number, so the caller's fallback of 7 comes back, while the string "12"
    // below does convert.
    EXPECT_EQ((*plist)["w"].asInt(7), 7);
    EXPECT_EQ((*plist)["n"].asInt(), 12);
    // Looking inside a string, or by index into a map, gives a null value instead of failing, so
    // lookups can be chained without checking each step.
    EXPECT_TRUE((*plist)["w"]["deeper"].isNull());
    EXPECT_TRUE((*plist)[5].isNull());
}

TEST(PropertyListTest, BrokenInputIsRefused) {
    // Empty text, text that is no list, a list cut off early, and a tag closed in the wrong order.
    // Each must give no value at all rather than a partial one.
    for (const char* text :
         {"", "not a plist", "<plist><dict><key>a</key>",
          "<?xml version=\"1.0\"?><plist><dict><key>a</key><string>x</dict></plist>"}) {
        EXPECT_FALSE(parsePropertyList(std::string(text)).has_value()) << text;
    }
    EXPECT_FALSE(readPropertyListFile("no-such-file.plist").has_value());
}

}  // namespace

#include "platform/files/FontAliases.h"

namespace {

TEST(FontAliasesTest, ShippedAliasesMapScreenFontsToOurFiles) {
    auto* files = platform::FileSystem::getInstance();
    files->setResourceRoot("../../Resources");
    files->setSearchPaths({"Resources-gen/fonts"});
    ASSERT_TRUE(platform::loadFontAliases("font-aliases.plist"));
    const std::string mapped = files->resolveFontName("MyriadPro-BoldCond.ttf");
    // A font with no alias might well come back under its own name, so the test asks for a
    // different name and then for a file that exists under it.
    EXPECT_NE(mapped, "MyriadPro-BoldCond.ttf");
    EXPECT_TRUE(files->isFileExist(mapped)) << mapped;
    EXPECT_FALSE(platform::loadFontAliases("absent.plist"));
    platform::FileSystem::destroyInstance();
}

}  // namespace

namespace {

using Bytes = std::vector<std::uint8_t>;

// Binary property lists built object by object (references and offsets four
// bytes wide), for shapes no tool would write.
class BinaryListBuilder {
public:
    // Returns the object's index, which is the number other objects use to refer to it. Indexes
    // follow the order of adding, so a reference may name an object that is added later.
    std::uint32_t add(Bytes object) {
        objects_.push_back(std::move(object));
        return static_cast<std::uint32_t>(objects_.size() - 1);
    }
    static Bytes array(const std::vector<std::uint32_t>& refs) {
        Bytes b;
        // The low four bits of the marker hold a count up to 14. The value 15 says that the count
        // follows as an integer object, here 0x12 and four bytes.
        if (refs.size() < 15) {
            b.push_back(static_cast<std::uint8_t>(0xA0 | refs.size()));
        } else {
            b = {0xAF, 0x12};
            putBig(b, refs.size(), 4);
        }
        for (std::uint32_t r : refs) {
            putBig(b, r, 4);
        }
        return b;
    }
    // For ASCII text of at most 14 characters, since the length goes straight into the low four
    // bits of the marker: "ab" gives 0x52. A longer string would spoil the marker.
    static Bytes text(const std::string& s) {
        Bytes b{static_cast<std::uint8_t>(0x50 | s.size())};
        b.insert(b.end(), s.begin(), s.end());
        return b;
    }
    static Bytes integer(std::uint8_t v) { return {0x10, v}; }

    // Lays out the header, the objects, a table of their offsets and a 32-byte trailer. For
    // binaryChain(3) the arrays start at 8, 13 and 18 and the integer at 23. The table starts at
    // 25 and takes 16 bytes, and the trailer brings the total to 73. Nothing checks the
    // references, which lets tests build broken lists.
    Bytes build(std::uint32_t top = 0) const {
        Bytes out{'b', 'p', 'l', 'i', 's', 't', '0', '0'};
        std::vector<std::uint64_t> offsets;
        for (const Bytes& o : objects_) {
            offsets.push_back(out.size());
            out.insert(out.end(), o.begin(), o.end());
        }
        const std::uint64_t table = out.size();
        for (std::uint64_t o : offsets) {
            putBig(out, o, 4);
        }
        // The trailer: six zero bytes, the widths of an offset and of a reference, then the object
        // count, the top object and the table's position, eight bytes each. Both widths must match
        // the four bytes that array and the offset loop write.
        out.insert(out.end(), 6, 0);
        out.push_back(4);
        out.push_back(4);
        putBig(out, objects_.size(), 8);
        putBig(out, top, 8);
        putBig(out, table, 8);
        return out;
    }

private:
    // Writes the most significant byte first: 0x0102 at width 4 becomes 00 00 01 02. Bits above
    // the width are dropped.
    static void putBig(Bytes& b, std::uint64_t v, int width) {
        for (int i = width - 1; i >= 0; --i) {
            b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
        }
    }
    std::vector<Bytes> objects_;
};

// Arrays each holding the next, `levels` deep, around one integer.
Bytes binaryChain(int levels) {
    BinaryListBuilder list;
    for (int i = 0; i < levels; ++i) {
        // Object i refers to object i + 1. The last array therefore refers to index `levels`,
        // which is the integer added after the loop.
        list.add(BinaryListBuilder::array({std::uint32_t(i + 1)}));
    }
    list.add(BinaryListBuilder::integer(7));
    return list.build();
}

std::string xmlChain(int levels) {
    std::string text = "<?xml version=\"1.0\"?><plist version=\"1.0\">";
    for (int i = 0; i < levels; ++i) {
        text += "<array>";
    }
    text += "<integer>7</integer>";
    for (int i = 0; i < levels; ++i) {
        text += "</array>";
    }
    return text + "</plist>";
}

TEST(PropertyListTest, SharedReferencesThatUnfoldExponentiallyAreRefused) {
    // Each array holds the next twice: 64 objects that would unfold to 2^64 nodes.
    BinaryListBuilder laughs;
    for (std::uint32_t i = 0; i < 63; ++i) {
        laughs.add(BinaryListBuilder::array({i + 1, i + 1}));
    }
    laughs.add(BinaryListBuilder::integer(1));
    EXPECT_FALSE(parsePropertyList(laughs.build()).has_value());

    // Sharing within reason is what binary writers do, and reads as copies.
    BinaryListBuilder shared;
    // Three references to the one string at index 1, which should read as three separate elements.
    shared.add(BinaryListBuilder::array({1, 1, 1}));
    shared.add(BinaryListBuilder::text("ab"));
    const auto value = parsePropertyList(shared.build());
    ASSERT_TRUE(value.has_value());
    ASSERT_EQ(value->asArray().size(), 3u);
    EXPECT_EQ((*value)[2].asString(), "ab");
}

TEST(PropertyListTest, NestingIsBoundedBeforeTheLibraryParses) {
    struct Case {
        int levels;
        bool read;
    };
    // 200,000 levels used to overflow the stack inside the library.
    for (const Case c : {Case{200, true}, Case{300, false}, Case{200000, false}}) {
        const auto binary = parsePropertyList(binaryChain(c.levels));
        EXPECT_EQ(binary.has_value(), c.read) << "binary, " << c.levels << " levels";
        const auto xml = parsePropertyList(xmlChain(c.levels));
        EXPECT_EQ(xml.has_value(), c.read) << "XML, " << c.levels << " levels";
        if (c.read) {
            // Goes down through the first element once per level to reach the integer, which shows
            // that no level was lost on the way.
            const Value* v = &*binary;
            for (int i = 0; i < c.levels; ++i) {
                v = &(*v)[0];
            }
            EXPECT_EQ(v->asInt(), 7);
        }
    }
    // Only one level deep, but with 600,000 elements: the sheer number of values is refused as
    // well, not just the depth.
    std::string wide = "<?xml version=\"1.0\"?><plist version=\"1.0\"><array>";
    for (int i = 0; i < 600000; ++i) {
        wide += "<true/>";
    }
    EXPECT_FALSE(parsePropertyList(wide + "</array></plist>").has_value());
}

TEST(PropertyListTest, DamagedBinaryListsAreRefused) {
    BinaryListBuilder self;
    self.add(BinaryListBuilder::array({0}));
    BinaryListBuilder dangling;
    // Object 5 does not exist, as this list holds only object 0.
    dangling.add(BinaryListBuilder::array({5}));
    BinaryListBuilder counted;  // claims more references than the bytes hold
    // The count reads 0x7fffffff, over two billion references of four bytes each, and none of them
    // follow. Trusting it would mean a huge allocation or a read past the end.
    counted.add({0xAF, 0x12, 0x7f, 0xff, 0xff, 0xff});
    Bytes badTrailer = binaryChain(3);
    // Only the lowest byte of the table position changes, from 25 to 255, in a list of 73 bytes.
    badTrailer[badTrailer.size() - 1] = 0xff;  // the offset table starts past the end
    Bytes truncated = binaryChain(3);
    // Cuts inside the third array, so the offset table and the trailer are gone.
    truncated.resize(20);
    const std::pair<const char*, Bytes> cases[] = {
        {"refers to itself", self.build()},
        {"dangling reference", dangling.build()},
        {"overlong count", counted.build()},
        {"offset table past the end", badTrailer},
        {"truncated", truncated},
    };
    for (const auto& [name, bytes] : cases) {
        EXPECT_FALSE(parsePropertyList(bytes).has_value()) << name;
    }
    // The undamaged chain is read, so the refusals above come from the damage and not from the
    // builder.
    EXPECT_TRUE(parsePropertyList(binaryChain(3)).has_value());
}

}  // namespace
