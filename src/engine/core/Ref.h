// Intrusive reference counting and the autorelease pool that every engine object lives by.
// A factory hands out an autoreleased object; whoever keeps it (a parent, a RefPtr) retains it.
// The pool is drained at the end of every frame.
#pragma once

#include <cassert>
#include <cstddef>
#include <new>
#include <utility>
#include <vector>

namespace eng {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain() {
        assert(mRefCount > 0 && "retain on a released object");
        ++mRefCount;
    }
    void release() {
        assert(mRefCount > 0 && "release on a released object");
        if (--mRefCount == 0) delete this;
    }
    // Puts one release off until the pool is drained at the end of the frame.
    Ref* autorelease();
    unsigned getReferenceCount() const { return mRefCount; }

protected:
    Ref() = default;

private:
    unsigned mRefCount = 1;
};

class AutoreleasePool {
public:
    static AutoreleasePool& instance();
    void add(Ref* object) { mObjects.push_back(object); }
    // Releases everything added so far; objects autoreleased while draining wait for the next drain.
    void clear();
    bool contains(const Ref* object) const;
    size_t size() const { return mObjects.size(); }

private:
    std::vector<Ref*> mObjects;
    std::vector<Ref*> mDraining;
};

// Owning handle for the rare engine object held outside the tree.
template <class T> class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* object) : mObject(object) {
        if (mObject) mObject->retain();
    }
    RefPtr(const RefPtr& other) : RefPtr(other.mObject) {}
    RefPtr(RefPtr&& other) noexcept : mObject(std::exchange(other.mObject, nullptr)) {}
    ~RefPtr() { reset(); }
    RefPtr& operator=(RefPtr other) noexcept {
        std::swap(mObject, other.mObject);
        return *this;
    }
    void reset(T* object = nullptr) {
        if (object) object->retain();
        if (mObject) mObject->release();
        mObject = object;
    }
    T* get() const { return mObject; }
    T* operator->() const { return mObject; }
    T& operator*() const { return *mObject; }
    explicit operator bool() const { return mObject != nullptr; }
    bool operator==(const RefPtr& other) const { return mObject == other.mObject; }

private:
    T* mObject = nullptr;
};

// The static-factory pattern: allocate, construct, init; on failure delete and yield null,
// else hand the object to the pool. Extra arguments go to init().
template <class T, class... Args> T* createWith(Args&&... args) {
    T* object = new (std::nothrow) T();
    if (object && object->init(std::forward<Args>(args)...)) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

} // namespace eng

#define ENG_CREATE_FUNC(Type)                                                                                \
    static Type* create() {                                                                                  \
        return ::eng::createWith<Type>();                                                                    \
    }
