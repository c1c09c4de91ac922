// Node: transform, cascading colour, z-ordered children, lifecycle, actions and timers.
#include "engine/scene/Node.h"

#include "engine/action/Action.h"
#include "engine/action/ActionManager.h"
#include "engine/core/SizeClassPool.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

#include <algorithm>

// A frame walks every node twice, so nodes are kept together in line-aligned blocks, away from
// the heap's other traffic.

namespace eng {

#ifndef ENG_POOLS_USE_HEAP
namespace {
// Upper size in bytes for a pooled object. A subclass that grows past it still works, but its
// objects then come from the global heap instead of the shared blocks.
constexpr std::size_t kLargestPooledNode = 1024;

// The pool is built on first use, so a node created while other statics are still being set up
// finds it ready.
SizeClassPool& nodePool() {
    // Never destroyed: a node held by a static may be released after the pool would have gone.
    static SizeClassPool* pool = new SizeClassPool(64, kLargestPooledNode);
    return *pool;
}

// Both operator new and operator delete ask this question, and the answers must agree for the same
// size and alignment, or a block would go back to an allocator it did not come from. A 1024-byte
// object aligned to 64 is pooled; one of 1025 bytes, or aligned to 128, is not.
bool pooled(std::size_t size, std::align_val_t alignment) {
    return size <= kLargestPooledNode && static_cast<std::size_t>(alignment) <= 64;
}
} // namespace
#endif

void* Node::operator new(std::size_t size, std::align_val_t alignment) {
#ifndef ENG_POOLS_USE_HEAP
    if (pooled(size, alignment)) return nodePool().allocate(size);
#endif
    return ::operator new(size, alignment);
}

// Gives `new (std::nothrow)` the same pool-or-heap choice by calling the throwing form and turning
// bad_alloc into null.
void* Node::operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    try {
        return operator new(size, alignment);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

// `size` is the size of the object's real class, which the virtual destructor supplies even when
// the delete goes through a base pointer. The pool relies on it, since the block is handed back by
// size.
void Node::operator delete(void* block, std::size_t size, std::align_val_t alignment) noexcept {
#ifndef ENG_POOLS_USE_HEAP
    if (pooled(size, alignment)) {
        nodePool().deallocate(block, size);
        return;
    }
#else
    (void)size;
#endif
    ::operator delete(block, alignment);
}

Node::Node() = default;

Node* Node::create() {
    return createWith<Node>();
}

bool Node::init() {
    return true;
}

// Children are only let go here: they get no exit hooks and no cleanup() call. One that someone
// else still retains lives on as a root.
Node::~Node() {
    for (Node* child : mChildren) {
        // Cleared before the release, because a child that survives would otherwise keep a pointer
        // to a destroyed parent.
        child->mParent = nullptr;
        child->release();
    }
    mChildren.clear();
    // A node can outlive the director, for instance when a static holds it. In that case there are
    // no managers left to tell.
    if (Director* director = Director::getInstanceIfAlive()) {
        director->getActionManager()->forgetTarget(this);
        director->getScheduler()->unscheduleAllForTarget(this);
        director->getEventDispatcher()->removeEventListenersForTarget(this);
    }
}

Scheduler* Node::getScheduler() const {
    return Director::getInstance()->getScheduler();
}
ActionManager* Node::getActionManager() const {
    return Director::getInstance()->getActionManager();
}
EventDispatcher* Node::getEventDispatcher() const {
    return Director::getInstance()->getEventDispatcher();
}

void Node::setPosition(const Vec2& position) {
    mPosition = position;
    markTransformDirty();
}

void Node::setAnchorPoint(const Vec2& anchor) {
    mAnchorPoint = anchor;
    markTransformDirty();
}

void Node::setContentSize(const Size& size) {
    // The anchor is stored as a fraction of this size, so a new size moves the anchor in points
    // and with it the translation of the transform.
    mContentSize = size;
    markTransformDirty();
}

void Node::setScale(float scale) {
    mScaleX = mScaleY = scale;
    markTransformDirty();
}

void Node::setScale(float scaleX, float scaleY) {
    mScaleX = scaleX;
    mScaleY = scaleY;
    markTransformDirty();
}

void Node::setScaleX(float scaleX) {
    mScaleX = scaleX;
    markTransformDirty();
}

void Node::setScaleY(float scaleY) {
    mScaleY = scaleY;
    markTransformDirty();
}

void Node::setRotation(float degrees) {
    mRotation = degrees;
    markTransformDirty();
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    mIgnoreAnchor = ignore;
    markTransformDirty();
}

// The opacity this node inherits: 255, which changes nothing, for a root or under a parent that
// does not cascade.
uint8_t Node::parentDisplayedOpacity() const {
    return mParent && mParent->mCascadeOpacity ? mParent->mDisplayedOpacity : 255;
}

Color3B Node::parentDisplayedColor() const {
    return mParent && mParent->mCascadeColor ? mParent->mDisplayedColor : Color3B::WHITE;
}

void Node::setOpacity(uint8_t opacity) {
    mOpacity = opacity;
    updateDisplayedOpacity(parentDisplayedOpacity());
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    // The product is worked out as int, so 255 * 255 does not overflow, and the division rounds
    // down: 128 under a parent at 128 gives 16384 / 255 = 64.
    mDisplayedOpacity = static_cast<uint8_t>(mOpacity * parentOpacity / 255);
    // With cascading off the children are handed 255, so they show their own opacity whatever this
    // node's is. The whole subtree is refreshed at once, which makes each change cost one step per
    // descendant.
    uint8_t handedDown = mCascadeOpacity ? mDisplayedOpacity : 255;
    for (Node* child : mChildren)
        child->updateDisplayedOpacity(handedDown);
}

void Node::setColor(const Color3B& color) {
    mColor = color;
    updateDisplayedColor(parentDisplayedColor());
}

// The same scheme as opacity, channel by channel: a red of 200 under a parent's 100 gives 20000 /
// 255 = 78. White is the neutral value when colour does not cascade.
void Node::updateDisplayedColor(const Color3B& parent) {
    mDisplayedColor = {static_cast<uint8_t>(mColor.r * parent.r / 255),
                       static_cast<uint8_t>(mColor.g * parent.g / 255),
                       static_cast<uint8_t>(mColor.b * parent.b / 255)};
    Color3B handedDown = mCascadeColor ? mDisplayedColor : Color3B::WHITE;
    for (Node* child : mChildren)
        child->updateDisplayedColor(handedDown);
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    mCascadeOpacity = enabled;
    updateDisplayedOpacity(parentDisplayedOpacity());
}

void Node::setCascadeColorEnabled(bool enabled) {
    mCascadeColor = enabled;
    updateDisplayedColor(parentDisplayedColor());
}

void Node::addChild(Node* child) {
    // Keeps the z-order the child was given earlier through setLocalZOrder(); null passes 0 and is
    // dealt with by the overload it forwards to.
    addChild(child, child ? child->mLocalZOrder : 0);
}

void Node::addChild(Node* child, int localZOrder) {
    assert(child && "addChild of null");
    if (!child) return;
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    assert(child && "addChild of null");
    if (!child) return;
    child->mTag = tag;
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    assert(child && "addChild of null");
    if (!child) return;
    child->mName = name;
    insertChild(child, localZOrder);
}

// The addChild() overloads all end here. The child must have no parent: to move a node, remove it
// from the old parent first, retaining it meanwhile if nothing else does.
void Node::insertChild(Node* child, int localZOrder) {
    assert(child->mParent == nullptr && "a node has one parent");
    assert(child != this);
    if (child->mParent) return;
    // This reference is the parent's ownership; detachChild() or the parent's destructor gives it
    // back.
    child->retain();
    child->mLocalZOrder = localZOrder;
    child->mArrival = mNextArrival++;
    child->mParent = this;
    child->markTransformDirty();
    mChildren.push_back(child);
    mChildrenUnsorted = true;
    // The child may have been coloured while it had no parent, so its displayed values are worked
    // out again from the new one before any hook runs.
    child->updateDisplayedOpacity(mCascadeOpacity ? mDisplayedOpacity : 255);
    child->updateDisplayedColor(mCascadeColor ? mDisplayedColor : Color3B::WHITE);
    if (mRunning) {
        child->onEnter();
        // A parent still inside its own entrance hands the second hook down when it gets it; the
        // child may also have been removed again by its own onEnter.
        if (child->mParent == this && mRunning && mEntranceFinished) child->onEnterTransitionDidFinish();
    }
}

// Only direct children are found; null or a node from elsewhere is ignored.
void Node::removeChild(Node* child, bool cleanup) {
    if (!child) return;
    auto it = std::find(mChildren.begin(), mChildren.end(), child);
    if (it == mChildren.end()) return;
    detachChild(static_cast<size_t>(it - mChildren.begin()), cleanup);
}

void Node::detachChild(size_t index, bool cleanup) {
    Node* child = mChildren[index];
    // Hooks may run game code that touches this list, so the child leaves it first.
    mChildren.erase(mChildren.begin() + static_cast<std::ptrdiff_t>(index));
    if (child->mRunning) {
        // The exit hooks and cleanup() run while mParent still points here, so they can reach the
        // parent. A hook that calls removeFromParent() finds the child gone from the list and does
        // nothing, so it is released only once.
        child->onExitTransitionDidStart();
        child->onExit();
    }
    // Without cleanup the node keeps its actions and timers, which suits a node that will be added
    // again.
    if (cleanup) child->cleanup();
    child->mParent = nullptr;
    // May destroy the child, so it comes last.
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name)) removeChild(child, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // Taking from the back avoids shifting the rest of the list. The loop runs until the list is
    // empty, so children added by an exit hook are removed too.
    while (!mChildren.empty())
        detachChild(mChildren.size() - 1, cleanup);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (mParent) mParent->removeChild(this, cleanup);
}

// Looks at direct children only and does not sort first, so if several share a tag, which one is
// returned depends on the list's present order.
Node* Node::getChildByTag(int tag) const {
    for (Node* child : mChildren)
        if (child->mTag == tag) return child;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : mChildren)
        if (child->mName == name) return child;
    return nullptr;
}

