// Frame recording, comparison and damage without GL: recordings are built by
// hand from quads and compared as the renderer compares a frame with the one
// before it.

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "platform/render/FrameDamage.h"
#include "platform/render/FrameRecording.h"
#include "platform/render/PrefixCachePolicy.h"
#include "platform/render/Texture.h"

namespace platform {
namespace {

// The window in points. The recordings below use a framebuffer of 960 by 640, so one point is two
// pixels.
constexpr Size kArea{480, 320};

// Has a size but no pixels and needs no GL. The tests use it for its identity: two of them are two
// different textures.
class FakeTexture : public Texture {
public:
    int getPixelsWide() const override { return 8; }
    int getPixelsHigh() const override { return 8; }
};

// One rectangle to draw, with everything a comparison looks at. The defaults make it opaque: solid
// white, no texture, normal blending. Tests copy one and change a single field.
struct Quad {
    Quad(Rect where, Color4B colour = {255, 255, 255, 255}, const Texture* picture = nullptr,
         DrawFacts about = {}, BlendFunc blending = BlendFunc::kPremultiplied)
        : box(where), color(colour), texture(picture), facts(about), blend(blending) {}
    Rect box;
    Color4B color;
    // Not owned; the test must hold the texture while the quad is in use.
    const Texture* texture;
    DrawFacts facts;
    BlendFunc blend;
};

// Turns a quad into a batch of two triangles that share the diagonal between corners 1 and 2. The
// arrays end with this call, so the recording must hold vertices of its own to be compared later.
void addQuad(FrameRecording& frame, const Quad& quad) {
    const Rect& r = quad.box;
    const std::array<Vertex, 4> vertices = {Vertex{{r.getMinX(), r.getMinY()}, quad.color, {0, 1}},
                                            Vertex{{r.getMaxX(), r.getMinY()}, quad.color, {1, 1}},
                                            Vertex{{r.getMinX(), r.getMaxY()}, quad.color, {0, 0}},
                                            Vertex{{r.getMaxX(), r.getMaxY()}, quad.color, {1, 0}}};
    const std::array<std::uint16_t, 6> indices = {0, 1, 2, 2, 1, 3};
    TriangleBatch batch;
    batch.texture = quad.texture;
    batch.blend = quad.blend;
    batch.vertices = vertices;
    batch.indices = indices;
    ASSERT_TRUE(frame.addDraw(batch, quad.facts));
}

// A felt over the whole window, then the given quads.
FrameRecording table(const std::vector<Quad>& quads) {
    FrameRecording frame;
    frame.start(kArea, {0, 0, 0, 1}, 960, 640);
    addQuad(frame, {{0, 0, kArea.width, kArea.height}, {20, 90, 40, 255}});
    for (const Quad& quad : quads) {
        addQuad(frame, quad);
    }
    return frame;
}

// Covers x 100 to 140 and y 100 to 160. The damage boxes expected below are worked out from this
// card and from the badge, which covers 300 to 330 and 200 to 230.
const Quad kCard{{100, 100, 40, 60}};
const Quad kBadge{{300, 200, 30, 30}, {200, 40, 40, 255}};

TEST(FrameRecordingTest, DrawsAreMarkedOpaqueOnlyWhenBlendingCannotShow) {
    // Held like any texture a frame draws with, so never on the stack.
    const RefPtr<FakeTexture> texture(new FakeTexture);
    struct Case {
        const char* name;
        Quad quad;
        bool opaque;
    };
    // The recording cannot see a texture's pixels, so it must be told that they have no alpha.
    // Without this fact a textured draw counts as see-through even in a solid colour.
    DrawFacts opaqueTexture;
    opaqueTexture.opaqueTexture = true;
    const Case cases[] = {
        {"solid colour", {{0, 0, 10, 10}}, true},
        {"see-through colour", {{0, 0, 10, 10}, {255, 255, 255, 128}}, false},
        {"opaque texture",
         {{0, 0, 10, 10}, {255, 255, 255, 255}, texture.get(), opaqueTexture},
         true},
        {"texture with alpha", {{0, 0, 10, 10}, {255, 255, 255, 255}, texture.get(), {}}, false},
        {"additive blend",
         {{0, 0, 10, 10}, {255, 255, 255, 255}, nullptr, {}, BlendFunc::kAdditive},
         false},
    };
    for (const Case& c : cases) {
        // Built without the felt, so that item 0 is the quad of the case.
        FrameRecording frame;
        frame.start(kArea, {}, 960, 640);
        addQuad(frame, c.quad);
        EXPECT_EQ(frame.items[0].opaque, c.opaque) << c.name;
    }
}

TEST(FrameRecordingTest, EmptyOrOversizedBatchesAndStrayIndicesAreLeftOut) {
    FrameRecording frame;
    frame.start(kArea, {}, 960, 640);
    EXPECT_FALSE(frame.addDraw(TriangleBatch{}, {}));
    // 65536 vertices. The batch is refused for this count alone; its three indices are fine.
    std::vector<Vertex> many(0x10000);
    const std::array<std::uint16_t, 3> triangle = {0, 1, 2};
    TriangleBatch huge;
    huge.vertices = many;
    huge.indices = triangle;
    EXPECT_FALSE(frame.addDraw(huge, {}));
    const std::array<Vertex, 3> three{};
    // Index 7 points past the three vertices. It is left out by itself and the draw is still
    // recorded with the other five.
    const std::array<std::uint16_t, 6> stray = {0, 1, 2, 0, 1, 7};
    TriangleBatch batch;
    batch.vertices = three;
    batch.indices = stray;
    ASSERT_TRUE(frame.addDraw(batch, {}));
    // The two refused batches left no item behind.
    EXPECT_EQ(frame.items.size(), 1u);
    EXPECT_EQ(frame.items[0].indexCount, 5u);
}

TEST(FrameRecordingTest, AFrameStartsWithACoverOnlyWhenAnOpaqueRectangleHidesAll) {
    EXPECT_TRUE(table({kCard}).startsWithCover());
    FrameRecording small;
    small.start(kArea, {}, 960, 640);
    // Ten points short of the window's width, so what lies behind shows at the right edge.
    addQuad(small, {{0, 0, 470, 320}});
    EXPECT_FALSE(small.startsWithCover());
    FrameRecording faint;
    faint.start(kArea, {}, 960, 640);
    // The full window, but alpha 200 lets the background through.
    addQuad(faint, {{0, 0, 480, 320}, {0, 0, 0, 200}});
    EXPECT_FALSE(faint.startsWithCover());
}

TEST(FrameComparisonTest, EveryChangeOfADrawMakesItDiffer) {
    const RefPtr<FakeTexture> texture(new FakeTexture), other(new FakeTexture);
    // The stamps stand for changes that the texture's address and the vertices do not show: new
    // pixels in the same texture, or new uniforms in the same program.
    DrawFacts facts;
    facts.textureStamp = facts.programStamp = 1;
    facts.opaqueTexture = true;
    const Quad base{{10, 10, 20, 20}, {255, 255, 255, 255}, texture.get(), facts};
    struct Case {
        const char* name;
        Quad changed;
    };
    // Each copy changes one field, so a miss points at the one property that the comparison
    // overlooked.
    Quad moved = base, recoloured = base, retextured = base, restamped = base, reprogrammed = base,
         callbacks = base, reblended = base;
    // Small steps on purpose, half a point here and one colour level below: the comparison is
    // exact and has no tolerance.
    moved.box.origin.x += 0.5f;
    recoloured.color.g = 254;
    retextured.texture = other.get();
    restamped.facts.textureStamp = 2;
    reprogrammed.facts.programStamp = 2;
    // Callbacks may set other uniforms at each draw, so a draw marked this way differs even when
    // everything recorded about it is equal.
    callbacks.facts.changing = true;
    reblended.blend = BlendFunc::kAdditive;
    const Case cases[] = {
        {"moved", moved},          {"recoloured", recoloured},     {"retextured", retextured},
        {"new pixels", restamped}, {"new uniforms", reprogrammed}, {"uniform callbacks", callbacks},
        {"other blend", reblended}};
    const FrameRecording was = table({base});
    // Two recordings built separately are equal by content. Without this check the loop below
    // would also pass if no two frames ever compared equal.
    EXPECT_TRUE(sameFrames(was, table({base})));
    for (const Case& c : cases) {
        EXPECT_FALSE(sameFrames(was, table({c.changed}))) << c.name;
    }
}

TEST(FrameComparisonTest, FramesOfAnotherSetupOrWithARenderTargetAreNotComparable) {
    const FrameRecording was = table({kCard});
    FrameRecording resized = table({kCard});
    resized.framebufferWidth = 1920;
    FrameRecording recoloured = table({kCard});
    recoloured.clearColor = {1, 0, 0, 1};
    FrameRecording withTarget = table({kCard});
    const RefPtr<FakeTexture> target(new FakeTexture);
    withTarget.addBeginTarget(*target, 1, {});
    withTarget.addEndTarget();
    // Comparable is about the set-up and not the content: a card against a badge will do, as long
    // as size and clear colour agree and no render target is used.
    EXPECT_TRUE(comparableFrames(was, table({kBadge})));
    EXPECT_FALSE(comparableFrames(was, resized));
    EXPECT_FALSE(comparableFrames(was, recoloured));
    EXPECT_FALSE(comparableFrames(was, withTarget));
    // A frame with a render target is not even the same as itself, so it cannot be skipped as
    // unchanged.
    EXPECT_FALSE(sameFrames(withTarget, withTarget));
}

TEST(FrameDamageTest, AMovedDrawDamagesItsOldAndNewPlace) {
    Quad moved = kCard;
    // The card now covers 110 to 150 by 104 to 164. The old and new places overlap and become one
    // box from (100, 100) to (150, 164), that is 50 by 64.
    moved.box.origin = {110, 104};
    std::vector<Rect> boxes;
    ASSERT_EQ(findDamage(table({kCard, kBadge}), table({moved, kBadge}), boxes), WholeRedraw::None);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], (Rect{100, 100, 50, 64}));

