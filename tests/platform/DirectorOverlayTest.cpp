/*
 * Follows a node set as the director's overlay through its life: it enters at once, is drawn after
 * the scene, is asked about touches before it, and is cleaned up when the overlay is cleared. Two
 * coloured triangles show the drawing order in the renderer's record, while swallowing listeners
 * on both sides show who is asked first.
 */
#include <gtest/gtest.h>

#include "PlatformTest.h"
#include "platform/events/EventDispatcher.h"
#include "platform/events/EventListener.h"
#include "platform/render/NullRenderer.h"

using namespace platform;

namespace {

// Draws one triangle in its colour, covering its content size.
class MarkNode : public Node {
public:
    static RefPtr<MarkNode> make(Color4B color) {
        RefPtr<MarkNode> n(new MarkNode());
        n->color_ = color;
        n->setContentSize({10, 10});
        return n;
    }
    void draw(Renderer& renderer, const Affine& toWorld) override {
        // The corners go through toWorld here, so the batch already holds world positions.
        const Vertex v[3] = {{toWorld.apply({0, 0}), color_, {}},
                             {toWorld.apply({10, 0}), color_, {}},
                             {toWorld.apply({0, 10}), color_, {}}};
        const std::uint16_t indices[3] = {0, 1, 2};
        TriangleBatch batch;
        batch.vertices = v;
        batch.indices = indices;
        renderer.drawTriangles(batch);
    }

private:
    Color4B color_;
};

class DirectorOverlayTest : public PlatformTest {
protected:
    // The renderer is a local of the test body, so the director's pointer to it is cleared before
    // the base teardown runs.
    void TearDown() override {
        director_->setRenderer(nullptr);
        PlatformTest::TearDown();
    }
    // The listener claims and swallows what it is asked about, so a touch leaves one name in
    // asked_: that of the first in line.
    RefPtr<TouchListener> claimer(Node* node, const char* name) {
        auto l = TouchListener::create();
        l->setSwallowTouches(true);
        l->onTouchBegan = [this, name](Touch&, Event&) {
            asked_ += name;
            return true;
        };
        director_->getEventDispatcher().addEventListenerWithSceneGraphPriority(l, node);
        return l;
    }
    std::string asked_;
};

TEST_F(DirectorOverlayTest, DrawnAboveTheSceneAndAskedFirstWhileSet) {
    std::vector<std::string> journal;
    auto overlay = JournalNode::make("overlay", journal);
    auto sceneLayer = MarkNode::make({255, 0, 0, 255});
    auto overlayLayer = MarkNode::make({0, 0, 255, 255});
    scene_->addChild(sceneLayer);
    overlay->addChild(overlayLayer);
    NullRenderer renderer;
    director_->setRenderer(&renderer);

    director_->setOverlay(overlay);
    EXPECT_EQ(journal, (std::vector<std::string>{"overlay enter", "overlay entered"}));
    tick(1.0f / 60);
    ASSERT_EQ(renderer.getDraws().size(), 2u);
    // Index 1 is the later draw and therefore on top: the overlay's blue triangle, over the
    // scene's red one.
    EXPECT_EQ(renderer.getDraws()[1].vertices.at(0).color.b, 255);

    // The scene's listener is added first, so the order of registration cannot be what puts the
    // overlay in front.
    claimer(sceneLayer, "scene ");
    claimer(overlay, "overlay ");
    Touch t;
    t.location = {5, 5};
    director_->getEventDispatcher().dispatchTouch(TouchPhase::Began, t);
    EXPECT_EQ(asked_, "overlay ");

    director_->setOverlay(nullptr);
    EXPECT_EQ(journal.back(), "overlay cleanup");
    tick(1.0f / 60);
    // The record covers the latest frame alone; if draws piled up there would be three.
    EXPECT_EQ(renderer.getDraws().size(), 1u);
}

}  // namespace
