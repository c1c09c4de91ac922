// Event dispatch. Lists are never shortened while a dispatch walks them: a removed listener is
// marked and swept (and released) once the outermost dispatch is over.
#include "engine/event/EventDispatcher.h"

#include "engine/scene/Node.h"

#include <algorithm>

namespace eng {

// Routes touches and named events to registered listeners. Registering retains a listener; removal
// only clears its flag, and the sweep that erases and releases it runs when no dispatch is active,
// which mDispatchDepth tracks across nested calls. A touch going down is offered to eligible
// listeners in ranked order, and those that accept record its id as a claim. Later moves, ends and
// cancels go only to the claimants. Custom events skip ranking and reach the listeners filed under
// their name in order of arrival.
EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    return createWith<EventListenerTouchOneByOne>();
}

// One listener can hold several fingers at once, so claims are a list of touch ids. touchBegan()
// adds to it and deliver() removes from it when the touch finishes.
bool EventListenerTouchOneByOne::hasClaimed(int touchId) const {
    return std::find(mClaimed.begin(), mClaimed.end(), touchId) != mClaimed.end();
}

EventListenerCustom* EventListenerCustom::create(const std::string& name,
                                                 std::function<void(EventCustom*)> callback) {
    return createWith<EventListenerCustom>(name, std::move(callback));
}

// The name becomes the key under which addListener() files the listener.
bool EventListenerCustom::init(const std::string& name, std::function<void(EventCustom*)> callback) {
    mName = name;
    mCallback = std::move(callback);
    return true;
}

EventDispatcher::~EventDispatcher() {
    removeAllEventListeners();
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    assert(listener && node && !listener->mRegistered);
    // Repeats the assertion for builds where assert compiles to nothing. A second registration
    // would list and retain the listener twice.
    if (!listener || !node || listener->mRegistered) return;
    listener->mNode = node;
    // Priority 0 marks a scene-graph listener, which is ranked by its node instead.
    listener->mFixedPriority = 0;
    addListener(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
    assert(listener && !listener->mRegistered);
    if (!listener || listener->mRegistered) return;
    // The ranking reads the node of any listener with priority 0, and a fixed-priority listener
    // has none.
    assert(priority != 0 && "priority 0 is the scene graph's");
    listener->mNode = nullptr;
    listener->mFixedPriority = priority;
    addListener(listener);
}

void EventDispatcher::addListener(EventListener* listener) {
    // This reference belongs to the registration and is given back in sweep().
    listener->retain();
    listener->mRegistered = true;
    listener->mOrderAdded = mNextOrder++;
    if (listener->getType() == EventListener::Type::TouchOneByOne) {
        auto* touch = static_cast<EventListenerTouchOneByOne*>(listener);
        // Ids left from an earlier registration would let deliver() hand over touches that were
        // not accepted this time.
        touch->mClaimed.clear();
        mTouchListeners.push_back(touch);
    } else {
        // Custom events ignore the node and the priority; they are delivered by name.
        auto* custom = static_cast<EventListenerCustom*>(listener);
        mCustom[custom->mName].push_back(custom);
    }
}

EventListenerCustom* EventDispatcher::addCustomEventListener(const std::string& name,
                                                             std::function<void(EventCustom*)> callback) {
    // The new listener is autoreleased, so the registration's own reference is what keeps it alive
    // after the pool drains. The caller gets a pointer it does not own.
    EventListenerCustom* listener = EventListenerCustom::create(name, std::move(callback));
    if (!listener) return nullptr;
    addListener(listener);
    return listener;
}

// Marks only, so it can run while a list is being walked. A listener already marked is skipped,
// which makes repeated removal harmless.
void EventDispatcher::unregister(EventListener* listener) {
    if (!listener || !listener->mRegistered) return;
    listener->mRegistered = false;
    mNeedsSweep = true;
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    unregister(listener);
    // During a dispatch the entry stays listed but is passed over; the outermost dispatch sweeps
    // it on its way out.
    if (mDispatchDepth == 0) sweep();
}

void EventDispatcher::removeCustomEventListeners(const std::string& name) {
    auto it = mCustom.find(name);
    if (it == mCustom.end()) return;
    for (EventListenerCustom* listener : it->second)
        unregister(listener);
    if (mDispatchDepth == 0) sweep();
}

// Covers touch and custom listeners tied to the node, and with recursive set those of its whole
// subtree. Listeners without a node are left alone.
void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive) {
    for (EventListenerTouchOneByOne* listener : mTouchListeners)
        if (listener->mNode == node) unregister(listener);
    for (auto& [name, list] : mCustom)
        for (EventListenerCustom* listener : list)
            if (listener->mNode == node) unregister(listener);
    if (recursive)
        for (Node* child : node->getChildren())
            removeEventListenersForTarget(child, true);
    if (mDispatchDepth == 0) sweep();
}

