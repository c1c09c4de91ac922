// Listeners the event dispatcher calls. A listener is bound either to a node (asked in draw order,
// topmost first, and only while the node is running and visible) or to a fixed priority.
#pragma once

#include "engine/core/Ref.h"
#include "engine/event/Event.h"

#include <functional>
#include <string>
#include <vector>

namespace eng {

class EventListener : public Ref {
public:
    enum class Type { TouchOneByOne, Custom };
    Type getType() const { return mType; }
    void setEnabled(bool enabled) { mEnabled = enabled; }
    bool isEnabled() const { return mEnabled; }
    Node* getSceneGraphNode() const { return mNode; }
    int getFixedPriority() const { return mFixedPriority; }
    bool isRegistered() const { return mRegistered; }

protected:
    explicit EventListener(Type type) : mType(type) {}

private:
    friend class EventDispatcher;
    Type mType;
    bool mEnabled = true;
    bool mRegistered = false;
    Node* mNode = nullptr;
    int mFixedPriority = 0;
    unsigned mOrderAdded = 0;
};

class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create();
    bool init() { return true; }

    // Returning true claims the touch: its moves and end come to this listener.
    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    // A swallowing listener that claims a touch hides it from the listeners below.
    void setSwallowTouches(bool swallow) { mSwallow = swallow; }
    bool isSwallowTouches() const { return mSwallow; }
    bool hasClaimed(int touchId) const;

    EventListenerTouchOneByOne() : EventListener(Type::TouchOneByOne) {}

private:
    friend class EventDispatcher;
    bool mSwallow = false;
    std::vector<int> mClaimed;
};

class EventListenerCustom : public EventListener {
public:
    static EventListenerCustom* create(const std::string& name, std::function<void(EventCustom*)> callback);
    bool init(const std::string& name, std::function<void(EventCustom*)> callback);
    const std::string& getEventName() const { return mName; }

    EventListenerCustom() : EventListener(Type::Custom) {}

private:
    friend class EventDispatcher;
    std::string mName;
    std::function<void(EventCustom*)> mCallback;
};

} // namespace eng
