/*
 * Drives a layout reader over JSON layouts and checks the node trees, callbacks and problem lists
 * it produces. A recording loader and recording node append what they receive to one journal owned
 * by the running test, so the order of events can be compared as plain strings. Names of members
 * and selectors are offered to the recording node and to an owner object passed into the read, and
 * the tests then call the handlers these return. A second fixture swaps the resource folder for a
 * temporary one, where tests write layouts that include themselves, fan out, throw, nest deeply or
 * point outside the folder.
 */
#include "platform/layout/LayoutReader.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>

#include "PlatformTest.h"
#include "platform/files/FileSystem.h"
#include "platform/layout/LayoutOwner.h"

using namespace platform;

namespace {

// Points at the fixture's journal_ from SetUp to TearDown and is null otherwise. The loader and
// node below dereference it unchecked, so they may only run while a test is active.
std::vector<std::string>* gJournal = nullptr;

// A loader that writes every property it sees to the journal, then lets the
// base apply the common ones.
class RecordingLoader : public NodeLoader {
public:
    // Defined after RecordingNode, which must be a complete type before it can be constructed.
    RefPtr<Node> createNode(Node* parent, LayoutReader& reader) override;
    void note(const std::string& s) { gJournal->push_back(s); }

    // Passing the value on matters even for names the base does not know: its complaint about
    // shadowEnabled is what the first test looks for in the problem list.
    void handleCheck(const PropertyTarget& at, bool v) override {
        note("check " + at.name + "=" + (v ? "true" : "false"));
        NodeLoader::handleCheck(at, v);
    }
    // shadowOpacity stops here, so the base is never asked to apply it; every other byte property
    // goes on to the base.
    void handleByte(const PropertyTarget& at, std::uint8_t v) override {
        note("byte " + at.name + "=" + std::to_string(v));
        if (at.name != "shadowOpacity") {
            NodeLoader::handleByte(at, v);
        }
    }
    // std::to_string prints floats with six decimals, so 18.5 is journalled as 18.500000. The
    // expected strings depend on that form.
    void handleScaledFloat(const PropertyTarget& at, float v) override {
        note("scaledFloat " + at.name + "=" + std::to_string(v));
    }
    void handleLabelledInteger(const PropertyTarget& at, int v) override {
        note("labelledInteger " + at.name + "=" + std::to_string(v));
    }
    void handleFontName(const PropertyTarget& at, const std::string& v) override {
        note("fontName " + at.name + "=" + v);
    }
    void handleText(const PropertyTarget& at, const std::string& v) override {
        note("text " + at.name + "=" + v);
    }
    void handleString(const PropertyTarget& at, const std::string& v) override {
        note("string " + at.name + "=" + v);
        NodeLoader::handleString(at, v);
    }
    // The bar keeps sheet and frame apart, so a picture without a sheet shows an empty left side,
    // as in "|background-0.jpg".
    void handleSpriteFrame(const PropertyTarget& at, const SpriteFrameValue& v) override {
        note("spriteFrame " + at.name + "=" + v.sheet + "|" + v.frame);
    }
    void handleColor(const PropertyTarget& at, Color3B v) override {
        note("color " + at.name + "=" + std::to_string(v.r) + "," + std::to_string(v.g) + "," +
             std::to_string(v.b));
    }
    void handlePoint(const PropertyTarget& at, Vec2 v) override {
        note("point " + at.name + "=" + std::to_string(v.x) + "," + std::to_string(v.y));
        if (at.name != "offset") {
            NodeLoader::handlePoint(at, v);
        }
    }
    // Journals the name alone; the value is checked on the node itself, which works only because
    // the base applies it.
    void handleSize(const PropertyTarget& at, Size v) override {
        note("size " + at.name);
        NodeLoader::handleSize(at, v);
    }
    // An empty click means that nobody resolved the selector. Such a block is journalled but gets
    // no entry in handlers, so looking its node up with at() would throw.
    void handleBlock(const PropertyTarget& at, const BlockValue& v) override {
        note("block " + at.name + "=" + v.selector + (v.click ? " resolved" : " unresolved"));
        if (v.click) {
            handlers[at.node] = v.click;
        }
    }
    // Keyed by raw node pointer and keeps no node alive. The handlers made in these tests also
    // capture a bare this, so call them only while the tree and the owner are still held.
    std::map<Node*, ClickHandler> handlers;
};

// A node class that records when it has loaded, takes custom properties and
// binds members and selectors.
class RecordingNode : public Node,
                      public NodeLoadedListener,
                      public CustomPropertyReceiver,
                      public MemberAssigner,
                      public SelectorResolver {
public:
    // A node without a name is journalled as "loaded " with the trailing space, which is how the
    // tests recognise the root.
    void onNodeLoaded(Node* node, NodeLoader*) override {
        gJournal->push_back("loaded " + node->getName());
    }
    bool onAssignCustomProperty(Ref*, const std::string& name, const Value& value) override {
        gJournal->push_back("custom " + name + "=" + value.asString());
        return true;
    }
    // Accepts one name, and only when this node is itself the target. False means not bound here;
    // okButton, for one, is taken by Owner.
    bool onAssignMember(Ref* target, const std::string& name, Node* node) override {
        if (target != this || name != "descriptionLabel") {
            return false;
        }
        descriptionLabel_ = node;
        return true;
    }
    // Returning an empty handler is the way to say the selector is unknown;
    // RecordingLoader::handleBlock tests for exactly that.
    ClickHandler onResolveMenuItemSelector(Ref* target, const std::string& selector) override {
        if (target != this || selector != "onCloseButtonPressed") {
            return {};
        }
        return [this](Ref*) { ++closes_; };
    }
    Node* descriptionLabel_ = nullptr;
    int closes_ = 0;
};

RefPtr<Node> RecordingLoader::createNode(Node*, LayoutReader&) {
    return RefPtr<Node>(new RecordingNode());
}

// Stands for the caller's side of a read: it is passed to readFile and binds okButton and
// onOkPressed, names that RecordingNode refuses. It derives from Ref so that it can be compared
// with the Ref* target.
struct Owner : Ref, MemberAssigner, SelectorResolver {
    bool onAssignMember(Ref* target, const std::string& name, Node* node) override {
        if (target != this || name != "okButton") {
            return false;
        }
        okButton_ = node;
        return true;
    }
    ClickHandler onResolveMenuItemSelector(Ref* target, const std::string& selector) override {
        if (target != this || selector != "onOkPressed") {
            return {};
        }
        return [this](Ref*) { ++oks_; };
    }
    Node* okButton_ = nullptr;
    int oks_ = 0;
};

class LayoutReaderTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        gJournal = &journal_;
        FileSystem::getInstance()->setResourceRoot("fixtures/layouts");
        // The first test expects titleFont to arrive as fonts/Ours-Bold.ttf, so the alias has to
        // be in place before a layout is read.
        FileSystem::getInstance()->setFontAlias("fonts/Title.ttf", "fonts/Ours-Bold.ttf");
        library_ = LoaderLibrary::create();
        // Kept in the fixture as well as registered, so that tests can reach the handlers it
        // collects.
        loader_ = makeRef<RecordingLoader>();
        library_->registerLoader("Recording", loader_);
    }
    void TearDown() override {
        // The resource root and font alias were set on a shared instance; destroying it keeps them
        // from reaching the next test.
        FileSystem::destroyInstance();
        // journal_ dies with the fixture, so the global pointer must not outlive it.
        gJournal = nullptr;
        PlatformTest::TearDown();
    }
    std::vector<std::string> journal_;
    RefPtr<LoaderLibrary> library_;
    RefPtr<RecordingLoader> loader_;
};