void EventDispatcher::removeAllEventListeners() {
    for (EventListenerTouchOneByOne* listener : mTouchListeners)
        unregister(listener);
    for (auto& [name, list] : mCustom)
        for (EventListenerCustom* listener : list)
            unregister(listener);
    if (mDispatchDepth == 0) sweep();
}

// Must run only at dispatch depth 0, because it shortens the lists and erases map entries that a
// running dispatch still refers to.
void EventDispatcher::sweep() {
    if (!mNeedsSweep) return;
    mNeedsSweep = false;
    auto drop = [](auto& list) {
        // The predicate also releases. That is sound because erase_if applies it exactly once to
        // each element, and the list compares no pointer targets afterwards.
        std::erase_if(list, [](EventListener* l) {
            if (l->mRegistered) return false;
            // Someone else may still hold the listener, so it must not keep pointing at a node
            // that can go away.
            l->mNode = nullptr;
            l->release();
            return true;
        });
    };
    drop(mTouchListeners);
    for (auto it = mCustom.begin(); it != mCustom.end();) {
        drop(it->second);
        // Names with no listeners left are dropped, so the map does not grow with every name ever
        // used. erase() returns the next entry to visit.
        it = it->second.empty() ? mCustom.erase(it) : std::next(it);
    }
}

void EventDispatcher::dispatchCustomEvent(const std::string& name, void* data) {
    auto it = mCustom.find(name);
    if (it == mCustom.end()) return;
    // References into an unordered_map survive rehashing, so listeners may add other names.
    CustomList& list = it->second;
    // The event keeps a reference to the name, not a copy, so the name must outlive this dispatch.
    EventCustom event(name, data);
    ++mDispatchDepth;
    // The count is fixed up front, so a listener added by a callback first hears the next event.
    // Indexing is used because such an addition may reallocate the list and invalidate iterators.
    for (size_t i = 0, n = list.size(); i < n; ++i) {
        EventListenerCustom* listener = list[i];
        if (!listener->mRegistered || !listener->mEnabled || !listener->mCallback) continue;
        // Holds the listener until its own callback has returned, whatever the callback releases.
        listener->retain();
        listener->mCallback(&event);
        listener->release();
        if (event.isStopped()) break;
    }
    if (--mDispatchDepth == 0) sweep();
}

// Removed listeners can stay listed until the sweep, so only the registered ones are counted.
size_t EventDispatcher::customListenerCount(const std::string& name) const {
    auto it = mCustom.find(name);
    if (it == mCustom.end()) return 0;
    return static_cast<size_t>(std::count_if(it->second.begin(), it->second.end(),
                                             [](const EventListener* l) { return l->mRegistered; }));
}

// A listener without a node needs only to be registered and enabled. One with a node also needs it
// running and numbered above 0 for the current epoch.
bool EventDispatcher::eligible(const EventListenerTouchOneByOne* listener) const {
    if (!listener->mRegistered || !listener->mEnabled) return false;
    if (!listener->mNode) return true;
    return listener->mNode->isRunning() && listener->mNode->getTouchOrder(mTouchEpoch) > 0;
}

void EventDispatcher::orderTouchCandidates() {
    // The numbering pass and the later order queries share this epoch value.
    ++mTouchEpoch;
    unsigned counter = 0;
    if (mTouchRoot) mTouchRoot->assignTouchOrder(mTouchEpoch, counter);
    mCandidates.clear();
    for (EventListenerTouchOneByOne* listener : mTouchListeners)
        if (eligible(listener)) mCandidates.push_back(listener);
    unsigned epoch = mTouchEpoch;
    // Negative fixed priorities, then the scene graph topmost first, then positive priorities.
    auto rank = [epoch](const EventListenerTouchOneByOne* l) -> std::pair<int, long long> {
        if (l->mFixedPriority < 0) return {0, l->mFixedPriority};
        if (l->mFixedPriority > 0) return {2, l->mFixedPriority};
        // The sign flip puts the highest order first: orders 3 and 7 become -3 and -7, and -7
        // sorts ahead. The cast makes the value signed before it is negated.
        return {1, -static_cast<long long>(l->mNode->getTouchOrder(epoch))};
    };
    // std::sort with the arrival order as tie-break: as stable as stable_sort, without its buffer.
    std::sort(mCandidates.begin(), mCandidates.end(),
              [&](const EventListenerTouchOneByOne* a, const EventListenerTouchOneByOne* b) {
                  // Groups compare first, then values within a group: priorities -5, -1, scene
                  // graph, 2 is the resulting order. Equal ranks fall back to who registered
                  // first.
                  auto ra = rank(a), rb = rank(b);
                  return ra != rb ? ra < rb : a->mOrderAdded < b->mOrderAdded;
              });
}

