/*
 * Keeps the scene tree: nodes own their children through reference-counted lists sorted by z-order
 * and arrival, while the link back to the parent is a plain pointer. Adding a child first hands it
 * the parent's colour, opacity and size, then brings it up to the parent's running state; removing
 * it runs the exit hooks before the link is cut. Colour, opacity and lifecycle calls travel down
 * the tree, and transforms are multiplied up it on request. Timers, actions and listeners live in
 * the Director's services with the node as their key, so they must be dropped or paused together
 * with the node.
 */
#include "platform/scene/Node.h"

#include <algorithm>

#include "platform/actions/Action.h"
#include "platform/actions/ActionManager.h"
#include "platform/base/Log.h"
#include "platform/events/EventDispatcher.h"
#include "platform/events/Touch.h"
#include "platform/render/ProgramState.h"
#include "platform/scene/Component.h"
#include "platform/scene/Director.h"
#include "platform/scene/Scheduler.h"

namespace platform {
namespace {

// One counter serves all nodes, so arrival numbers are unique and can be compared between the
// children and the protected children. The first value is 1, and 0 marks a node that was never
// inserted.
std::uint64_t nextArrival() {
    static std::uint64_t counter = 0;
    return ++counter;
}

Director& director() {
    return *Director::getInstance();
}

// Tells the protected children, then the children. Both lists are copied
// before the first call: a child's answer may add or remove children.
template <class Tell>
void tellChildren(const std::vector<RefPtr<Node>>& protectedChildren,
                  const std::vector<RefPtr<Node>>& children, Tell tell) {
    // The copies hold references, so a child removed by a sibling's answer stays alive and is
    // still told. A child added meanwhile is not in the copy and is not told by this loop.
    const auto childrenCopy = children;
    const auto protectedCopy = protectedChildren;
    for (const auto& child : protectedCopy) {
        tell(*child);
    }
    for (const auto& child : childrenCopy) {
        tell(*child);
    }
}

}  // namespace

Node::Node() = default;

RefPtr<Node> Node::create() {
    return createInitialized<Node>();
}

// The Director can be destroyed before the last nodes are, so its services are reached here only
// while an instance exists.
Node::~Node() {
    removeAllComponents();
    if (Director::hasInstance()) {
        director().getScheduler().unscheduleAllForTarget(this);
        director().getEventDispatcher().removeEventListenersForTarget(this);
    }
    // Children held elsewhere outlive this node. Clearing their parent pointer keeps it from
    // dangling and lets them be added to another node.
    for (auto* list : {&children_, &protectedChildren_}) {
        for (auto& child : *list) {
            child->parent_ = nullptr;
        }
    }
}

// Hierarchy

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (child == nullptr) {
        return;
    }
    // Set before attaching, so an onEnter hook run by the attach already sees the tag.
    child->tag_ = tag;
    attachChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (child == nullptr) {
        return;
    }
    child->name_ = name;
    attachChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder) {
    attachChild(child, localZOrder);
}

// Keeps the z-order the child already has, for example one given by setLocalZOrder before it had a
// parent.
void Node::addChild(Node* child) {
    if (child != nullptr) {
        attachChild(child, child->localZOrder_);
    }
}

// Keeps the list sorted by z-order and then arrival, which drawing and lookup rely on. With
// siblings at z 0, 0 and 5, a new child at z 0 lands at index 2, before the 5.
void Node::insertChild(std::vector<RefPtr<Node>>& list, Node* child, int z) {
    child->localZOrder_ = z;
    child->orderOfArrival_ = nextArrival();
    // The newest arrival goes behind every sibling of the same z-order.
    auto at = std::upper_bound(list.begin(), list.end(), z, [](int zOrder, const RefPtr<Node>& n) {
        return zOrder < n->localZOrder_;
    });
    list.emplace(at, child);
}

void Node::attachChild(Node* child, int localZOrder) {
    if (child == nullptr) {
        return;
    }
    if (child->parent_ != nullptr || child == this) {
        log::error("Node::addChild: the child already has a parent");
        return;
    }
    adoptChild(children_, child, localZOrder);
}

// Goes straight to adoptChild, so overrides of attachChild don't see protected children.
void Node::addProtectedChild(Node* child, int localZOrder, int tag) {
    if (child == nullptr) {
        return;
    }
    if (child->parent_ != nullptr || child == this) {
        log::error("Node::addProtectedChild: the child already has a parent");
        return;
    }
    child->tag_ = tag;
    adoptChild(protectedChildren_, child, localZOrder);
}

