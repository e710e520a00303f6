#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "kiln/base/Macros.h"
#include "kiln/base/Ref.h"
#include "kiln/math/AffineTransform.h"
#include "kiln/math/Color.h"
#include "kiln/math/Rect.h"

namespace kiln {

class Action;
class Component;
class EventDispatcher;
class PhysicsBody;
class Renderer;
class Scene;
class Touch;

// The scene-graph node. Positions are in the parent's space, y up; rotation
// is in degrees, clockwise positive. Children are ordered by local z-order,
// ties broken by order of arrival (adding a child, or changing its z-order,
// gives it a new arrival so it sorts above its peers of equal z-order).
class Node : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    KILN_CREATE_FUNC(Node)
    virtual bool init() { return true; }
    ~Node() override;

    // --- tree ---
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    Node* getChildByTag(int tag) const;
    // The first direct child with that name.
    Node* getChildByName(const std::string& name) const;
    const std::vector<Node*>& getChildren() const { return _children; }
    size_t getChildrenCount() const { return _children.size(); }
    Node* getParent() const { return _parent; }
    // Removing with clean-up stops the child's actions and timers, and those
    // of its subtree.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren();
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeFromParent();
    void removeFromParentAndCleanup(bool cleanup);
    virtual void reorderChild(Node* child, int localZOrder);
    // Children in drawing order (z-order, then arrival).
    void sortAllChildren();
    // Stops every action and timer of this node and its subtree.
    virtual void cleanup();

    // --- identity ---
    virtual void setLocalZOrder(int z);
    int getLocalZOrder() const { return _localZOrder; }
    void setGlobalZOrder(float z);
    float getGlobalZOrder() const { return _globalZOrder; }
    uint64_t getOrderOfArrival() const { return _orderOfArrival; }
    void setTag(int tag) { _tag = tag; }
    int getTag() const { return _tag; }
    void setName(const std::string& name) { _name = name; }
    const std::string& getName() const { return _name; }
    void setUserData(void* data) { _userData = data; }
    void* getUserData() const { return _userData; }
    // Retained while set.
    void setUserObject(Ref* object);
    Ref* getUserObject() const { return _userObject; }

