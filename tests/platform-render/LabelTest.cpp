/*
 * Checks text drawing by rendering labels and counting lit or coloured pixels in parts of the
 * frame, because exact glyph shapes would be too brittle to compare. The tests build labels, add
 * them to the fixture's scene and read back an image with frame(). Sizes, line counts and
 * shrinking are read from the label itself without drawing. The last test exercises line breaking
 * alone, with a made-up width function in place of a font.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GlTestContext.h"
#include "platform/text/Label.h"

using namespace platform;

namespace {

// The tests that expect visible text or measured sizes need this font installed at exactly this
// path.
const std::string kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Pixels brighter than the black background inside a window rectangle.
int litPixels(const Image& image, int x0, int y0, int x1, int y1) {
    int lit = 0;
    // The rectangle is clamped to the image, so callers may pass edges that lie outside it. The
    // right and bottom edges are exclusive, and an empty or reversed rectangle counts 0.
    for (int y = std::max(0, y0); y < std::min(image.getHeight(), y1); ++y) {
        for (int x = std::max(0, x0); x < std::min(image.getWidth(), x1); ++x) {
            // The three channels are summed, so a grey of 20 each (60) still counts as dark and 21
            // each (63) as lit. This ignores the faintest antialiased edges.
            if (image.at(x, y).r + image.at(x, y).g + image.at(x, y).b > 60) {
                ++lit;
            }
        }
    }
    return lit;
}

}  // namespace

class LabelTest : public GlTest {};

TEST_F(LabelTest, VietnameseTextDrawsAndItsSizeFollowsTheFontSize) {
    RefPtr<Label> small = Label::create("Tiếng Việt: ượ ặ ễ", kFont, 10);
    RefPtr<Label> big = Label::create("Tiếng Việt: ượ ặ ễ", kFont, 20);
    const Size s = small->getContentSize(), b = big->getContentSize();
    EXPECT_GT(s.width, 20);
    EXPECT_NEAR(b.width / s.width, 2.0, 0.2);
    EXPECT_NEAR(b.height / s.height, 2.0, 0.2);

    big->setPosition(240, 160);
    scene_->addChild(big);
    const Image image = frame();
    const float k = pixelsPerPoint();
    // The label is placed by its centre, so its box reaches half its size to each side of (240,
    // 160).
    const int x0 = static_cast<int>((240 - b.width / 2) * k),
              x1 = static_cast<int>((240 + b.width / 2) * k);
    // Image rows run down from the top while points run up, hence the subtraction from the height.
    // With 640 rows and 2 pixels per point, y = 160 is row 640 - 320 = 320.
    const int y0 = static_cast<int>(height_ - (160 + b.height / 2) * k);
    const int y1 = static_cast<int>(height_ - (160 - b.height / 2) * k);
    EXPECT_GT(litPixels(image, x0, y0, x1, y1), 200);
    // Nothing may be drawn above the label's box; four rows of slack absorb rounding and soft
    // edges.
    EXPECT_EQ(litPixels(image, 0, 0, width_, y0 - 4), 0);

    // Stacked marks (circumflex and acute over E) reach above a bare capital.
    scene_->removeAllChildren();
    RefPtr<Label> marks = Label::create("Ế", kFont, 40);
    RefPtr<Label> bare = Label::create("E", kFont, 40);
    marks->setPosition(140, 160);
    bare->setPosition(340, 160);
    scene_->addChild(marks);
    scene_->addChild(bare);
    const Image glyphs = frame();
    // Tests strips one row high from the top down and returns the first lit one. A half without
    // any text gives height_, so missing marks fail the comparison below instead of passing.
    auto topRow = [&](int x0, int x1) {
        for (int y = 0; y < height_; ++y) {
            if (litPixels(glyphs, x0, y, x1, y + 1) > 0) {
                return y;
            }
        }
        return height_;
    };
    const int half = width_ / 2;
    // The accented letter has to start more than 10 pixel rows higher than the bare one.
    EXPECT_LT(topRow(0, half) + 10, topRow(half, width_));
}

TEST_F(LabelTest, WrapsInsideAFixedAreaAndShrinksToFit) {
    RefPtr<Label> label = Label::create("một hai ba bốn năm sáu bảy tám", kFont, 16, {80, 0});
    EXPECT_GT(label->getLineCount(), 2u);
    EXPECT_EQ(label->getContentSize().width, 80);

    // The area now has a fixed height as well, so the wrapped lines must shrink below 16 to fit,
    // while the content size stays that of the area.
    label->setDimensions({80, 20});
    label->setOverflow(TextOverflow::Shrink);
    EXPECT_LT(label->getRenderedFontSize(), 16);
    EXPECT_EQ(label->getContentSize(), (Size{80, 20}));

    // Without wrapping one line shrinks until it fits the width.
    label->enableWrap(false);
    EXPECT_EQ(label->getLineCount(), 1u);
    // All nine words now share one line of 80 points, which calls for a smaller font than several
    // lines do.
    EXPECT_LT(label->getRenderedFontSize(), 10);
}

TEST_F(LabelTest, OutlineAndShadowDrawAroundTheText) {
    RefPtr<Label> plain = Label::create("Ô", kFont, 40);
    plain->setPosition(120, 160);
    plain->setTextColor({255, 255, 255, 255});
    RefPtr<Label> styled = Label::create("Ô", kFont, 40);
    styled->setPosition(360, 160);
    styled->enableOutline({255, 0, 0, 255}, 3);
    styled->enableShadow({0, 0, 255, 255}, {6, -6}, 1);
    // The outline counts towards the content size, so the same letter at the same font size
    // becomes wider.
    EXPECT_GT(styled->getContentSize().width, plain->getContentSize().width);
    scene_->addChild(plain);
    scene_->addChild(styled);
    const Image image = frame();
    int red = 0, blue = 0;
    for (int y = 0; y < image.getHeight(); ++y) {
        // Scans the right half only. The styled label stands at x = 360 there and the plain one at
        // 120 is left out.
        for (int x = image.getWidth() / 2; x < image.getWidth(); ++x) {
            const auto p = image.at(x, y);
            // The limits accept slightly blended pixels but reject white text and mixtures of
            // outline and shadow.
            if (p.r > 150 && p.g < 80 && p.b < 80) {
                ++red;
            }
            if (p.b > 150 && p.r < 80 && p.g < 80) {
                ++blue;
            }
        }
    }
    EXPECT_GT(red, 100);
    EXPECT_GT(blue, 100);
}

TEST_F(LabelTest, AlignmentPlacesLinesInTheArea) {
    // Text on the right of a wide area leaves its left part dark.
    RefPtr<Label> label =
        Label::create("x", kFont, 20, {200, 40}, TextHAlignment::Right, TextVAlignment::Center);
    label->setAnchorPoint({0, 0});
    label->setPosition(100, 100);
    scene_->addChild(label);
    const float k = pixelsPerPoint();
    // Counts lit pixels in a vertical strip of the label's area, given in points. The area starts
    // at (100, 100) and is 200 x 40, so it spans x from 100 to 300 and y from 100 to 140.
    auto column = [&](const Image& image, float from, float to) {
        return litPixels(image, static_cast<int>(from * k), static_cast<int>(height_ - 140 * k),
                         static_cast<int>(to * k), static_cast<int>(height_ - 100 * k));
    };
    Image image = frame();
    EXPECT_EQ(column(image, 100, 250), 0);
    EXPECT_GT(column(image, 270, 300), 0);

    label->setHorizontalAlignment(TextHAlignment::Left);
    image = frame();
    EXPECT_GT(column(image, 100, 130), 0);
    EXPECT_EQ(column(image, 150, 300), 0);
}

TEST_F(LabelTest, MissingFontDrawsNothingAndKeepsTheArea) {
    RefPtr<Label> label = Label::create("text", "no-such-font.ttf", 20, {100, 30});
    // An unknown font still gives a usable label, and its fixed area survives so that a layout
    // around it does not collapse.
    EXPECT_EQ(label->getContentSize(), (Size{100, 30}));
    scene_->addChild(label);
    label->setPosition(240, 160);
    EXPECT_EQ(litPixels(frame(), 0, 0, width_, height_), 0);
}

TEST(TextWrap, BreaksAtWordsThenInsideLongWordsAndAtNewlines) {
    // One unit per byte, so the cases read as column counts.
    auto width = [](const std::string& s) { return static_cast<float>(s.size()); };
    struct Case {
        std::string text;
        float width;
        std::vector<std::string> lines;
    };
    // In the second case "one two" is exactly 7 wide and still fits, and the space at the break is
    // dropped. In the last case a second letter would make 4 bytes against a limit of 3, so each
    // line holds a single letter.
    const std::vector<Case> cases = {
        {"one two three", 100, {"one two three"}},
        {"one two three", 7, {"one two", "three"}},
        {"abcdefghij", 4, {"abcd", "efgh", "ij"}},
        {"a\nb c", 100, {"a", "b c"}},
        {"", 10, {""}},
        // A two-byte letter is never cut in half.
        {"\xc3\xa1\xc3\xa1\xc3\xa1", 3, {"\xc3\xa1", "\xc3\xa1", "\xc3\xa1"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextRasterizer::wrap(c.text, c.width, width), c.lines) << c.text;
    }
}
