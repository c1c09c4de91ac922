// Reading the level art at once.
#include "config/ResourceLoader.h"

#include "config/SkeletonDataCache.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/TextureCache.h"
#include "engine/core/Log.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/SkeletonReader.h"

#include <string>

// Reads one atlas and skeleton pair and files the data under the bare name: "waitress_front" comes
// from waitress/waitress_front.atlas and .json, but is looked up as "waitress_front".
void ResourceLoader::loadSkeleton(const char* name) {
    const std::string base = std::string("waitress/") + name;
    eng::skeleton::Atlas* atlas = eng::skeleton::Atlas::createFromFile(base + ".atlas");
    SkeletonDataCache* cache = SkeletonDataCache::getInstance();
    if (!atlas || !cache) {
        eng::log("ResourceLoader: no skeleton %s", name);
        return;
    }
    // The atlas goes in first because the reader below works from it and the skeleton data may
    // keep pointing at it; the cache's reference holds it for later.
    cache->addAtlasData(atlas);
    eng::skeleton::SkeletonReader reader(atlas);
    cache->addSkeletonData(name, reader.readFile(base + ".json"));
}

void ResourceLoader::loadAll() {
    for (const char* name : Skeletons)
        loadSkeleton(name);
    for (const char* sheet : Sheets)
        eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(std::string(sheet) + ".plist");
    for (const char* picture : Pictures)
        eng::TextureCache::getInstance().addImage(picture);
}