TEST_F(LayoutReaderTest, PropertiesReachTheLoaderInFileOrder) {
    LayoutReader reader(library_);
    auto ownerRef = makeRef<Owner>();
    Owner& owner = *ownerRef;
    RefPtr<Node> root = reader.readFile("common/Panel", &owner);
    ASSERT_TRUE(root);
    // Takes the root's own twelve properties only; entries for children, custom properties and
    // loaded callbacks follow them. The journal must hold at least twelve entries for this range
    // to be valid.
    const std::vector<std::string> rootPart(journal_.begin(), journal_.begin() + 12);
    EXPECT_EQ(rootPart, (std::vector<std::string>{
                            "size contentSize",
                            "check shadowEnabled=true",
                            "byte shadowOpacity=128",
                            "scaledFloat fontSize=18.500000",
                            "labelledInteger alignment=2",
                            "fontName titleFont=fonts/Ours-Bold.ttf",
                            "text caption=Chơi ngay",
                            "spriteFrame normalSpriteFrame=pack-0.plist|btn.png",
                            "spriteFrame background=|background-0.jpg",
                            "color tint=10,20,30",
                            "point offset=1.500000,-2.000000",
                            "block block=onCloseButtonPressed resolved",
                        }));
    EXPECT_EQ(root->getContentSize(), (Size{200, 100}));
    // shadowEnabled is not a node property: the base reported it.
    ASSERT_FALSE(reader.getProblems().empty());
    // Index 0 is enough because shadowEnabled is the second property in the file and the one
    // before it, contentSize, is applied without complaint.
    EXPECT_NE(reader.getProblems()[0].find("shadowEnabled"), std::string::npos);
}