    // A badge that jumps from one seat to another: its two places, not the
    // box over both.
    Quad jumped = kBadge;
    jumped.box.origin = {20, 20};
    ASSERT_EQ(findDamage(table({kCard, kBadge}), table({kCard, jumped}), boxes), WholeRedraw::None);
    EXPECT_EQ(boxes, (std::vector<Rect>{kBadge.box, jumped.box}));
}

TEST(FrameDamageTest, DrawsThatComeOrGoDamageOnlyTheirOwnBoxes) {
    std::vector<Rect> boxes;
    ASSERT_EQ(findDamage(table({kCard}), table({kCard, kBadge}), boxes), WholeRedraw::None);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], kBadge.box);
    // The card goes and the badge moves up one place in the list. It must still be recognised as
    // the same draw, or its box would be damaged as well.
    ASSERT_EQ(findDamage(table({kCard, kBadge}), table({kBadge}), boxes), WholeRedraw::None);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], kCard.box);

    // Among many draws that stay: a card dealt into a hand drawn before the
    // seats, one taken away elsewhere, a label changed in place.
    std::vector<Quad> seats;
    // Ten unchanged seats from x 10 to 464, between the card dealt before them and the changes
    // after them. They must be matched up although their places in the list have shifted by one.
    for (int i = 0; i < 10; ++i) {
        seats.push_back({{10.0f + 46 * i, 250, 40, 40}, {40, 40, 200, 255}});
    }
    const Quad dealt{{200, 20, 40, 60}};
    const Quad taken{{400, 150, 40, 60}};
    Quad label{{20, 150, 60, 20}};
    std::vector<Quad> was = {kCard};
    was.insert(was.end(), seats.begin(), seats.end());
    was.push_back(taken);
    was.push_back(label);
    was.push_back(kBadge);
    // The old frame already holds its own copy of the label, so just the new one changes. It stays
    // in place, and its old and new boxes are one.
    label.color.g = 0;
    std::vector<Quad> now = {kCard, dealt};
    now.insert(now.end(), seats.begin(), seats.end());
    now.push_back(label);
    now.push_back(kBadge);
    ASSERT_EQ(findDamage(table(was), table(now), boxes), WholeRedraw::None);
    // Boxes come in drawing order: the card dealt before the seats, the one taken after them, then
    // the label.
    EXPECT_EQ(boxes, (std::vector<Rect>{dealt.box, taken.box, label.box}));

    // A clip that comes among them still draws the frame whole.
    FrameRecording clipped = table(was);
    clipped.addClipShape(false, 1);
    addQuad(clipped, kBadge);
    clipped.addClipContent();
    addQuad(clipped, dealt);
    clipped.addEndClip();
    addQuad(clipped, kBadge);
    EXPECT_EQ(findDamage(table(was), clipped, boxes), WholeRedraw::Clip);
}

