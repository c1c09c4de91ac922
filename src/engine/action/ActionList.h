// The actions one node runs, in the order it was given them. Most nodes run none or one at a time,
// so the first is kept in the list itself: stepping it reads nothing beyond the node's first cache
// line, and running one action allocates nothing.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace eng {

class Action;

class ActionList {
public:
    ActionList() = default;
    ActionList(const ActionList&) = delete;
    ActionList& operator=(const ActionList&) = delete;
    ~ActionList() {
        if (mData != &mInline) delete[] mData;
    }

    size_t size() const { return mSize; }
    bool empty() const { return mSize == 0; }
    Action*& operator[](size_t i) { return mData[i]; }
    Action* operator[](size_t i) const { return mData[i]; }
    Action** begin() { return mData; }
    Action** end() { return mData + mSize; }
    Action* const* begin() const { return mData; }
    Action* const* end() const { return mData + mSize; }

    void push_back(Action* action) {
        if (mSize == mCapacity) grow();
        mData[mSize++] = action;
    }
    // Keeps the order of the rest.
    void eraseAt(size_t index) {
        std::copy(mData + index + 1, mData + mSize, mData + index);
        --mSize;
    }
    void eraseNulls() { mSize = static_cast<uint32_t>(std::remove(begin(), end(), nullptr) - begin()); }

private:
    void grow() {
        auto* bigger = new Action*[mCapacity * 2];
        std::copy(begin(), end(), bigger);
        if (mData != &mInline) delete[] mData;
        mData = bigger;
        mCapacity *= 2;
    }

    Action** mData = &mInline;
    uint32_t mSize = 0;
    uint32_t mCapacity = 1;
    Action* mInline = nullptr;
};

} // namespace eng