TEST_F(LayoutReaderTest, MembersSelectorsCustomPropertiesAndLoadOrder) {
    LayoutReader reader(library_);
    auto ownerRef = makeRef<Owner>();
    Owner& owner = *ownerRef;
    RefPtr<Node> root = reader.readFile("common/Panel", &owner);
    ASSERT_TRUE(root);
    auto* panel = dynamic_cast<RecordingNode*>(root.get());
    ASSERT_NE(panel, nullptr);

    // Members bound by name, to the root and to the owner.
    ASSERT_NE(panel->descriptionLabel_, nullptr);
    EXPECT_EQ(panel->descriptionLabel_->getName(), "first");
    EXPECT_EQ(panel->descriptionLabel_->getPosition(), (Vec2{10, 20}));
    EXPECT_EQ(panel->descriptionLabel_->getLocalZOrder(), 5);
    EXPECT_EQ(panel->descriptionLabel_->getOpacity(), 100);
    ASSERT_NE(owner.okButton_, nullptr);
    EXPECT_EQ(owner.okButton_->getName(), "second");
    EXPECT_EQ(root->getChildrenCount(), 2u);

    // Selectors resolved by name reach the loader as handlers.
    loader_->handlers.at(root)(root);
    EXPECT_EQ(panel->closes_, 1);
    // at() throws if the button's block was left unresolved, so this line also checks that the
    // owner was asked.
    loader_->handlers.at(owner.okButton_)(owner.okButton_);
    EXPECT_EQ(owner.oks_, 1);
    // An unknown selector still reaches the loader, with an empty handler, instead of being
    // dropped on the way.
    EXPECT_NE(std::find(journal_.begin(), journal_.end(), "block block=onNobodyKnows unresolved"),
              journal_.end());

    // Custom properties, then the loaded callback after every child's.
    auto at = [&](const std::string& s) {
        // Gives the index of the first entry equal to the whole string, or the journal's size if
        // there is none. A missing left-hand entry therefore fails the comparisons below.
        return std::find(journal_.begin(), journal_.end(), s) - journal_.begin();
    };
    EXPECT_LT(at("loaded inner"), at("loaded second"));
    EXPECT_LT(at("loaded second"), at("custom seat=3"));
    // The search compares whole strings, so "loaded " matches the unnamed root and not "loaded
    // inner" or "loaded second".
    EXPECT_LT(at("custom label=xin chào"), at("loaded "));
    EXPECT_EQ(journal_.back(), "loaded ");
}

