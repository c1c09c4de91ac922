// The scene-graph node: transform, colour, children in z-order, lifecycle hooks, actions and
// timers. Everything on screen is a Node; a parent owns (retains) its children.
#pragma once

#include "engine/action/ActionList.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <cstddef>
#include <functional>
#include <new>
#include <string>
#include <vector>

namespace eng {

class Action;
class DrawList;
class Scheduler;
class ActionManager;
class EventDispatcher;

// What a node needs while its subtree is drawn.
struct DrawContext {
    DrawList& list;
    // Pixels per design unit that text is rasterised at (more when the window is stretched).
    float textScale = 1.f;
};

// Line-aligned, so the groups of fields laid out below for the frame's walks are whole cache lines.
class alignas(64) Node : public Ref {
public:
    // Nodes live in a pool of their own, in blocks of whole lines (see Node.cpp).
    static void* operator new(std::size_t size, std::align_val_t alignment);
    static void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept;
    static void operator delete(void* block, std::size_t size, std::align_val_t alignment) noexcept;

    static Node* create();
    virtual bool init();
    ~Node() override;

    // Transform. Rotation is in degrees, clockwise; the anchor is a fraction of the content size.
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return mPosition; }
    float getPositionX() const { return mPosition.x; }
    float getPositionY() const { return mPosition.y; }
    void setPositionX(float x) { setPosition(Vec2(x, mPosition.y)); }
    void setPositionY(float y) { setPosition(Vec2(mPosition.x, y)); }
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return mAnchorPoint; }
    Vec2 getAnchorPointInPoints() const {
        return {mAnchorPoint.x * mContentSize.width, mAnchorPoint.y * mContentSize.height};
    }
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return mContentSize; }
    virtual void setScale(float scale);
    void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    // The uniform scale; when x and y differ it is x.
    float getScale() const { return mScaleX; }
    float getScaleX() const { return mScaleX; }
    float getScaleY() const { return mScaleY; }
    virtual void setRotation(float degrees);
    float getRotation() const { return mRotation; }
    // When set, children are placed relative to the anchor point instead of the bottom-left corner.
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return mIgnoreAnchor; }

    // Appearance. Opacity and colour cascade: a node is drawn with the product of its own and its
    // ancestors' values.
    virtual void setVisible(bool visible) { mVisible = visible; }
    bool isVisible() const { return mVisible; }
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return mOpacity; }
    uint8_t getDisplayedOpacity() const { return mDisplayedOpacity; }
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return mColor; }
    const Color3B& getDisplayedColor() const { return mDisplayedColor; }
    void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return mCascadeOpacity; }
    void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return mCascadeColor; }

    // Identity.
    void setTag(int tag) { mTag = tag; }
    int getTag() const { return mTag; }
    void setName(const std::string& name) { mName = name; }
    const std::string& getName() const { return mName; }
    void setUserData(void* data) { mUserData = data; }
    void* getUserData() const { return mUserData; }
    static constexpr int INVALID_TAG = -1;

    // Children: drawn in local z-order, equal z in order of arrival.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    template <class T> T getChildByName(const std::string& name) const {
        return dynamic_cast<T>(getChildByName(name));
    }
    // Depth-first search of the whole subtree (this node excluded).
    Node* findDescendantByName(const std::string& name) const;
    // The children in draw order (sorted by z on demand).
    const std::vector<Node*>& getChildren() const;
    size_t getChildrenCount() const;
    Node* getParent() const { return mParent; }
    virtual void setLocalZOrder(int z);
    int getLocalZOrder() const { return mLocalZOrder; }
    void reorderChild(Node* child, int localZOrder);

    // Lifecycle. Subclasses call the base first on the way in and last on the way out.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops this subtree's actions and timers for good.
    virtual void cleanup();
    bool isRunning() const { return mRunning; }

    // Actions (run by the director's action manager; wait while the node is not running).
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // Timers and per-frame updates (paused while the node is not running).
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt);
    // `repeat` extra calls after the first (so repeat r calls r + 1 times); kRepeatForever repeats forever.
    void schedule(std::function<void(float)> callback, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void schedule(std::function<void(float)> callback, float interval, const std::string& key);
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();
    // Pauses or resumes this node's actions and timers without leaving the stage.
    void pause();
    void resume();

    // Space conversion. "AR" variants measure from the anchor point instead of the corner.
    const AffineTransform& getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    // The content box in the parent's space.
    Rect getBoundingBox() const;
    // Whether this node and all its ancestors are visible.
    bool isVisibleInTree() const;

    // Drawing. visit() walks the subtree in z-order and calls draw() with the world transform.
    virtual void visit(DrawContext& context, const AffineTransform& parentTransform, bool parentDirty);
    virtual void draw(DrawContext& context, const AffineTransform& worldTransform);
    // Numbers the visible nodes of this subtree in draw order (the same walk as visit) and stamps
    // them with `epoch`; touch dispatch asks the highest number first.
    void assignTouchOrder(unsigned epoch, unsigned& counter);
    // The order from the walk of `epoch`, or 0 when the node was not reached by it.
    unsigned getTouchOrder(unsigned epoch) const { return mTouchEpoch == epoch ? mTouchOrder : 0; }
    bool isPaused() const { return mPaused; }

    Scheduler* getScheduler() const;
    ActionManager* getActionManager() const;
    EventDispatcher* getEventDispatcher() const;

    Node();

protected:
    void updateDisplayedOpacity(uint8_t parentOpacity);
    void updateDisplayedColor(const Color3B& parentColor);
    void markTransformDirty() { mTransformDirty = mWorldDirty = true; }
    void sortChildrenIfNeeded() const;
    AffineTransform computeNodeToParentTransform() const;
    uint8_t parentDisplayedOpacity() const;
    Color3B parentDisplayedColor() const;

    // Laid out for the two walks of a frame, in whole cache lines. The first line (with the
    // reference count) holds what stepping actions reads and writes; drawing reads it and the
    // second. Whatever a frame does not touch comes after.
    Vec2 mPosition;
    bool mVisible = true;
    bool mIgnoreAnchor = false;
    bool mRunning = false;

private:
    friend class ActionManager;
    bool mPaused = true;
    mutable bool mTransformDirty = true;
    bool mWorldDirty = true;
    mutable bool mChildrenUnsorted = false;
    bool mRegisteredForActions = false;

protected:
    uint8_t mDisplayedOpacity = 255;
    Color3B mDisplayedColor;

private:
    // Actions this node runs; the action manager steps them.
    ActionList mActions;

protected:
    int mLocalZOrder = 0;
    float mRotation = 0.f;
    Vec2 mAnchorPoint;
    Size mContentSize;
    float mScaleX = 1.f;
    float mScaleY = 1.f;

private:
    // The world transform of the last visit; recomputed when this node or an ancestor changed.
    AffineTransform mWorldTransform;
    // Last in the line: a walk reads where the children start and end, never the capacity.
    mutable std::vector<Node*> mChildren;
    // Kept for the node's own queries; drawing a node that moved since the last frame works it
    // out without storing it (see visit), so a moving node's frame stays in two lines.
    mutable AffineTransform mTransform;

protected:
    uint8_t mOpacity = 255;
    Color3B mColor;
    bool mCascadeOpacity = true;
    bool mCascadeColor = true;
    // Between onEnterTransitionDidFinish and the next exit: children added meanwhile get both
    // entrance hooks at once, children added before it get the second one with the parent's.
    bool mEntranceFinished = false;
    int mTag = INVALID_TAG;
    Node* mParent = nullptr;
    std::string mName;
    void* mUserData = nullptr;
    unsigned mTouchOrder = 0;
    unsigned mTouchEpoch = 0;

private:
    void insertChild(Node* child, int localZOrder);
    void visitChild(Node* const* children, size_t i, size_t count, DrawContext& context, bool dirty);
    void detachChild(size_t index, bool cleanup);
    // Calls `hook` on every child present when the walk started and still a child when its turn
    // comes; the children are retained meanwhile, so a hook may remove any of them.
    template <class Hook> void forEachChildSafely(Hook hook);

    unsigned mArrival = 0;
    unsigned mNextArrival = 0;
    // Where this node sits in the action manager's target list while registered.
    size_t mActionTargetIndex = 0;
};

constexpr unsigned kRepeatForever = 0xFFFFFFFEu;

} // namespace eng
