/*
 * Checks how names in a layout text are tied to the C++ object that owns the layout. Two plain
 * tests cover the string helpers for member names and source names. The fixture then reads a small
 * JSON layout with an Owner as its owner, which fills members through onAssignMember and hands out
 * click handlers through onResolveMenuItemSelector. The later tests compare the owner's members
 * with the node tree, tap the buttons, and look through the problems the reader collected.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../ui/UiTest.h"
#include "ZUBinding.h"
#include "ZUButton.h"
#include "ZUNodeLoaders.h"
#include "platform/layout/LayoutOwner.h"
#include "platform/layout/LayoutReader.h"
#include "platform/ui/Text.h"

using namespace platform;

namespace {

TEST(MemberName, DropsLeadingAndTrailingUnderscoresOnly) {
    const std::pair<const char*, const char*> cases[] = {
        {"descriptionLabel_", "descriptionLabel"},
        {"circle01_", "circle01"},
        {"__left_button__", "left_button"},
        {"plain", "plain"},
        {"___", ""},
    };
    for (const auto& [identifier, name] : cases) {
        EXPECT_EQ(zu::memberNameOf(identifier), name) << identifier;
    }
}

TEST(BindingSource, NamesTheFileFromItsSourceRootWithoutExtension) {
    // The second path holds both libraries and Classes, and the name starts at libraries, the
    // outer of the two. A bare file name has no root to cut at and just loses its extension.
    const std::pair<const char*, const char*> cases[] = {
        {"/work/tree/Classes/common/InfoDialog.cpp", "Classes/common/InfoDialog"},
        {"/w/libraries/zu-library/src/Classes/ZUButton.cpp",
         "libraries/zu-library/src/Classes/ZUButton"},
        {"Dialog.h", "Dialog"},
    };
    for (const auto& [file, source] : cases) {
        EXPECT_EQ(zu::detail::bindingSource(file), source) << file;
    }
}

// A dialog-like owner: members by identifier or by explicit name, one
// handler serving two buttons through a fixed index.
class Owner : public Ref, public MemberAssigner, public SelectorResolver {
public:
    // Falling through to the final false means the name was not taken; for "circle02_" this shows
    // up later as a problem of the reader.
    bool onAssignMember(Ref* target, const std::string& name, Node* node) override {
        if (target != this) {
            return false;
        }
        ZU_ASSIGN_MEMBER(name, node, descriptionLabel_);
        ZU_ASSIGN_MEMBER(name, node, circle02_);
        // Here the name can't come from the identifier: left_ would give "left", while the layout
        // says "leftButton".
        ZU_ASSIGN_MEMBER_NAMED(name, node, "leftButton", left_);
        ZU_ASSIGN_MEMBER_NAMED(name, node, "rightButton", right_);
        return false;
    }
    ClickHandler onResolveMenuItemSelector(Ref* target, const std::string& selector) override {
        if (target != this) {
            return {};
        }
        // Both selectors lead to onButton, and the bound 0 or 1 is what tells the two buttons
        // apart afterwards.
        ZU_RESOLVE_HANDLER(selector, "onLeftButtonPressed",
                           zu::bindClick(this, &Owner::onButton, 0));
        ZU_RESOLVE_HANDLER(selector, "onRightButtonPressed",
                           zu::bindClick(this, &Owner::onButton, 1));
        ZU_RESOLVE_HANDLER(selector, "onClosePressed", zu::bindClick(this, &Owner::onClose));
        return {};
    }
    void onButton(Ref* sender, int index) {
        pressed.push_back(index);
        senders.push_back(sender);
    }
    void onClose() { ++closes; }

    RefPtr<Text> descriptionLabel_;
    // A plain pointer holds no reference, so it is good just as long as the tree under the
    // fixture's root_ keeps the node.
    Widget* circle02_ = nullptr;
    zu::ButtonEx* left_ = nullptr;
    RefPtr<zu::ButtonEx> right_;
    std::vector<int> pressed;
    std::vector<Ref*> senders;
    int closes = 0;
};

// An empty member name leaves out the whole "member" entry, so the button is not offered to the
// owner. Buttons are 80 wide and placed 100 apart, so their boxes don't overlap and a tap reaches
// a single one.
std::string button(const char* member, const char* selector, float x) {
    return std::string(R"({"class": "ButtonEx", )") +
           (member[0]
                ? std::string(R"("member": {"name": ")") + member + R"(", "target": "owner"}, )"
                : std::string()) +
           R"("properties": [
        {"name": "contentSize", "kind": "size", "value": [80, 40]},
        {"name": "ignoreContentAdaptWithSize", "kind": "check", "value": false},
        {"name": "position", "kind": "point", "value": [)" +
           std::to_string(x) + R"(, 100]},
        {"name": "block", "kind": "block", "value": {"selector": ")" +
           selector + R"(", "target": "owner"}}]})";
}

class BindingTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        auto library = LoaderLibrary::create();
        zu::registerLoaders(*library);
        // The order of children matters, since tests fetch the label and the circle by index 0 and
        // 1. Two entries are mismatched on purpose: "circle02_" keeps its underscore, and
        // "rightButton" is a Text where the owner expects a ButtonEx.
        const std::string text =
            R"({"format": 1, "root": {"class": "Widget", "properties": [
            {"name": "contentSize", "kind": "size", "value": [480, 320]},
            {"name": "anchorPoint", "kind": "point", "value": [0, 0]}], "children": [
            {"class": "Text", "member": {"name": "descriptionLabel", "target": "owner"}},
            {"class": "Widget", "member": {"name": "circle02", "target": "owner"}},
            {"class": "Widget", "member": {"name": "circle02_", "target": "owner"}},
            {"class": "Text", "member": {"name": "rightButton", "target": "owner"}},)" +
            button("leftButton", "onLeftButtonPressed", 100) + "," +
            button("", "onRightButtonPressed", 200) + "," + button("", "onNobodyKnowsThis", 300) +
            "," + button("", "onClosePressed", 400) + "]}}";
        owner_ = makeRef<Owner>();
        LayoutReader reader(library);
        root_ = reader.readText(text, owner_, Size{480, 320});
        ASSERT_TRUE(root_);
        // The reader is local to SetUp, so its problems are copied for the tests to search.
        problems_ = reader.getProblems();
        scene_->addChild(root_);
    }
    bool reported(const std::string& part) const {
        for (const auto& p : problems_) {
            if (p.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    RefPtr<Owner> owner_;
    RefPtr<Node> root_;
    std::vector<std::string> problems_;
};

TEST_F(BindingTest, MembersBindByTheirNameWithoutUnderscores) {
    ASSERT_TRUE(owner_->descriptionLabel_);
    EXPECT_EQ(owner_->descriptionLabel_.get(), root_->getChildren()[0].get());
    EXPECT_EQ(owner_->circle02_, root_->getChildren()[1].get());
    ASSERT_NE(owner_->left_, nullptr);
    // The file's "circle02_" is no name of the owner's.
    EXPECT_TRUE(reported("circle02_"));
    // The search is by substring, and a report on "circle02_" would also match a bare circle02.
    // The closing quote in the pattern keeps the two names apart.
    EXPECT_FALSE(reported("\"circle02\""));
}

TEST_F(BindingTest, AMemberOfTheWrongTypeStaysNullAndCountsAsHandled) {
    // The failed cast leaves the member null with no report, so code using such a member has to
    // test it for null.
    EXPECT_FALSE(owner_->right_);  // the file binds a Text under "rightButton"
    EXPECT_FALSE(reported("rightButton"));
}

TEST_F(BindingTest, HandlersRunWithTheirFixedArgumentAndUnknownOnesDoNothing) {
    tap({100, 100});
    tap({200, 100});
    tap({300, 100});
    tap({400, 100});
    EXPECT_EQ(owner_->pressed, (std::vector<int>{0, 1}));
    // Must stop the test on failure, because the next line indexes the list.
    ASSERT_EQ(owner_->senders.size(), 2u);
    EXPECT_EQ(owner_->senders[0], owner_->left_);
    EXPECT_EQ(owner_->closes, 1);
    EXPECT_TRUE(reported("onNobodyKnowsThis"));
}

}  // namespace