TEST_F(LayoutReaderTest, BrokenPartsAreSkippedAndReported) {
    LayoutReader reader(library_);
    // No owner is passed here, so the read also has to cope without one.
    RefPtr<Node> root = reader.readFile("common/Broken");
    ASSERT_TRUE(root);
    EXPECT_FALSE(root->isVisible());  // the good property still applied
    EXPECT_EQ(root->getPosition(), (Vec2{0, 0}));
    ASSERT_EQ(root->getChildrenCount(), 1u);  // the absent include is dropped
    EXPECT_EQ(root->getChildren()[0]->getTag(), 77);
    const auto& problems = reader.getProblems();
    // Looks for a fragment in any problem, which leaves the order and the full wording of the
    // messages free to change.
    auto mentions = [&](const std::string& s) {
        return std::any_of(problems.begin(), problems.end(),
                           [&](const std::string& p) { return p.find(s) != std::string::npos; });
    };
    EXPECT_TRUE(mentions("unknown class \"NoSuchWidget\""));
    EXPECT_TRUE(mentions("unknown kind \"vector3\""));
    EXPECT_TRUE(mentions("malformed point"));
    EXPECT_TRUE(mentions("unknown property \"wobble\""));
    EXPECT_TRUE(mentions("member \"leaf\" is not bound"));
    EXPECT_TRUE(mentions("\"common/Absent\" not found"));
}

TEST_F(LayoutReaderTest, FilesThatAreNotLayoutsYieldNull) {
    LayoutReader reader(library_);
    // In turn: no text, an unclosed object, an array at the top, an object without a root, and a
    // root that is not an object. Each must give null and at least one problem.
    for (const char* text : {"", "{", "[1, 2]", "{\"format\": 1}", "{\"root\": 5}"}) {
        EXPECT_FALSE(reader.readText(text)) << text;
        EXPECT_FALSE(reader.getProblems().empty());
    }
    EXPECT_FALSE(reader.readFile("common/Missing"));
}

TEST_F(LayoutReaderTest, ALoaderThatThrowsIsReportedNotFatal) {
    struct Throwing : NodeLoader {
        RefPtr<Node> createNode(Node*, LayoutReader&) override { throw std::bad_function_call(); }
    };
    library_->registerLoader("Throwing", makeRef<Throwing>());
    LayoutReader reader(library_);
    RefPtr<Node> root =
        reader.readText(R"({"root": {"children": [{"class": "Throwing"}, {"class": "Node"}]}})");
    ASSERT_TRUE(root);
    // The throwing child is dropped and its sibling after it is still built, so one of the two
    // remains.
    EXPECT_EQ(root->getChildrenCount(), 1u);
    EXPECT_FALSE(reader.getProblems().empty());
}

TEST_F(LayoutReaderTest, DeepNestingIsRefused) {
    // Builds 300 objects, each inside the children list of the one before, then closes them in
    // matching pairs. The text is valid JSON, so only the depth can be the reason for the problem
    // reported.
    std::string text = "{\"root\": ";
    for (int i = 0; i < 300; ++i) {
        text += "{\"children\": [";
    }
    for (int i = 0; i < 300; ++i) {
        text += "]}";
    }
    text += "}";
    LayoutReader reader(library_);
    RefPtr<Node> root = reader.readText(text);
    ASSERT_TRUE(root);  // the part within the limit is kept
    EXPECT_FALSE(reader.getProblems().empty());
}

}  // namespace