// The order matters: the parent link comes first because the later hooks may read it, and the size
// is announced before onEnter so that the child enters with its layout applied.
void Node::adoptChild(std::vector<RefPtr<Node>>& list, Node* child, int localZOrder) {
    insertChild(list, child, localZOrder);
    child->parent_ = this;
    // White and 255 are the neutral factors: multiplying by them leaves the child's own colour and
    // opacity unchanged.
    child->updateDisplayedColor(cascadeColor_ ? displayedColor_ : Color3B::kWhite);
    child->updateDisplayedOpacity(cascadeOpacity_ ? displayedOpacity_ : 255);
    child->onParentSizeChanged(contentSize_);
    // A child added to a running node missed the parent's onEnter and gets it now. If the parent's
    // transition is still under way, the second call is left to the parent's own
    // onEnterTransitionDidFinish.
    if (running_) {
        child->onEnter();
        if (transitionFinished_) {
            child->onEnterTransitionDidFinish();
        }
    }
}

void Node::detachChild(std::vector<RefPtr<Node>>& list, Node* child, bool cleanup) {
    auto it =
        std::find_if(list.begin(), list.end(), [child](const auto& n) { return n.get() == child; });
    if (it == list.end()) {
        return;
    }
    // The list may hold the last reference. This one keeps the child alive through the hooks and
    // the erase below.
    RefPtr<Node> keep = *it;
    if (running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    // Without cleanup the actions and callbacks stay registered but paused by onExit, and go on
    // when the node enters again.
    if (cleanup) {
        child->cleanup();
    }
    // Cut after the hooks, so they can still reach the parent.
    child->parent_ = nullptr;
    // Hooks may have changed the list; look again.
    std::erase_if(list, [child](const auto& n) { return n.get() == child; });
}

// A protected child passes this parent test too, but detachChild then doesn't find it in children_
// and does nothing.
void Node::removeChild(Node* child, bool cleanup) {
    if (child == nullptr || child->parent_ != this) {
        return;
    }
    detachChild(children_, child, cleanup);
}

void Node::removeProtectedChild(Node* child, bool cleanup) {
    if (child == nullptr || child->parent_ != this) {
        return;
    }
    detachChild(protectedChildren_, child, cleanup);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_ == nullptr) {
        return;
    }
    Node* parent = parent_;
    // Both kinds of child have the same parent pointer, so the list that holds the node decides
    // which removal to use. The call may destroy this node, and no member is touched after it.
    const bool isProtected = std::none_of(parent->children_.begin(), parent->children_.end(),
                                          [this](const auto& n) { return n.get() == this; });
    if (isProtected) {
        parent->removeProtectedChild(this, cleanup);
    } else {
        parent->removeChild(this, cleanup);
    }
}

// Removes the first match and leaves further children with the same tag in place.
void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) {
        removeChild(child, cleanup);
    }
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name)) {
        removeChild(child, cleanup);
    }
}

void Node::removeAllChildren(bool cleanup) {
    // removeChild erases from children_, so the loop walks a copy. Each removal goes through the
    // virtual removeChild, and overrides see it.
    auto children = children_;
    for (const auto& child : children) {
        removeChild(child, cleanup);
    }
}

void Node::removeAllProtectedChildren(bool cleanup) {
    auto children = protectedChildren_;
    for (const auto& child : children) {
        removeProtectedChild(child, cleanup);
    }
}