TEST(FrameDamageTest, NearBoxesMergeAndNoMoreThanTheMostBoxesStay) {
    std::vector<Quad> was, now;
    // Twelve dots 25 points apart, all of them changed, give more boxes than may stay, so some
    // have to be joined across the gaps.
    for (int i = 0; i < 12; ++i) {
        Quad dot{{10.0f + 35 * i, 10, 10, 10}};
        was.push_back(dot);
        dot.color.r = 0;
        now.push_back(dot);
    }
    std::vector<Rect> boxes;
    ASSERT_EQ(findDamage(table(was), table(now), boxes), WholeRedraw::None);
    EXPECT_LE(boxes.size(), kMaxDamageBoxes);
    // The union shows that joining lost no dot and reached no further than the row: the last dot
    // starts at 10 + 35 * 11 = 395 and ends at 405, so the row is 395 wide.
    Rect all = boxes[0];
    for (const Rect& box : boxes) {
        all = all.unionWithRect(box);
    }
    EXPECT_EQ(all, (Rect{10, 10, 395, 10}));

    // Two points apart in one row. The joint box is 22 by 10, an area of 220 for 200 of actual
    // change, which is cheap enough for one pass.
    Quad a{{10, 10, 10, 10}}, b{{22, 10, 10, 10}};
    Quad a2 = a, b2 = b;
    a2.color.g = b2.color.g = 0;
    ASSERT_EQ(findDamage(table({a, b}), table({a2, b2}), boxes), WholeRedraw::None);
    EXPECT_EQ(boxes, (std::vector<Rect>{{10, 10, 22, 10}}));

    // Meeting at a corner, a box over both would be twice their area: two passes.
    Quad c{{22, 22, 10, 10}};
    Quad c2 = c;
    c2.color.g = 0;
    ASSERT_EQ(findDamage(table({a, c}), table({a2, c2}), boxes), WholeRedraw::None);
    EXPECT_EQ(boxes, (std::vector<Rect>{a.box, c.box}));
}