// All direct children are checked before any of them is searched deeper, so a direct child wins
// over a namesake inside an earlier sibling.
Node* Node::findDescendantByName(const std::string& name) const {
    for (Node* child : mChildren)
        if (child->mName == name) return child;
    for (Node* child : mChildren)
        if (Node* found = child->findDescendantByName(name)) return found;
    return nullptr;
}

void Node::sortChildrenIfNeeded() const {
    if (!mChildrenUnsorted) return;
    // Arrival breaks ties because list order is not enough: a reordered child keeps its old slot
    // until this sort. Given (z 0, arrival 5), (z -1, arrival 9) and (z 0, arrival 3), the result
    // is arrivals 9, 3, 5.
    std::stable_sort(mChildren.begin(), mChildren.end(), [](const Node* a, const Node* b) {
        return a->mLocalZOrder != b->mLocalZOrder ? a->mLocalZOrder < b->mLocalZOrder
                                                  : a->mArrival < b->mArrival;
    });
    mChildrenUnsorted = false;
}

const std::vector<Node*>& Node::getChildren() const {
    sortChildrenIfNeeded();
    return mChildren;
}

size_t Node::getChildrenCount() const {
    return mChildren.size();
}

void Node::setLocalZOrder(int z) {
    if (mParent) {
        // Under a parent the change goes through reorderChild(), which also marks the parent's
        // list for sorting; setting the field alone would leave the draw order as it was.
        mParent->reorderChild(this, z);
        return;
    }
    mLocalZOrder = z;
}