namespace {

namespace fs = std::filesystem;

// Layouts written for one test into their own resource folder.
class HostileLayoutTest : public LayoutReaderTest {
protected:
    void SetUp() override {
        LayoutReaderTest::SetUp();
        std::string pattern = (fs::temp_directory_path() / "rokka-layouts-XXXXXX").string();
        // mkdtemp overwrites the X characters in place, so it needs the string's own writable
        // buffer, and pattern holds the real folder name afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        // Must follow the base SetUp, which points the resource root at the fixtures folder.
        FileSystem::getInstance()->setResourceRoot(dir_.string());
    }
    void TearDown() override {
        // remove_all deletes a symbolic link itself and does not follow it, so a link made by a
        // test leaves its target alone.
        fs::remove_all(dir_);
        LayoutReaderTest::TearDown();
    }
    void put(const std::string& name, const std::string& json) {
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before a reader opens it. Layouts are read by name without ".json", which is why it is
        // added here.
        std::ofstream(dir_ / (name + ".json")) << json;
    }
    // Builds a layout whose root includes the same file several times. With "Leaf" and 2 the
    // children are [{"include": "Leaf"}, {"include": "Leaf"}]; the comma goes before every entry
    // but the first.
    static std::string includes(const std::string& name, int times) {
        std::string children;
        for (int i = 0; i < times; ++i) {
            children += (i ? ", " : "") + std::string(R"({"include": ")") + name + "\"}";
        }
        return R"({"root": {"class": "Node", "children": [)" + children + "]}}";
    }
    // Counts the node itself and everything below it, so a leaf gives 1.
    static int countNodes(Node* node) {
        int n = 1;
        for (Node* child : node->getChildren()) {
            n += countNodes(child);
        }
        return n;
    }
    fs::path dir_;
};

TEST_F(HostileLayoutTest, IncludesFanningOutAreBoundedPerRead) {
    // Each layout includes the next three times: 3^15 nodes unbounded.
    for (int i = 0; i < 15; ++i) {
        // L0 to L14 each include their successor; L15, written below, ends the chain.
        put("L" + std::to_string(i), includes("L" + std::to_string(i + 1), 3));
    }
    put("L15", R"({"root": {"class": "Node"}})");
    LayoutReader reader(library_);
    RefPtr<Node> root = reader.readFile("L0", nullptr, {480, 320});
    ASSERT_TRUE(root);
    // The full tree would have 14,348,907 nodes on its last level alone, so staying under this
    // ceiling shows that the read was cut short while the root was still returned.
    EXPECT_LE(countNodes(root), 20000);
    const auto& problems = reader.getProblems();
    EXPECT_TRUE(std::any_of(problems.begin(), problems.end(), [](const std::string& p) {
        return p.find("too many includes") != std::string::npos;
    }));

    // A layout including itself is refused at once, however many times it does.
    put("Self", includes("Self", 3));
    RefPtr<Node> self = reader.readFile("Self", nullptr, {480, 320});
    ASSERT_TRUE(self);
    EXPECT_EQ(self->getChildrenCount(), 0u);
    // One problem for each of the three refused includes. The same reader has just reported others
    // for L0, so the count also shows that the list starts afresh with each read.
    EXPECT_EQ(reader.getProblems().size(), 3u);
    EXPECT_NE(reader.getProblems()[0].find("includes itself"), std::string::npos);
}

TEST_F(HostileLayoutTest, EachIncludedFileIsReadOncePerRead) {
    // The leaf's loader rewrites the leaf file when it builds a node: a second
    // read of the file would build the changed layout.
    struct Rewriting : NodeLoader {
        fs::path file;
        RefPtr<Node> createNode(Node* parent, LayoutReader& reader) override {
            // The stream closes with this statement, so the changed file is on disk before the
            // next include is handled. From then on Leaf.json describes a plain node with tag 2.
            std::ofstream(file) << R"({"root": {"class": "Node", "properties": [)"
                                << R"({"name": "tag", "kind": "integer", "value": 2}]}})";
            return NodeLoader::createNode(parent, reader);
        }
    };
    auto rewriting = makeRef<Rewriting>();
    rewriting->file = dir_ / "Leaf.json";
    library_->registerLoader("Rewriting", rewriting);
    put("Leaf", R"({"root": {"class": "Rewriting", "properties": [)"
                R"({"name": "tag", "kind": "integer", "value": 1}]}})");
    put("Many", includes("Leaf", 5));
    LayoutReader reader(library_);
    RefPtr<Node> root = reader.readFile("Many", nullptr, {480, 320});
    ASSERT_TRUE(root);
    ASSERT_EQ(root->getChildrenCount(), 5u);
    for (Node* child : root->getChildren()) {
        // Tag 2 on any child would mean that the file was opened again after the first Leaf had
        // been built.
        EXPECT_EQ(child->getTag(), 1);
    }
}

TEST_F(HostileLayoutTest, DeepCustomPropertyValuesAreRefused) {
    struct Case {
        int levels;
        bool taken;
    };
    for (const Case c : {Case{10, true}, Case{100000, false}}) {
        // Ten levels give [[[[[[[[[[1]]]]]]]]]], which must be delivered; 100000 levels must be
        // refused without losing the node that carries the property.
        const std::string value = std::string(c.levels, '[') + "1" + std::string(c.levels, ']');
        LayoutReader reader(library_);
        // Without this, the "custom deep" entry of the first case would count as a delivery in the
        // second.
        journal_.clear();
        RefPtr<Node> root = reader.readText(
            R"({"root": {"class": "Recording", "customProperties": [{"name": "deep", "value": )" +
                value + "}]}}",
            nullptr, {480, 320});
        ASSERT_TRUE(root) << c.levels;
        const bool delivered =
            std::any_of(journal_.begin(), journal_.end(),
                        [](const std::string& s) { return s.rfind("custom deep", 0) == 0; });
        EXPECT_EQ(delivered, c.taken) << c.levels;
        // Empty exactly when the value was taken: a refusal has to leave a problem behind, and a
        // delivery must not.
        EXPECT_EQ(reader.getProblems().empty(), c.taken) << c.levels;
    }
}

TEST_F(HostileLayoutTest, AThrowingIncludedLayoutLeavesTheReaderUsable) {
    // The throw leaves the include from a node-loaded callback, which the
    // reader does not catch inside the include (a loader's own throw it does).
    put("Leaf", R"({"root": {"class": "Node", "properties": [)"
                R"({"name": "tag", "kind": "integer", "value": 77}]}})");
    put("Good", includes("Leaf", 1));
    struct Boom : Node, NodeLoadedListener {
        void onNodeLoaded(Node*, NodeLoader*) override { throw std::runtime_error("boom"); }
    };
    struct BoomLoader : NodeLoader {
        RefPtr<Node> createNode(Node*, LayoutReader&) override { return makeRef<Boom>(); }
    };
    library_->registerLoader("Boom", makeRef<BoomLoader>());
    put("Exploding", R"({"root": {"class": "Boom"}})");
    put("Outer", includes("Exploding", 1));
    LayoutReader reader(library_);
    // Repeating the failed read on one reader lets anything the throw leaves behind, such as an
    // include level or a path, pile up until the later checks notice it.
    for (int i = 0; i < 20; ++i) {
        // The exception must not escape readFile; the whole read gives null instead.
        EXPECT_FALSE(reader.readFile("Outer", nullptr, {480, 320}));
        EXPECT_EQ(reader.getCurrentPath(), "");
    }
    RefPtr<Node> good = reader.readFile("Good", nullptr, {480, 320});
    ASSERT_TRUE(good);
    ASSERT_EQ(good->getChildrenCount(), 1u);
    EXPECT_EQ(good->getChildren()[0]->getTag(), 77);
    // The streamed message is evaluated only when the check fails, so index 0 is never read from
    // an empty list.
    EXPECT_TRUE(reader.getProblems().empty()) << reader.getProblems()[0];
}

TEST_F(HostileLayoutTest, IncludesStayInsideTheResources) {
    // Lies beside dir_, not in it, so that a "../" path can reach it and TearDown does not remove
    // it.
    const fs::path outside = dir_.string() + "-outside";
    fs::create_directories(outside);
    // A valid layout, so it would yield a node if it were read; its absence from the tree is then
    // due to where it lies.
    std::ofstream(outside / "Evil.json") << R"({"root": {"class": "Node"}})";
    fs::create_symlink(outside / "Evil.json", dir_ / "Linked.json");
    put("Leaf", R"({"root": {"class": "Node"}})");
    // Three ways out and one name that stays in: a path through the parent folder, an absolute
    // path, a link inside the folder whose target is outside, and a plain file. For a folder named
    // D the first is "../D-outside/Evil".
    const std::string names[] = {
        "../" + fs::path(outside).filename().string() + "/Evil",
        (outside / "Evil").string(),
        "Linked",
        "Leaf",
    };
    std::string children;
    for (const std::string& name : names) {
        children += (children.empty() ? "" : ", ") + std::string(R"({"include": ")") + name + "\"}";
    }
    put("Outer", R"({"root": {"class": "Node", "children": [)" + children + "]}}");
    LayoutReader reader(library_);
    RefPtr<Node> root = reader.readFile("Outer", nullptr, {480, 320});
    // Done before the assertions, because a failing ASSERT returns at once and would leave the
    // folder behind.
    fs::remove_all(outside);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->getChildrenCount(), 1u);  // only the leaf inside
    EXPECT_EQ(reader.getProblems().size(), 3u);
}

}  // namespace