TEST(FrameDamageTest, ManyChangesInOnePlaceCountAsThePlaceTheyCover) {
    // A pack of 40 cards turning over each other in the middle: together
    // far more card area than half the window, but one small place.
    std::vector<Quad> was, now;
    for (int i = 0; i < 40; ++i) {
        // The cards start at x 200 to 204 and y 130 to 136. Their areas add up to 40 * 2400 =
        // 96000, more than half of the window's 153600, so adding up areas would wrongly ask for a
        // whole redraw.
        Quad card{{200.0f + i % 5, 130.0f + i % 7, 40, 60}};
        was.push_back(card);
        card.box.origin.x += 3;
        now.push_back(card);
    }
    std::vector<Rect> boxes;
    ASSERT_EQ(findDamage(table(was), table(now), boxes), WholeRedraw::None);
    // The moved cards start at 207 at most and end at 247, and the lowest edge is 136 + 60 = 196,
    // which gives 47 by 66.
    EXPECT_EQ(boxes, (std::vector<Rect>{{200, 130, 47, 66}}));
}

TEST(FrameDamageTest, OnePieceOfABatchChangingDamagesOnlyItsTriangles) {
    // Two quads far apart in one batch; the right one moves.
    auto frame = [](float x) {
        FrameRecording recording;
        recording.start(kArea, {}, 960, 640);
        const Color4B white{255, 255, 255, 255};
        const std::array<Vertex, 8> vertices = {
            Vertex{{10, 10}, white, {}}, Vertex{{30, 10}, white, {}},
            Vertex{{10, 30}, white, {}}, Vertex{{30, 30}, white, {}},
            Vertex{{x, 200}, white, {}}, Vertex{{x + 20, 200}, white, {}},
            Vertex{{x, 220}, white, {}}, Vertex{{x + 20, 220}, white, {}}};
        const std::array<std::uint16_t, 12> indices = {0, 1, 2, 2, 1, 3, 4, 5, 6, 6, 5, 7};
        TriangleBatch batch;
        batch.vertices = vertices;
        batch.indices = indices;
        recording.addDraw(batch, {});
        return recording;
    };
    std::vector<Rect> boxes;
    ASSERT_EQ(findDamage(frame(400), frame(405), boxes), WholeRedraw::None);
    // The right quad goes from 400 to 420 over to 405 to 425, so the box is 25 wide. The left quad
    // shares the batch but its triangles are unchanged, so nothing at (10, 10) is damaged.
    EXPECT_EQ(boxes, (std::vector<Rect>{{400, 200, 25, 20}}));
}

