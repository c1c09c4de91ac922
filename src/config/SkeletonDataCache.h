// The run-long store of skeletal character data: the loading screen reads each waitress atlas and
// skeleton once and hands them here; every animated character is later built from this data.
// Lives from first use until the application object goes.
#pragma once

#include "engine/core/Ref.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/SkeletonData.h"

#include <map>
#include <string>
#include <vector>

class SkeletonDataCache : public eng::Ref {
public:
    // Made on first use; null only when it could not be allocated (the next call tries again).
    static SkeletonDataCache* getInstance();
    // Releases the cache and what it owns; a later getInstance() starts an empty one.
    static void destroyInstance();

    // The cache retains the atlas until it is destroyed. Null is ignored.
    void addAtlasData(eng::skeleton::Atlas* atlas);
    // Keeps the first data offered under a name: false (and the data not retained) when the name
    // is already taken or the data is null.
    bool addSkeletonData(const std::string& name, eng::skeleton::SkeletonData* data);
    // Null when nothing was stored under the name.
    eng::skeleton::SkeletonData* getSkeletonAnimData(const std::string& name) const;

    size_t getAtlasCount() const { return mAtlases.size(); }
    size_t getSkeletonDataCount() const { return mSkeletonData.size(); }

    ~SkeletonDataCache() override;

    // The single instance; null before the first getInstance() and after destroyInstance().
    // Read it to ask whether a cache exists without making one; only the two functions above
    // change it.
    static SkeletonDataCache* _Instance;

private:
    SkeletonDataCache() = default;

    std::map<std::string, eng::skeleton::SkeletonData*> mSkeletonData;
    std::vector<eng::skeleton::Atlas*> mAtlases;
};
