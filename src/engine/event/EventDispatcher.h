// Custom events (synchronous, by name, in the order listeners were added) and one-finger touch
// dispatch (topmost node first, swallowing). A listener added during a dispatch is not called by
// it; one removed during it is not called after.
#pragma once

#include "engine/event/EventListener.h"

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace eng {

class Node;

// The custom event a backend sends when the player presses the back key (Esc on the desktop, the
// back button on a phone); no payload. Screens decide what it presses.
constexpr const char* kBackKeyEvent = "eng.backKey";

class EventDispatcher {
public:
    EventDispatcher() = default;
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // The dispatcher retains the listener until it is removed or its node is destroyed.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // Negative priorities are asked before the scene graph, positive ones after.
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    EventListenerCustom* addCustomEventListener(const std::string& name,
                                                std::function<void(EventCustom*)> callback);
    void removeEventListener(EventListener* listener);
    // Removes every listener of that event name, whoever added it.
    void removeCustomEventListeners(const std::string& name);
    void removeEventListenersForTarget(Node* node, bool recursive = false);
    void removeAllEventListeners();

    void dispatchCustomEvent(const std::string& name, void* data = nullptr);
    size_t customListenerCount(const std::string& name) const;

    // Input from the backend or the test stage, in design units.
    void touchBegan(int id, Vec2 location);
    void touchMoved(int id, Vec2 location);
    void touchEnded(int id, Vec2 location);
    void touchCancelled(int id, Vec2 location);
    // Off while a transition runs; touches already claimed are cancelled.
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return mTouchEnabled; }
    // The root whose subtree's draw order decides who is asked first.
    void setTouchRoot(Node* root) { mTouchRoot = root; }

private:
    struct StringHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using CustomList = std::vector<EventListenerCustom*>;

    void addListener(EventListener* listener);
    void unregister(EventListener* listener);
    void sweep();
    bool eligible(const EventListenerTouchOneByOne* listener) const;
    void orderTouchCandidates();
    void deliver(EventTouch::Code code, int id, Vec2 location);
    Touch* touchFor(int id);

    std::unordered_map<std::string, CustomList, StringHash, std::equal_to<>> mCustom;
    std::vector<EventListenerTouchOneByOne*> mTouchListeners;
    std::vector<EventListenerTouchOneByOne*> mCandidates;
    unsigned mDispatchDepth = 0;
    bool mNeedsSweep = false;
    unsigned mNextOrder = 0;
    unsigned mTouchEpoch = 0;
    bool mTouchEnabled = true;
    Node* mTouchRoot = nullptr;
    struct ActiveTouch {
        int id = 0;
        Touch touch;
    };
    std::vector<ActiveTouch> mTouches;
};

} // namespace eng