TEST(FrameDamageTest, WholeRedrawsSayWhy) {
    std::vector<Rect> boxes;
    // 460 by 300 is about nine tenths of the window, where drawing in parts saves next to nothing.
    Quad big{{0, 0, 460, 300}};
    EXPECT_EQ(findDamage(table({kCard}), table({kCard, big}), boxes), WholeRedraw::MostOfTheWindow);

    FrameRecording clipped = table({kCard});
    clipped.addClipShape(false, 1);
    addQuad(clipped, kBadge);
    clipped.addClipContent();
    addQuad(clipped, kCard);
    clipped.addEndClip();
    FrameRecording inverted = table({kCard});
    // The same draws in the same order as in the clipped frame; only the inverted flag differs,
    // and that changes what shows well outside the boxes of the draws.
    inverted.addClipShape(true, 1);
    addQuad(inverted, kBadge);
    inverted.addClipContent();
    addQuad(inverted, kCard);
    inverted.addEndClip();
    EXPECT_EQ(findDamage(table({kCard}), clipped, boxes), WholeRedraw::Clip);
    EXPECT_EQ(findDamage(clipped, inverted, boxes), WholeRedraw::Clip);

    Quad moved = kCard;
    moved.box.origin.y += 1;
    FrameRecording movedInClip = table({kCard});
    movedInClip.addClipShape(false, 1);
    addQuad(movedInClip, kBadge);
    movedInClip.addClipContent();
    addQuad(movedInClip, moved);
    movedInClip.addEndClip();
    // Here the clip is the same in both frames and one draw inside it moved, so the damage can be
    // found as usual. Clips force a whole redraw when they themselves change.
    EXPECT_EQ(findDamage(clipped, movedInClip, boxes), WholeRedraw::None);
}

TEST(FrameDamageTest, AWatchedPointSeesOnlyDrawsOverIt) {
    Quad moved = kBadge;
    moved.box.origin.x += 2;
    const FrameRecording was = table({kCard, kBadge});
    // The frames differ, but neither the old nor the new badge lies over this point; the card that
    // does is unchanged.
    EXPECT_FALSE(drawsChangedAt(was, table({kCard, moved}), {120, 130}));
    EXPECT_TRUE(drawsChangedAt(was, table({kCard, moved}), {310, 210}));
    // The card that covered the point is gone, so a draw that is missing now counts like one that
    // changed.
    EXPECT_TRUE(drawsChangedAt(was, table({kBadge}), {120, 130}));
}

TEST(FrameDamageTest, DamagedPixelsTakeOneMoreOnEachSideWithinTheFramebuffer) {
    // Doubled to pixels this is 20 to 60 on both axes; one more pixel on each side makes 19 to 61.
    EXPECT_EQ(toDamagePixels({10, 10, 20, 20}, kArea, 960, 640), (Rect{19, 19, 42, 42}));
    // In pixels x runs from -10 to 190 and y from 600 to 700. With the extra pixel and cut to the
    // framebuffer that leaves 0 to 191 and 599 to 640.
    EXPECT_EQ(toDamagePixels({-5, 300, 100, 50}, kArea, 960, 640), (Rect{0, 599, 191, 41}));
}

