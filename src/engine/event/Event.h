// Touches and events handed to listeners. A custom event's payload points at a value owned by
// the sender and is valid only during the dispatch.
#pragma once

#include "engine/core/Math.h"

#include <string>

namespace eng {

class Node;

// One finger, in design units (y up).
class Touch {
public:
    int getId() const { return mId; }
    Vec2 getLocation() const { return mLocation; }
    Vec2 getPreviousLocation() const { return mPrevious; }
    Vec2 getStartLocation() const { return mStart; }
    Vec2 getDelta() const { return mLocation - mPrevious; }

    void setTouchInfo(int id, Vec2 location) {
        mId = id;
        mPrevious = mLocation;
        mLocation = location;
    }
    void begin(int id, Vec2 location) {
        mId = id;
        mStart = mPrevious = mLocation = location;
    }

private:
    int mId = 0;
    Vec2 mLocation;
    Vec2 mPrevious;
    Vec2 mStart;
};

class Event {
public:
    enum class Type { Touch, Custom };
    explicit Event(Type type) : mType(type) {}
    virtual ~Event() = default;
    Type getType() const { return mType; }
    // Stops the event from reaching further listeners.
    void stopPropagation() { mStopped = true; }
    bool isStopped() const { return mStopped; }
    // The node of the listener being called, for scene-graph listeners.
    Node* getCurrentTarget() const { return mCurrentTarget; }
    void setCurrentTarget(Node* node) { mCurrentTarget = node; }

private:
    Type mType;
    bool mStopped = false;
    Node* mCurrentTarget = nullptr;
};

class EventTouch : public Event {
public:
    enum class Code { Began, Moved, Ended, Cancelled };
    explicit EventTouch(Code code) : Event(Type::Touch), mCode(code) {}
    Code getEventCode() const { return mCode; }

private:
    Code mCode;
};

class EventCustom : public Event {
public:
    EventCustom(const std::string& name, void* data) : Event(Type::Custom), mName(name), mData(data) {}
    const std::string& getEventName() const { return mName; }
    void* getUserData() const { return mData; }
    void setUserData(void* data) { mData = data; }

private:
    const std::string& mName;
    void* mData;
};

} // namespace eng