void Node::reorderChild(Node* child, int localZOrder) {
    if (!child || child->mParent != this) return;
    child->mLocalZOrder = localZOrder;
    // A reordered child goes behind its new equals, as if it had just arrived.
    child->mArrival = mNextArrival++;
    mChildrenUnsorted = true;
}

template <class Hook> void Node::forEachChildSafely(Hook hook) {
    if (mChildren.empty()) return;
    sortChildrenIfNeeded();
    // Lifecycle walks are rare; a snapshot keeps them simple and safe against any removal.
    std::vector<Node*> snapshot = mChildren;
    for (Node* child : snapshot)
        child->retain();
    // A child removed by an earlier hook no longer has this node as its parent and is skipped. The
    // references taken above keep its pointer valid for this test.
    for (Node* child : snapshot)
        if (child->mParent == this) hook(child);
    for (Node* child : snapshot)
        child->release();
}

void Node::onEnter() {
    mRunning = true;
    // Entering lifts an earlier pause(), so a node paused before it was added starts unpaused.
    resume();
    forEachChildSafely([](Node* child) { child->onEnter(); });
}

void Node::onEnterTransitionDidFinish() {
    mEntranceFinished = true;
    forEachChildSafely([](Node* child) { child->onEnterTransitionDidFinish(); });
}