// Searches direct children in drawing order, so the lowest z-order wins among equal tags. Asking
// for kInvalidTag finds the first untagged child.
Node* Node::getChildByTag(int tag) const {
    for (const auto& child : children_) {
        if (child->tag_ == tag) {
            return child;
        }
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (const auto& child : children_) {
        if (child->name_ == name) {
            return child;
        }
    }
    return nullptr;
}

// Takes the child out and inserts it again without exit or enter hooks. The fresh arrival number
// puts it behind its equals even when z is unchanged.
void Node::reorderChild(Node* child, int z) {
    for (auto* list : {&children_, &protectedChildren_}) {
        auto it = std::find_if(list->begin(), list->end(),
                               [child](const auto& n) { return n.get() == child; });
        if (it == list->end()) {
            continue;
        }
        // Erasing could drop the last reference before the child is inserted again.
        RefPtr<Node> keep = *it;
        list->erase(it);
        insertChild(*list, child, z);
        return;
    }
}

void Node::setLocalZOrder(int z) {
    if (parent_ != nullptr) {
        parent_->reorderChild(this, z);
    } else {
        localZOrder_ = z;
    }
}

// Merges the two sorted lists: children at z -1 and 2 with a protected child at 0 come out as -1,
// 0, 2. It walks the live lists, so f must not add, remove or reorder children of this node.
void Node::forEachChildInDrawOrder(const std::function<void(Node*)>& f) const {
    auto a = children_.begin(), aEnd = children_.end();
    auto b = protectedChildren_.begin(), bEnd = protectedChildren_.end();
    auto before = [](const Node* x, const Node* y) {
        return x->localZOrder_ != y->localZOrder_ ? x->localZOrder_ < y->localZOrder_
                                                  : x->orderOfArrival_ < y->orderOfArrival_;
    };
    while (a != aEnd || b != bEnd) {
        if (b == bEnd || (a != aEnd && before(*a, *b))) {
            f(*a++);
        } else {
            f(*b++);
        }
    }
}

// Geometry

void Node::setPosition(Vec2 position) {
    position_ = position;
    usingNormalizedPosition_ = false;
}

// A normalised position is worked out on each call: (0.5, 0.5) in a 480 x 320 parent gives (240,
// 160). Without a parent the last plain position is returned.
Vec2 Node::getPosition() const {
    if (usingNormalizedPosition_ && parent_ != nullptr) {
        const Size s = parent_->contentSize_;
        return {normalizedPosition_.x * s.width, normalizedPosition_.y * s.height};
    }
    return position_;
}

void Node::setNormalizedPosition(Vec2 position) {
    normalizedPosition_ = position;
    usingNormalizedPosition_ = true;
}

Vec2 Node::getNormalizedPosition() const {
    if (usingNormalizedPosition_) {
        return normalizedPosition_;
    }
    // Guards the divisions below: with no parent, or a parent of zero width or height, the answer
    // is (0, 0).
    if (parent_ == nullptr || parent_->contentSize_.width == 0 ||
        parent_->contentSize_.height == 0) {
        return {};
    }
    return {position_.x / parent_->contentSize_.width, position_.y / parent_->contentSize_.height};
}

void Node::setContentSize(Size size) {
    // Stored before the children are told, since their getPosition may read it from this node.
    contentSize_ = size;
    tellChildren(protectedChildren_, children_,
                 [size](Node& child) { child.onParentSizeChanged(size); });
}

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().apply(Rect{0, 0, contentSize_.width, contentSize_.height});
}

// The rightmost factor applies first. With size 100 x 50, anchor (0.5, 0.5), scale 2, no rotation
// and position (200, 100), the corner (0, 0) moves to (-50, -25), then (-100, -50), then (100,
// 50).
Affine Node::getNodeToParentTransform() const {
    const Vec2 p = getPosition();
    const Vec2 anchor = getAnchorPointInPoints();
    return Affine::translation(p.x, p.y) * Affine::rotation(rotation_) *
           Affine::scaling(scaleX_, scaleY_) * Affine::translation(-anchor.x, -anchor.y);
}

Affine Node::getNodeToWorldTransform() const {
    return getNodeToAncestorTransform(nullptr);
}

Affine Node::getNodeToAncestorTransform(const Node* ancestor) const {
    Affine t = getNodeToParentTransform();
    // Each parent's transform goes on the left, so it applies after those below it. A null
    // ancestor takes the walk up to the root.
    for (const Node* n = parent_; n != nullptr && n != ancestor; n = n->parent_) {
        t = n->getNodeToParentTransform() * t;
    }
    return t;
}

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