// Null means the finger is not down. deliver() relies on this to ignore moves and ends that had no
// beginning, such as touches made while input was disabled.
Touch* EventDispatcher::touchFor(int id) {
    for (ActiveTouch& t : mTouches)
        if (t.id == id) return &t.touch;
    return nullptr;
}

void EventDispatcher::touchBegan(int id, Vec2 location) {
    if (!mTouchEnabled) return;
    Touch* touch = touchFor(id);
    if (!touch) {
        mTouches.push_back({id, Touch()});
        touch = &mTouches.back().touch;
    }
    // Sets start, previous and current location together, so the first delta is zero even when the
    // id's entry is reused.
    touch->begin(id, location);
    orderTouchCandidates();
    EventTouch event(EventTouch::Code::Began);
    ++mDispatchDepth;
    for (size_t i = 0; i < mCandidates.size(); ++i) {
        EventListenerTouchOneByOne* listener = mCandidates[i];
        // An earlier listener may have removed this one, or hidden or removed its node.
        if (!listener->mRegistered || !listener->mEnabled || !listener->onTouchBegan) continue;
        if (listener->mNode && !listener->mNode->isRunning()) continue;
        listener->retain();
        event.setCurrentTarget(listener->mNode);
        bool claimed = listener->onTouchBegan(touch, &event);
        // A listener that removed itself in its callback gets no claim, although its answer can
        // still swallow the touch.
        if (claimed && listener->mRegistered) listener->mClaimed.push_back(id);
        // Read before release(), which may destroy the listener.
        bool swallow = claimed && listener->mSwallow;
        listener->release();
        // Listeners further down are never asked, so they hold no claim and hear nothing more of
        // this touch.
        if (swallow || event.isStopped()) break;
    }
    if (--mDispatchDepth == 0) sweep();
}

// Shared path for everything after touch down. Claimants are called in registration order, not in
// the ranked order used by touchBegan().
void EventDispatcher::deliver(EventTouch::Code code, int id, Vec2 location) {
    Touch* touch = touchFor(id);
    if (!touch) return;
    touch->setTouchInfo(id, location);
    EventTouch event(code);
    bool finishing = code == EventTouch::Code::Ended || code == EventTouch::Code::Cancelled;
    ++mDispatchDepth;
    for (size_t i = 0, n = mTouchListeners.size(); i < n; ++i) {
        EventListenerTouchOneByOne* listener = mTouchListeners[i];
        if (!listener->hasClaimed(id)) continue;
        // The claim ends before the checks below, so a disabled listener or one whose node has
        // stopped running does not keep a finished touch. A move leaves the claim, and delivery
        // resumes once the listener is eligible again.
        if (finishing) std::erase(listener->mClaimed, id);
        if (!listener->mRegistered || !listener->mEnabled) continue;
        if (listener->mNode && !listener->mNode->isRunning()) continue;
        auto& callback = code == EventTouch::Code::Moved   ? listener->onTouchMoved
                         : code == EventTouch::Code::Ended ? listener->onTouchEnded
                                                           : listener->onTouchCancelled;
        if (!callback) continue;
        listener->retain();
        event.setCurrentTarget(listener->mNode);
        callback(touch, &event);
        listener->release();
        // Swallowing decided who claimed at touch down; every claimant hears the rest.
        if (event.isStopped()) break;
    }
    if (finishing) {
        // Claims of listeners not reached (after a stopped event) end with the touch too.
        for (EventListenerTouchOneByOne* listener : mTouchListeners)
            std::erase(listener->mClaimed, id);
        // Done after the loop, because the callbacks receive a pointer to the touch stored in this
        // entry.
        std::erase_if(mTouches, [id](const ActiveTouch& t) { return t.id == id; });
    }
    if (--mDispatchDepth == 0) sweep();
}

void EventDispatcher::touchMoved(int id, Vec2 location) {
    deliver(EventTouch::Code::Moved, id, location);
}
void EventDispatcher::touchEnded(int id, Vec2 location) {
    deliver(EventTouch::Code::Ended, id, location);
}
void EventDispatcher::touchCancelled(int id, Vec2 location) {
    deliver(EventTouch::Code::Cancelled, id, location);
}

// Turning input off cancels each active touch at its last location, so claimants can drop pressed
// or dragged state. Turning it on restores nothing; fingers must go down again.
void EventDispatcher::setTouchEnabled(bool enabled) {
    if (mTouchEnabled == enabled) return;
    // Set before cancelling, so a touchBegan() made from a cancel callback returns early and the
    // loop can empty the list.
    mTouchEnabled = enabled;
    if (enabled) return;
    while (!mTouches.empty()) {
        // A copy, since deliver() erases the stored entry while its id is still needed.
        ActiveTouch active = mTouches.back();
        deliver(EventTouch::Code::Cancelled, active.id, active.touch.getLocation());
        std::erase_if(mTouches, [&](const ActiveTouch& t) { return t.id == active.id; });
    }
}

} // namespace eng
