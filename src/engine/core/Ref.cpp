// Reference counting and the per-frame autorelease pool.
#include "engine/core/Ref.h"

#include <algorithm>

namespace eng {

Ref::~Ref() = default;

Ref* Ref::autorelease() {
    AutoreleasePool::instance().add(this);
    return this;
}

AutoreleasePool& AutoreleasePool::instance() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::clear() {
    // Swap first: a destructor may autorelease again, which must land in the next drain.
    mDraining.swap(mObjects);
    for (Ref* object : mDraining)
        object->release();
    mDraining.clear();
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(mObjects.begin(), mObjects.end(), object) != mObjects.end();
}

} // namespace eng