void Node::onExitTransitionDidStart() {
    mEntranceFinished = false;
    forEachChildSafely([](Node* child) { child->onExitTransitionDidStart(); });
}

// This node is stopped before its children exit. The entrance flag is cleared here as well, for an
// exit that was not preceded by onExitTransitionDidStart().
void Node::onExit() {
    pause();
    mRunning = false;
    mEntranceFinished = false;
    forEachChildSafely([](Node* child) { child->onExit(); });
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    forEachChildSafely([](Node* child) { child->cleanup(); });
}

Action* Node::runAction(Action* action) {
    assert(action && "runAction of null");
    if (!action) return nullptr;
    getActionManager()->addAction(action, this);
    return action;
}

void Node::stopAllActions() {
    getActionManager()->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    // An action that belongs to another node is left running.
    if (action && action->getOriginalTarget() == this) getActionManager()->removeAction(action);
}

void Node::stopActionByTag(int tag) {
    getActionManager()->removeActionByTag(tag, this);
}
void Node::stopAllActionsByTag(int tag) {
    getActionManager()->removeAllActionsByTag(tag, this);
}
Action* Node::getActionByTag(int tag) const {
    return getActionManager()->getActionByTag(tag, this);
}
size_t Node::getNumberOfRunningActions() const {
    return getActionManager()->getNumberOfRunningActionsInTarget(this);
}

void Node::scheduleUpdate() {
    getScheduler()->scheduleUpdate(this);
}
void Node::unscheduleUpdate() {
    getScheduler()->unscheduleUpdate(this);
}
void Node::update(float) {}

void Node::schedule(std::function<void(float)> callback, float interval, unsigned repeat, float delay,
                    const std::string& key) {
    getScheduler()->schedule(this, std::move(callback), interval, repeat, delay, key);
}

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key) {
    schedule(std::move(callback), interval, kRepeatForever, 0.f, key);
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
    // A repeat of 0 means no calls beyond the first, so the callback runs once after `delay`.
    schedule(std::move(callback), 0.f, 0, delay, key);
}

void Node::unschedule(const std::string& key) {
    getScheduler()->unschedule(this, key);
}
bool Node::isScheduled(const std::string& key) const {
    return getScheduler()->isScheduled(this, key);
}

void Node::unscheduleAllCallbacks() {
    getScheduler()->unscheduleAllForTarget(this);
}

// Sets this node's flag only; children carry on unless paused themselves.
void Node::pause() {
    mPaused = true;
}
void Node::resume() {
    mPaused = false;
}

// Worked out on demand and kept until a setter marks it dirty. mWorldDirty is left alone, so a
// query between frames does not hide the change from the next visit().
const AffineTransform& Node::getNodeToParentTransform() const {
    if (!mTransformDirty) return mTransform;
    mTransform = computeNodeToParentTransform();
    mTransformDirty = false;
    return mTransform;
}