TEST(DamageHistoryTest, AnOlderBufferIsDrawnAgainWhereverTheFramesItMissedChanged) {
    const std::vector<Rect> first = {{10, 10, 20, 20}}, second = {{300, 200, 20, 20}},
                            third = {{100, 100, 10, 10}};
    // The age says how many frames ago the buffer was last drawn: 1 holds the previous frame, 0
    // means that its pixels are unknown. Each call also enters its own frame into the history, so
    // the order of the calls below matters.
    DamageHistory history;
    std::vector<Rect> boxes;
    // The first frame has none before it; then buffers of age 1 draw only
    // each frame's change.
    EXPECT_EQ(history.nextFrame(WholeRedraw::NoFrameBefore, {}, 0, kArea, boxes),
              WholeRedraw::NoFrameBefore);
    ASSERT_EQ(history.nextFrame(WholeRedraw::None, first, 1, kArea, boxes), WholeRedraw::None);
    EXPECT_EQ(boxes, first);
    ASSERT_EQ(history.nextFrame(WholeRedraw::None, second, 1, kArea, boxes), WholeRedraw::None);
    EXPECT_EQ(boxes, second);
    // Two buffers taking turns: this one missed the frame before.
    ASSERT_EQ(history.nextFrame(WholeRedraw::None, third, 2, kArea, boxes), WholeRedraw::None);
    EXPECT_EQ(boxes.size(), 2u);
    Rect all = boxes[0].unionWithRect(boxes[1]);
    // The change of this frame at (100, 100) and the missed one that ends at (320, 220).
    EXPECT_EQ(all, (Rect{100, 100, 220, 120}));
    // Three buffers: it missed the two frames before.
    ASSERT_EQ(history.nextFrame(WholeRedraw::None, first, 3, kArea, boxes), WholeRedraw::None);
    EXPECT_EQ(boxes.size(), 3u);

    struct Case {
        const char* name;
        int age;
        WholeRedraw whole;
    };
    // Neither buffer can be brought up to date from the history, so it is drawn whole although
    // this frame's own change is small.
    const Case cases[] = {{"pixels unknown", 0, WholeRedraw::PixelsNotKept},
                          {"older than the frames kept", 9, WholeRedraw::PixelsNotKept}};
    for (const Case& c : cases) {
        EXPECT_EQ(history.nextFrame(WholeRedraw::None, first, c.age, kArea, boxes), c.whole)
            << c.name;
    }
    // A frame drawn whole for its own reason makes the next older buffer whole too.
    history.nextFrame(WholeRedraw::Clip, {}, 1, kArea, boxes);
    // The buffer of age 1 already holds the frame drawn whole, so this frame's own change is
    // enough.
    EXPECT_EQ(history.nextFrame(WholeRedraw::None, first, 1, kArea, boxes), WholeRedraw::None);
    // Age 3 missed the two frames before this one, and the earlier of them was the whole redraw.
    // No list of boxes covers that, so its reason is passed on.
    EXPECT_EQ(history.nextFrame(WholeRedraw::None, first, 3, kArea, boxes), WholeRedraw::Clip);
}

TEST(PrefixCachePolicyTest, AStillStartIsPicturedABandAFrameAndUsedUntilItChanges) {
    // See-through, so it hides nothing itself; the opaque felt from table() lies below it. The
    // still start is therefore three draws: both felts and the badge.
    const Quad felt2{{0, 0, 480, 320}, {255, 255, 255, 60}};
    Quad moving = kCard;
    // Stores the card's place in the shared quad, so frames built by hand further down have the
    // card exactly where the last frame had it.
    auto frame = [&](float x) {
        moving.box.origin.x = x;
        return table({felt2, kBadge, moving});
    };
    PrefixCachePolicy policy;
    FrameRecording was = frame(0);
    float x = 1;
    // Plays one frame of the renderer: the card moves a point, the plan compares with the frame
    // before, and the new frame then becomes the old one.
    auto next = [&] {
        FrameRecording now = frame(x++);
        const PrefixCachePolicy::Plan plan = policy.plan(was, now, true);
        was = std::move(now);
        return plan;
    };
    // The start has to stay the same for a while before a picture is worth its cost; until then
    // the plan neither uses nor builds one.
    for (int i = 1; i < PrefixCachePolicy::kFramesBeforeCaching; ++i) {
        const PrefixCachePolicy::Plan plan = next();
        EXPECT_EQ(plan.use + plan.build, 0u) << i;
    }
    // The three still draws, band after band; the last band's frame uses it.
    for (int band = 0; band < PrefixCachePolicy::kBands; ++band) {
        const PrefixCachePolicy::Plan plan = next();
        // The count is of draws in the picture and stays at three while the bands go on; the band
        // says which strip of it is made in this frame.
        EXPECT_EQ(plan.build, 3u);
        EXPECT_EQ(plan.band, band);
        EXPECT_EQ(plan.use, band + 1 == PrefixCachePolicy::kBands ? 3u : 0u);
    }
    const PrefixCachePolicy::Plan use = next();
    EXPECT_EQ(use.build, 0u);
    EXPECT_EQ(use.use, 3u);

    // The badge moves: the picture is drawn again round its old and new
    // place and still stands for the three draws.
    Quad badge = kBadge;
    badge.box.origin.x += 20;
    // The card stands where it did in the frame before, so the badge is the one difference.
    FrameRecording now = table({felt2, badge, moving});
    const PrefixCachePolicy::Plan mended = policy.plan(was, now, true);
    EXPECT_TRUE(mended.mend);
    EXPECT_EQ(mended.use, 3u);
    EXPECT_EQ(mended.build, 0u);
    ASSERT_EQ(policy.getMendBoxes().size(), 1u);
    // From 300 to 330 and from 320 to 350 overlap, so one box 50 wide covers both places.
    EXPECT_EQ(policy.getMendBoxes()[0], kBadge.box.unionWithRect(badge.box));

    // Moving on the next frame too, it is no still draw: the picture is made
    // again at once of the two before it, which never changed.
    was = std::move(now);
    badge.box.origin.x += 20;
    now = table({felt2, badge, moving});
    const PrefixCachePolicy::Plan again = policy.plan(was, now, true);
    EXPECT_FALSE(again.mend);
    EXPECT_EQ(again.use, 0u);
    EXPECT_EQ(again.build, 2u);
    EXPECT_EQ(again.band, 0);
    // A band has been made, but the picture must not be drawn from until the last one is done.
    EXPECT_FALSE(policy.isValid());

    // A change over much of the window is made again rather than mended.
    was = frame(0);
    // Enough frames for the wait and all bands, so a finished picture is there again whatever
    // state the policy was left in.
    for (int i = 0; i < PrefixCachePolicy::kFramesBeforeCaching + PrefixCachePolicy::kBands; ++i) {
        next();
    }
    ASSERT_TRUE(policy.isValid());
    // One step of alpha, invisible to the eye, but it changes the full window, so mending would
    // cost as much as a new picture.
    now = table({{{0, 0, 480, 320}, {255, 255, 255, 61}}, kBadge, moving});
    const PrefixCachePolicy::Plan large = policy.plan(was, now, true);
    EXPECT_FALSE(large.mend);
    EXPECT_EQ(large.use, 0u);
    EXPECT_FALSE(policy.isValid());

    // A frame that cannot be compared drops it too.
    was = frame(0);
    for (int i = 0; i < PrefixCachePolicy::kFramesBeforeCaching + PrefixCachePolicy::kBands; ++i) {
        next();
    }
    EXPECT_TRUE(policy.isValid());
    // The start has not changed here; the last argument alone, saying that the frames cannot be
    // compared, drops the picture.
    EXPECT_EQ(policy.plan(was, frame(x), false).use, 0u);
    EXPECT_FALSE(policy.isValid());
}

