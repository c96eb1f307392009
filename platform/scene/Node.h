#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/base/Affine.h"
#include "platform/base/Color.h"
#include "platform/base/Geometry.h"
#include "platform/base/Ref.h"

namespace platform {

class Action;
class Component;
class EventListener;
class ProgramState;
class Renderer;
struct Touch;

// A scene-graph node: a transform, a box (content size), children ordered by
// local z-order and then by order of arrival, colour and opacity, components,
// and the per-node share of the scheduler, the action manager and the event
// dispatcher.
//
// Transform: position is where the anchor point (a fraction of the content
// size) sits in the parent; rotation is in degrees, positive clockwise; scale
// applies about the anchor. nodeToParent = T(position) * R * S * T(-anchor * size).
//
// Drawing: the Director calls visit() on the running scene with the identity
// transform. visit() skips invisible nodes, otherwise draws children with
// z-order < 0, then the node itself through draw(), then the other children.
// draw() receives the node-to-world transform; drawing nodes emit their
// triangles through the Renderer in world coordinates.
//
// Running state: a node is running while it is in the running scene
// (onEnter .. onExit). Entering resumes it and leaving pauses it: its
// scheduled callbacks, actions and event listeners work only while it is
// running and not paused.
class Node : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    static RefPtr<Node> create();
    // Prefer create(); a node made with new starts unowned (count 0).
    Node();
    virtual bool init() { return true; }
    ~Node() override;

    // Hierarchy. A child may have one parent; adding a parented node logs an
    // error and changes nothing.
    void addChild(Node* child, int localZOrder, int tag);
    void addChild(Node* child, int localZOrder, const std::string& name);
    void addChild(Node* child, int localZOrder);
    void addChild(Node* child);
    // cleanup: stop the removed node's actions, callbacks and listeners too.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren(bool cleanup = true);
    Node* getParent() const { return parent_; }
    // Children in drawing order (local z-order, then arrival).
    // Virtual so that a widget can present an inner container's children as its own.
    virtual const std::vector<RefPtr<Node>>& getChildren() const { return children_; }
    virtual std::size_t getChildrenCount() const { return children_.size(); }
    virtual Node* getChildByTag(int tag) const;
    virtual Node* getChildByName(const std::string& name) const;

    // Protected children belong to the node's own make-up (a widget's inner
    // parts): drawn and hit like children but not listed, counted or removed
    // with them.
    void addProtectedChild(Node* child, int localZOrder = 0, int tag = kInvalidTag);
    void removeProtectedChild(Node* child, bool cleanup = true);
    void removeAllProtectedChildren(bool cleanup = true);
    const std::vector<RefPtr<Node>>& getProtectedChildren() const { return protectedChildren_; }

