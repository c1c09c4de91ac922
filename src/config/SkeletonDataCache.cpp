// The skeleton data cache: one retained reference per atlas and per accepted skeleton data.
#include "config/SkeletonDataCache.h"

#include <new>

using eng::skeleton::Atlas;
using eng::skeleton::SkeletonData;

SkeletonDataCache* SkeletonDataCache::_Instance = nullptr;

SkeletonDataCache* SkeletonDataCache::getInstance() {
    // The instance holds the reference it was made with; destroyInstance gives it up.
    if (!_Instance) _Instance = new (std::nothrow) SkeletonDataCache();
    return _Instance;
}

void SkeletonDataCache::destroyInstance() {
    SkeletonDataCache* instance = _Instance;
    _Instance = nullptr;
    if (instance) instance->release();
}

SkeletonDataCache::~SkeletonDataCache() {
    // Atlases first, then the data; data that still points at an atlas keeps it alive until then.
    for (Atlas* atlas : mAtlases)
        atlas->release();
    mAtlases.clear();
    for (auto& [name, data] : mSkeletonData)
        data->release();
    mSkeletonData.clear();
}

void SkeletonDataCache::addAtlasData(Atlas* atlas) {
    if (!atlas) return;
    atlas->retain();
    mAtlases.push_back(atlas);
}

bool SkeletonDataCache::addSkeletonData(const std::string& name, SkeletonData* data) {
    if (!data) return false;
    auto [it, inserted] = mSkeletonData.try_emplace(name, data);
    if (!inserted) return false;
    data->retain();
    return true;
}

SkeletonData* SkeletonDataCache::getSkeletonAnimData(const std::string& name) const {
    auto it = mSkeletonData.find(name);
    return it == mSkeletonData.end() ? nullptr : it->second;
}