TEST(PrefixCachePolicyTest, FramesWithNothingNewDrawTheRestOfThePicture) {
    const Quad felt2{{0, 0, 480, 320}, {255, 255, 255, 60}};
    PrefixCachePolicy policy;
    FrameRecording was = table({felt2, kCard});
    // Starts at 1 so that the card moves in the first frame as well. The last round of this loop
    // already makes band 0, which is why the idle frames begin at band 1.
    for (int i = 1; i <= PrefixCachePolicy::kFramesBeforeCaching; ++i) {
        Quad moving = kCard;
        moving.box.origin.x += static_cast<float>(i);
        FrameRecording now = table({felt2, moving});
        policy.plan(was, now, true);
        was = std::move(now);
    }
    EXPECT_EQ(policy.idle(was).band, 1);
    EXPECT_EQ(policy.idle(was).band, 2);
    // Idle frames have time to spare, so each one makes a band; with this last band the picture
    // becomes usable.
    const PrefixCachePolicy::Plan last = policy.idle(was);
    EXPECT_EQ(last.band, 3);
    EXPECT_TRUE(policy.isValid());
    // Once the picture is finished, further idle frames have nothing left to build.
    EXPECT_EQ(policy.idle(was).build, 0u);
}

TEST(PrefixCachePolicyTest, AStartThatHidesNothingIsNeverPictured) {
    FrameRecording was, now;
    for (FrameRecording* frame : {&was, &now}) {
        frame->start(kArea, {}, 960, 640);
        // Alpha 100 over the full window: the start never covers what lies behind it, unlike the
        // frames from table().
        addQuad(*frame, {{0, 0, 480, 320}, {0, 0, 0, 100}});
        addQuad(*frame, kBadge);
        addQuad(*frame, kCard);
    }
    // Moves one corner of the card, the last draw, so the two draws before it are a still start
    // that would otherwise qualify.
    now.vertices.back().position.x += 1;
    PrefixCachePolicy policy;
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(policy.plan(was, now, true).use, 0u);
    }
}

}  // namespace
}  // namespace platform
