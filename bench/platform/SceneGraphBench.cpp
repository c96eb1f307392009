// Per-frame costs of the headless scene graph: drawing traversal, actions,
// scheduled updates and touch dispatch over many listeners.
#include <benchmark/benchmark.h>

#include "platform/actions/Actions.h"
#include "platform/events/EventDispatcher.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Director.h"
#include "platform/scene/Scene.h"

using namespace platform;

namespace {

// Counts draws and nothing else, so the figures are the scene graph's own.
class CountingRenderer : public Renderer {
public:
    void beginFrame(Size, Color4F) override {}
    void endFrame() override {}
    void drawTriangles(const TriangleBatch&) override { ++draws; }
    void beginClipShape(bool, float) override {}
    void beginClippedContent() override {}
    void endClip() override {}
    long draws = 0;
};

// A 10 x 10 square node with no texture coordinates or colours of its own; one draw call per
// visit, so the work measured is the transform and the traversal.
class Quad : public Node {
public:
    void draw(Renderer& renderer, const Affine& t) override {
        const Vertex v[4] = {{t.apply(Vec2{0, 0}), {}, {}},
                             {t.apply(Vec2{10, 0}), {}, {}},
                             {t.apply(Vec2{0, 10}), {}, {}},
                             {t.apply(Vec2{10, 10}), {}, {}}};
        // Two triangles sharing the diagonal between corners 1 and 2, so four vertices are enough.
        const std::uint16_t i[6] = {0, 1, 2, 2, 1, 3};
        renderer.drawTriangles({nullptr, nullptr, BlendFunc::kPremultiplied, v, i});
    }
};

// A scene of `groups` parents with 10 quads each.
RefPtr<Scene> makeScene(int groups) {
    auto scene = Scene::create();
    for (int g = 0; g < groups; ++g) {
        auto parent = Node::create();
        // Parents fill rows of 40, 12 units apart: group 45 lands at (60, 12).
        parent->setPosition(float(g % 40) * 12, float(g / 40) * 12);
        for (int c = 0; c < 10; ++c) {
            RefPtr<Quad> q(new Quad());
            q->setPosition(float(c), 0);
            q->setRotation(float(c * 7));
            // The second argument cycles through -1, 0, 1 as c grows, so it does not follow the
            // order in which the quads are added.
            parent->addChild(q, c % 3 - 1);
        }
        scene->addChild(parent);
    }
    return scene;
}

void BM_DrawTraversal(benchmark::State& state) {
    auto* director = Director::getInstance();
    CountingRenderer renderer;
    // The director is given a pointer to a local, so it must be destroyed before this function
    // returns.
    director->setRenderer(&renderer);
    director->runWithScene(makeScene(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        director->drawScene();
    }
    // Each group counts as 11 nodes, the parent and its 10 quads: 30 groups make 330 items a
    // frame. The scene node itself is left out.
    state.SetItemsProcessed(state.iterations() * state.range(0) * 11);
    Director::destroyInstance();
}
BENCHMARK(BM_DrawTraversal)->Arg(30)->Arg(300);

void BM_ActionsPerFrame(benchmark::State& state) {
    auto* director = Director::getInstance();
    auto scene = Scene::create();
    director->runWithScene(scene);
    for (int i = 0; i < state.range(0); ++i) {
        auto n = Node::create();
        scene->addChild(n);
        // Repeats without end, so the load stays the same however many iterations run. One round
        // lasts a second, 60 steps of the loop below; the two moves cancel out, while the rotation
        // adds 90 each round.
        n->runAction(RepeatForever::create(Sequence::create(
            Spawn::create(MoveBy::create(0.5f, {10, 0}), RotateBy::create(0.5f, 90)),
            easeBackIn(MoveBy::create(0.5f, {-10, 0})))));
    }
    for (auto _ : state) {
        director->mainLoop(1.0f / 60);
    }
    // An item is one animated node with its whole action tree, not a single action.
    state.SetItemsProcessed(state.iterations() * state.range(0));
    Director::destroyInstance();
}
BENCHMARK(BM_ActionsPerFrame)->Arg(100)->Arg(1000);

void BM_TouchDispatch(benchmark::State& state) {
    auto* director = Director::getInstance();
    auto scene = makeScene(static_cast<int>(state.range(0)));
    director->runWithScene(scene);
    auto& dispatcher = director->getEventDispatcher();
    for (const auto& parent : scene->getChildren()) {
        auto l = TouchListener::create();
        // Declines the touch, so that no listener claims it and the same Began can be sent again
        // on each iteration.
        l->onTouchBegan = [](Touch&, Event&) { return false; };
        dispatcher.addEventListenerWithSceneGraphPriority(l, parent);
    }
    Touch touch;
    touch.location = {100, 100};
    for (auto _ : state) {
        dispatcher.dispatchTouch(TouchPhase::Began, touch);
    }
    // The dispatcher reference comes from the director, so it must not be used after this.
    Director::destroyInstance();
}
BENCHMARK(BM_TouchDispatch)->Arg(30)->Arg(300);

}  // namespace

BENCHMARK_MAIN();