// The anchor is subtracted in node space, after rotation and scale have been undone.
Vec2 Node::convertToNodeSpaceAR(Vec2 worldPoint) const {
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(Vec2 nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Vec2 Node::convertTouchToNodeSpace(const Touch& touch) const {
    return convertToNodeSpace(touch.location);
}

// Colour and opacity

namespace {
// Treats 255 as 1 and rounds down: 128 times 128 gives 16384 / 255, so 64.
std::uint8_t multiply(std::uint8_t a, std::uint8_t b) {
    return static_cast<std::uint8_t>(static_cast<unsigned>(a) * b / 255);
}
}  // namespace

// Works out this node's share of the parent's colour again, then updates the subtree. A parent
// that doesn't cascade counts as white.
void Node::setColor(Color3B color) {
    realColor_ = color;
    const bool inherit = parent_ != nullptr && parent_->cascadeColor_;
    updateDisplayedColor(inherit ? parent_->displayedColor_ : Color3B::kWhite);
}

void Node::setOpacity(std::uint8_t opacity) {
    realOpacity_ = opacity;
    const bool inherit = parent_ != nullptr && parent_->cascadeOpacity_;
    updateDisplayedOpacity(inherit ? parent_->displayedOpacity_ : 255);
}

void Node::updateDisplayedColor(Color3B parentColor) {
    displayedColor_ = {multiply(realColor_.r, parentColor.r), multiply(realColor_.g, parentColor.g),
                       multiply(realColor_.b, parentColor.b)};
    // A node that doesn't cascade passes on white, so its children show their own colours whatever
    // it displays.
    const Color3B passOn = cascadeColor_ ? displayedColor_ : Color3B::kWhite;
    forEachChildInDrawOrder([passOn](Node* child) { child->updateDisplayedColor(passOn); });
}

void Node::updateDisplayedOpacity(std::uint8_t parentOpacity) {
    displayedOpacity_ = multiply(realOpacity_, parentOpacity);
    const std::uint8_t passOn = cascadeOpacity_ ? displayedOpacity_ : 255;
    forEachChildInDrawOrder([passOn](Node* child) { child->updateDisplayedOpacity(passOn); });
}

void Node::setCascadeColorEnabled(bool enabled) {
    if (cascadeColor_ == enabled) {
        return;
    }
    // Setting the same colour again recomputes the subtree under the new flag; without it the
    // children would keep their old displayed colours.
    cascadeColor_ = enabled;
    setColor(realColor_);
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    if (cascadeOpacity_ == enabled) {
        return;
    }
    cascadeOpacity_ = enabled;
    setOpacity(realOpacity_);
}

void Node::setProgramState(ProgramState* state) {
    programState_ = state;
}

// Components

bool Node::addComponent(Component* component) {
    // A component belongs to one node at a time, and its name must be free on this node.
    if (component == nullptr || component->owner_ != nullptr ||
        getComponent(component->getName()) != nullptr) {
        return false;
    }
    components_.emplace_back(component);
    // Set before onAdd, so the hook can already use its owner.
    component->owner_ = this;
    component->onAdd();
    if (running_) {
        component->onEnter();
    }
    return true;
}

bool Node::removeComponent(Component* component) {
    auto it = std::find_if(components_.begin(), components_.end(),
                           [component](const auto& c) { return c.get() == component; });
    if (it == components_.end()) {
        return false;
    }
    // Keeps the component alive for the hooks. It leaves the list first, so a lookup by name
    // inside a hook no longer finds it, while owner_ stays set until they have run.
    RefPtr<Component> keep = *it;
    components_.erase(it);
    if (running_) {
        keep->onExit();
    }
    keep->onRemove();
    keep->owner_ = nullptr;
    return true;
}

bool Node::removeComponent(const std::string& name) {
    Component* c = getComponent(name);
    return c != nullptr && removeComponent(c);
}

void Node::removeAllComponents() {
    // Checks the list again on each turn, since the hooks may change it.
    while (!components_.empty()) {
        removeComponent(components_.back().get());
    }
}

Component* Node::getComponent(const std::string& name) const {
    for (const auto& c : components_) {
        if (c->getName() == name) {
            return c;
        }
    }
    return nullptr;
}

// Lifecycle

void Node::onEnter() {
    // A hook below may release the last outside reference to this node.
    RefPtr<Node> keep(this);
    transitionFinished_ = false;
    // Set before the children are told. A child added by a sibling's onEnter is then entered by
    // adoptChild and is missing from the copied list, so it enters exactly once.
    running_ = true;
    tellChildren(protectedChildren_, children_, [](Node& child) { child.onEnter(); });
    auto components = components_;
    for (const auto& c : components) {
        c->onEnter();
    }
    resume();
}

void Node::onEnterTransitionDidFinish() {
    transitionFinished_ = true;
    tellChildren(protectedChildren_, children_,
                 [](Node& child) { child.onEnterTransitionDidFinish(); });
}

void Node::onExitTransitionDidStart() {
    transitionFinished_ = false;
    tellChildren(protectedChildren_, children_,
                 [](Node& child) { child.onExitTransitionDidStart(); });
}

// Unlike onEnter, the node pauses and its components leave before its children do.
void Node::onExit() {
    RefPtr<Node> keep(this);
    pause();
    // Cleared before the hooks run, so a child added during the exit isn't entered, and one
    // removed by a hook doesn't get a second onExit from detachChild.
    running_ = false;
    auto components = components_;
    for (const auto& c : components) {
        c->onExit();
    }
    tellChildren(protectedChildren_, children_, [](Node& child) { child.onExit(); });
}

void Node::cleanup() {
    RefPtr<Node> keep(this);
    stopAllActions();
    unscheduleAllCallbacks();
    director().getEventDispatcher().removeEventListenersForTarget(this);
    tellChildren(protectedChildren_, children_, [](Node& child) { child.cleanup(); });
}

// Later schedule and runAction calls pass paused_ along, so work added to a paused node starts
// paused too. The children are left as they are.
void Node::pause() {
    paused_ = true;
    director().getScheduler().pauseTarget(this);
    director().getActionManager().pauseTarget(this);
}

void Node::resume() {
    paused_ = false;
    director().getScheduler().resumeTarget(this);
    director().getActionManager().resumeTarget(this);
}

// Scheduling

void Node::scheduleUpdate(int priority) {
    // The lambda holds a bare pointer to the node. It stays valid because the destructor
    // unschedules everything registered for this target.
    director().getScheduler().scheduleUpdate([this](float dt) { update(dt); }, this, priority,
                                             paused_);
}

void Node::unscheduleUpdate() {
    director().getScheduler().unscheduleUpdate(this);
}

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key) {
    director().getScheduler().schedule(std::move(callback), this, interval, paused_, key);
}

void Node::schedule(std::function<void(float)> callback, float interval, unsigned repeat,
                    float delay, const std::string& key) {
    director().getScheduler().schedule(std::move(callback), this, interval, repeat, delay, paused_,
                                       key);
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
    // Interval and repeat are both 0, which leaves the delay as the only timing.
    director().getScheduler().schedule(std::move(callback), this, 0.0f, 0, delay, paused_, key);
}

void Node::unschedule(const std::string& key) {
    director().getScheduler().unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const {
    return director().getScheduler().isScheduled(key, this);
}

void Node::unscheduleAllCallbacks() {
    Scheduler& scheduler = director().getScheduler();
    // Read before the removal and put back after it, so the scheduler still treats a paused node
    // as paused and agrees with paused_.
    const bool wasPaused = scheduler.isTargetPaused(this);
    scheduler.unscheduleAllForTarget(this);
    if (wasPaused) {
        scheduler.pauseTarget(this);
    }
}

// Actions

Action* Node::runAction(Action* action) {
    if (action == nullptr) {
        return nullptr;
    }
    // An action run before the node has entered is added paused and starts moving with resume().
    director().getActionManager().addAction(action, this, paused_);
    return action;
}

// The action alone is passed, without this node as a target, unlike in the calls by tag.
void Node::stopAction(Action* action) {
    director().getActionManager().removeAction(action);
}

void Node::stopActionByTag(int tag) {
    director().getActionManager().removeActionByTag(tag, this);
}

void Node::stopAllActions() {
    director().getActionManager().removeAllActionsFromTarget(this);
}

Action* Node::getActionByTag(int tag) const {
    return director().getActionManager().getActionByTag(tag, this);
}

std::size_t Node::getNumberOfRunningActions() const {
    return director().getActionManager().getNumberOfRunningActionsInTarget(this);
}

// Drawing

void Node::visit(Renderer& renderer, const Affine& parentTransform) {
    // Returning here hides the whole subtree, not just this node.
    if (!visible_) {
        return;
    }
    RefPtr<Node> keep(this);
    const Affine world = parentTransform * getNodeToParentTransform();
    // The node draws itself just before its first child with z-order 0 or more: children at -1, 0
    // and 3 give -1, self, 0, 3. If no child is at 0 or above, it draws after the loop.
    bool drewSelf = false;
    forEachChildInDrawOrder([&](Node* child) {
        if (!drewSelf && child->localZOrder_ >= 0) {
            draw(renderer, world);
            drewSelf = true;
        }
        child->visit(renderer, world);
    });
    if (!drewSelf) {
        draw(renderer, world);
    }
}

}  // namespace platform