AffineTransform Node::computeNodeToParentTransform() const {
    // The angle is negated because rotation is clockwise while y points up. At 90 degrees and
    // scale 1, a = 0 and b = -1, so the x axis turns to point down.
    float radians = -degreesToRadians(mRotation);
    float cosR = mRotation == 0.f ? 1.f : std::cos(radians);
    float sinR = mRotation == 0.f ? 0.f : std::sin(radians);
    AffineTransform t;
    t.a = cosR * mScaleX;
    t.b = sinR * mScaleX;
    t.c = -sinR * mScaleY;
    t.d = cosR * mScaleY;
    Vec2 anchor = getAnchorPointInPoints();
    // For a 40 x 20 node at (100, 50), anchored at its middle and scaled by 2, the anchor is (20,
    // 10) and the translation is (60, 30). Ignoring the anchor, the origin becomes (120, 60) and
    // the translation (80, 40): scaling still spreads from the anchor.
    Vec2 origin = mIgnoreAnchor ? mPosition + anchor : mPosition;
    // The anchor point lands on the position (or, ignoring the anchor, the corner does).
    t.tx = origin.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = origin.y - (t.b * anchor.x + t.d * anchor.y);
    return t;
}

// Climbs to the root with the local transforms instead of using the one saved by visit(), so the
// answer holds for a node moved since the last frame or never drawn. The cost grows with depth.
AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    for (const Node* p = mParent; p; p = p->mParent)
        t = t.then(p->getNodeToParentTransform());
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const {
    return getNodeToWorldTransform().inverse();
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}
Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}
Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}
Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().applyToRect({0.f, 0.f, mContentSize.width, mContentSize.height});
}

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->mParent)
        if (!n->mVisible) return false;
    return true;
}

void Node::visit(DrawContext& context, const AffineTransform& parentTransform, bool parentDirty) {
    if (!mVisible) return;
    bool dirty = parentDirty || mWorldDirty;
    if (dirty) {
        // A node that changed since the last frame is likely to change again: its local transform
        // is worked out and not kept. One that has settled keeps it for the frames to come.
        AffineTransform local = mWorldDirty ? computeNodeToParentTransform() : getNodeToParentTransform();
        mWorldTransform = local.then(parentTransform);
        mWorldDirty = false;
    }
    if (mChildrenUnsorted) sortChildrenIfNeeded();
    size_t i = 0;
    size_t count = mChildren.size();
    Node* const* children = mChildren.data();
    // Children with negative z are drawn before this node and so lie behind it; zero and above are
    // drawn after it.
    for (; i < count && children[i]->mLocalZOrder < 0; ++i)
        visitChild(children, i, count, context, dirty);
    draw(context, mWorldTransform);
    for (; i < count; ++i)
        visitChild(children, i, count, context, dirty);
}

void Node::visitChild(Node* const* children, size_t i, size_t count, DrawContext& context, bool dirty) {
    // Asking for a child a few places ahead hides most of the wait for the lines the walk reads
    // when a layer holds many sprites: the node's first two, and the first line of a subclass's own
    // fields, where a drawing node keeps what draw() reads (Sprite does).
    constexpr size_t kAhead = 4;
    if (i + kAhead < count) {
        const char* ahead = reinterpret_cast<const char*>(children[i + kAhead]);
        __builtin_prefetch(ahead);
        __builtin_prefetch(ahead + 64);
        // For a plain Node this points past the object. That does no harm, as a prefetch is only a
        // hint and does not fault.
        __builtin_prefetch(ahead + sizeof(Node));
    }
    children[i]->visit(context, mWorldTransform, dirty);
}

// A plain node draws nothing itself and serves to group and move its children.
void Node::draw(DrawContext&, const AffineTransform&) {}

void Node::assignTouchOrder(unsigned epoch, unsigned& counter) {
    // A hidden node and its subtree keep their old epoch, so getTouchOrder() gives 0 for them.
    if (!mVisible) return;
    sortChildrenIfNeeded();
    size_t i = 0;
    size_t count = mChildren.size();
    for (; i < count && mChildren[i]->mLocalZOrder < 0; ++i)
        mChildren[i]->assignTouchOrder(epoch, counter);
    mTouchEpoch = epoch;
    // Incremented before use, so numbers start at 1 when the counter starts at 0, leaving 0 to
    // mean not reached. With children at z -1 and z 0, the first gets 1, this node 2 and the
    // second 3.
    mTouchOrder = ++counter;
    for (; i < count; ++i)
        mChildren[i]->assignTouchOrder(epoch, counter);
}

} // namespace eng