    // Setting the z-order moves the node behind its siblings of the same z-order.
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZOrder_; }
    std::uint64_t getOrderOfArrival() const { return orderOfArrival_; }

    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }

    // Free slots for the code that owns the node.
    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }
    void setUserObject(Ref* object) { userObject_ = object; }
    Ref* getUserObject() const { return userObject_; }

    // Geometry.
    virtual void setPosition(Vec2 position);
    void setPosition(float x, float y) { setPosition(Vec2{x, y}); }
    void setPositionX(float x) { setPosition(Vec2{x, getPosition().y}); }
    void setPositionY(float y) { setPosition(Vec2{getPosition().x, y}); }
    // With a normalised position set, the position follows the parent's
    // content size.
    Vec2 getPosition() const;
    float getPositionX() const { return getPosition().x; }
    float getPositionY() const { return getPosition().y; }
    // (0, 0) is the parent's lower-left corner and (1, 1) its upper-right;
    // kept until setPosition is called.
    virtual void setNormalizedPosition(Vec2 position);
    Vec2 getNormalizedPosition() const;
    bool isUsingNormalizedPosition() const { return usingNormalizedPosition_; }

    virtual void setAnchorPoint(Vec2 anchor) { anchorPoint_ = anchor; }
    Vec2 getAnchorPoint() const { return anchorPoint_; }
    Vec2 getAnchorPointInPoints() const {
        return {anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height};
    }
    // Tells every child (onParentSizeChanged), so layouts that follow their
    // parent's size can re-apply.
    virtual void setContentSize(Size size);
    Size getContentSize() const { return contentSize_; }

    virtual void setScale(float scale) { scaleX_ = scaleY_ = scale; }
    virtual void setScaleX(float scale) { scaleX_ = scale; }
    virtual void setScaleY(float scale) { scaleY_ = scale; }
    void setScale(float sx, float sy) { setScaleX(sx), setScaleY(sy); }
    // The x scale (the y scale may differ).
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    virtual void setRotation(float degrees) { rotation_ = degrees; }
    float getRotation() const { return rotation_; }

    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }

    // The box (0, 0, content size) in the parent's space.
    Rect getBoundingBox() const;

    // Transforms and conversions.
    Affine getNodeToParentTransform() const;
    Affine getParentToNodeTransform() const { return getNodeToParentTransform().inverse(); }
    // Up to the root of the node's tree (the scene when it is in one).
    Affine getNodeToWorldTransform() const;
    Affine getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }
    // Up to (excluding) `ancestor`; the whole chain when it is not an ancestor.
    Affine getNodeToAncestorTransform(const Node* ancestor) const;
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;
    // The same, with node points measured from the anchor point.
    Vec2 convertToNodeSpaceAR(Vec2 worldPoint) const;
    Vec2 convertToWorldSpaceAR(Vec2 nodePoint) const;
    Vec2 convertTouchToNodeSpace(const Touch& touch) const;

    // Colour and opacity. The displayed values are the node's own multiplied
    // by the parent's displayed values when the parent cascades them (off by
    // default).
    virtual void setColor(Color3B color);
    Color3B getColor() const { return realColor_; }
    Color3B getDisplayedColor() const { return displayedColor_; }
    virtual void setOpacity(std::uint8_t opacity);
    std::uint8_t getOpacity() const { return realOpacity_; }
    std::uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
    void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return cascadeColor_; }
    void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    virtual void updateDisplayedColor(Color3B parentColor);
    virtual void updateDisplayedOpacity(std::uint8_t parentOpacity);

    // Shader program state the node draws with (null: the default).
    void setProgramState(ProgramState* state);
    ProgramState* getProgramState() const { return programState_; }

    // Components, one per name. addComponent returns false (and keeps the
    // old one) when the name is taken.
    bool addComponent(Component* component);
    bool removeComponent(const std::string& name);
    bool removeComponent(Component* component);
    void removeAllComponents();
    Component* getComponent(const std::string& name) const;

    // Lifecycle hooks; overrides must call the base.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops actions, callbacks and listeners of the node and its subtree.
    virtual void cleanup();
    bool isRunning() const { return running_; }

    // Pausing stops the node's scheduled callbacks, actions and event
    // listeners (not its children's) until resume(). A node is paused until
    // it enters a running scene.
    virtual void pause();
    virtual void resume();
    bool isPaused() const { return paused_; }

    // Scheduling on the Director's scheduler, keyed by name per node.
    void scheduleUpdate(int priority = 0);
    void unscheduleUpdate();
    virtual void update(float dt) { (void)dt; }
    void schedule(std::function<void(float)> callback, float interval, const std::string& key);
    void schedule(std::function<void(float)> callback, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();

    // Actions on the Director's action manager.
    Action* runAction(Action* action);
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActions();
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    // Drawing (see the class comment).
    virtual void visit(Renderer& renderer, const Affine& parentTransform);
    virtual void draw(Renderer& renderer, const Affine& transform) {
        (void)renderer;
        (void)transform;
    }

    // Told when the node gets a parent and whenever that parent's content size
    // changes (nothing to do for a plain node).
    virtual void onParentSizeChanged(Size parentSize) { (void)parentSize; }

    // Calls f on every child and protected child in drawing order (not recursive).
    void forEachChildInDrawOrder(const std::function<void(Node*)>& f) const;

protected:
    // Every addChild ends here; overrides call the base to attach the child.
    virtual void attachChild(Node* child, int localZOrder);

private:
    void insertChild(std::vector<RefPtr<Node>>& list, Node* child, int z);
    // Inserts the child and gives it this node's colour, opacity, size and running state.
    void adoptChild(std::vector<RefPtr<Node>>& list, Node* child, int localZOrder);
    void detachChild(std::vector<RefPtr<Node>>& list, Node* child, bool cleanup);
    void reorderChild(Node* child, int z);

    Node* parent_ = nullptr;
    std::vector<RefPtr<Node>> children_;
    std::vector<RefPtr<Node>> protectedChildren_;
    int localZOrder_ = 0;
    std::uint64_t orderOfArrival_ = 0;
    int tag_ = kInvalidTag;
    std::string name_;
    void* userData_ = nullptr;
    RefPtr<Ref> userObject_;

    Vec2 position_;
    Vec2 normalizedPosition_;
    bool usingNormalizedPosition_ = false;
    Vec2 anchorPoint_;
    Size contentSize_;
    float scaleX_ = 1;
    float scaleY_ = 1;
    float rotation_ = 0;
    bool visible_ = true;

    Color3B realColor_ = Color3B::kWhite;
    Color3B displayedColor_ = Color3B::kWhite;
    std::uint8_t realOpacity_ = 255;
    std::uint8_t displayedOpacity_ = 255;
    bool cascadeColor_ = false;
    bool cascadeOpacity_ = false;

    RefPtr<ProgramState> programState_;
    std::vector<RefPtr<Component>> components_;

    bool running_ = false;
    bool paused_ = true;
    bool transitionFinished_ = false;
};

}  // namespace platform