    // --- geometry ---
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return _position; }
    float getPositionX() const { return _position.x; }
    float getPositionY() const { return _position.y; }
    void setPositionX(float x) { setPosition(Vec2(x, _position.y)); }
    void setPositionY(float y) { setPosition(Vec2(_position.x, y)); }
    virtual void setScale(float scale);
    virtual void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    // Scale x (assumed uniform).
    float getScale() const { return _scaleX; }
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }
    virtual void setRotation(float degrees);
    float getRotation() const { return _rotation; }
    // A 3-D rotation, in degrees about x, y and z. The z part is the ordinary
    // rotation; x and y are kept as data and drawn as a foreshortening.
    virtual void setRotation3D(const Vec3& degrees);
    Vec3 getRotation3D() const;
    virtual void setSkewX(float degrees);
    virtual void setSkewY(float degrees);
    float getSkewX() const { return _skewX; }
    float getSkewY() const { return _skewY; }
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return _anchorPoint; }
    Vec2 getAnchorPointInPoints() const;
    // Layers place themselves by their lower-left corner whatever the anchor.
    virtual void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return _ignoreAnchorPointForPosition; }
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return _contentSize; }
    // The content rectangle in the parent's space (axis-aligned box).
    Rect getBoundingBox() const;

    virtual AffineTransform getNodeToParentAffineTransform() const;
    AffineTransform getParentToNodeAffineTransform() const;
    AffineTransform getNodeToWorldAffineTransform() const;
    AffineTransform getWorldToNodeAffineTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // The same, measured from the anchor point.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;

    // --- look ---
    virtual void setVisible(bool visible);
    bool isVisible() const { return _visible; }
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return _opacity; }
    // Opacity as drawn: own opacity times the cascaded opacity of ancestors.
    uint8_t getDisplayedOpacity() const;
    void setCascadeOpacityEnabled(bool enabled) { _cascadeOpacity = enabled; }
    bool isCascadeOpacityEnabled() const { return _cascadeOpacity; }
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return _color; }
    Color3B getDisplayedColor() const;
    void setCascadeColorEnabled(bool enabled) { _cascadeColor = enabled; }
    bool isCascadeColorEnabled() const { return _cascadeColor; }
    // The picture this node shows (a sprite's file or frame name, a button's
    // normal picture), for tools that describe a scene: empty when it has none.
    virtual std::string getDescriptionPicture() const { return std::string(); }

    // --- life cycle ---
    // Overrides must call the base.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    bool isRunning() const { return _running; }

    // --- actions ---
    // Actions run on a node off the stage wait until it enters; the first
    // step comes in the frame after the run (or after the entry).
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // --- timers ---
    void scheduleUpdate();
    void unscheduleUpdate();
    bool isUpdateScheduled() const;
    virtual void update(float dt);
    using TimerCallback = std::function<void(float dt)>;
    // A named timer: first call when `delay` (or, with no delay, `interval`)
    // has passed, then every `interval`, `repeat` more times (forever by
    // default). Scheduling an existing key again changes its interval.
    void schedule(const TimerCallback& callback, const std::string& key, float interval = 0,
                  unsigned repeat = KILN_REPEAT_FOREVER, float delay = 0);
    void scheduleOnce(const TimerCallback& callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();

    // Pauses this node's actions and timers (not its children's).
    virtual void pause();
    virtual void resume();
    bool isPaused() const { return _paused; }

    // --- components ---
    // Components get update(dt) every frame while the node is on the stage.
    bool addComponent(Component* component);
    bool removeComponent(const std::string& name);
    Component* getComponent(const std::string& name) const;
    void removeAllComponents();
    const std::vector<Component*>& getComponents() const { return _components; }

    EventDispatcher* getEventDispatcher() const;

    // --- physics (docs/physics.md) ---
    // The one body this node carries: retained, none takes it off. The
    // body's origin is the node's anchor point, in world space. It joins the
    // world of the node's scene while the node is on the stage; a body
    // carried by another node is refused (logged).
    void setPhysicsBody(PhysicsBody* body);
    PhysicsBody* getPhysicsBody() const { return _physicsBody; }
    // Puts the body where the node now stands in world space, when the node
    // (or an ancestor) moved or turned since the body was last placed. The
    // node's own setters do it at once; the scene does it before each step.
    void updatePhysicsBodyTransform();

    // --- drawing ---
    // Walks the subtree: children below zero, this node's draw, the rest.
    // `parentTransform` maps the parent's space to the target's pixels.
    virtual void visit(Renderer* renderer, const AffineTransform& parentTransform, uint8_t parentOpacity,
                       const Color3B& parentColor);
    // Draws this node alone; `transform` maps its space to the target's pixels.
    virtual void draw(Renderer* renderer, const AffineTransform& transform, uint8_t opacity,
                      const Color3B& color);

    // Grows whenever a child is added, removed or reordered anywhere, so
    // whoever caches a drawing order can tell it is stale.
    static uint64_t getSceneGraphVersion();

protected:
    Node();
    void insertChild(Node* child, int localZOrder);
    void detachChild(Node* child, size_t index, bool cleanup);

    std::vector<Node*> _children;
    Node* _parent = nullptr;
    bool _reorderDirty = false;

    int _localZOrder = 0;
    float _globalZOrder = 0;
    uint64_t _orderOfArrival = 0;
    int _tag = INVALID_TAG;
    std::string _name;
    void* _userData = nullptr;
    Ref* _userObject = nullptr;

    Vec2 _position;
    float _scaleX = 1, _scaleY = 1;
    float _rotation = 0;
    float _rotationX3D = 0, _rotationY3D = 0;
    float _skewX = 0, _skewY = 0;
    Vec2 _anchorPoint;
    Size _contentSize;
    bool _ignoreAnchorPointForPosition = false;

    bool _visible = true;
    uint8_t _opacity = 255;
    Color3B _color;
    bool _cascadeOpacity = false;
    bool _cascadeColor = false;

    bool _running = false;
    bool _transitionFinished = false;
    bool _paused = false;
    std::vector<Component*> _components;

private:
    friend class Scene;
    // Where the body's origin and angle would be for the node as it stands.
    Vec2 physicsBodyWorldPoint() const;
    float physicsBodyWorldRotation() const;
    void placePhysicsBody();
    // A dynamic body's place after a step, written back into the node.
    void takePhysicsBodyTransform();
    void joinPhysicsWorld();
    void leavePhysicsWorld();
    // Takes the body off: out of its world, no longer told about steps.
    void dropPhysicsBody();

    PhysicsBody* _physicsBody = nullptr;
    // The scene whose world holds the body now.
    Scene* _physicsScene = nullptr;
    // The pose last given to (or taken from) the body.
    Vec2 _physicsPlacedPoint;
    float _physicsPlacedRotation = 0;
    bool _physicsWritingBack = false;
};

}  // namespace kiln
