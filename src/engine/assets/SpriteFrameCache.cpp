// Sprite frame cache over the sheet reader. Sheet geometry is in picture pixels; frames keep it in
// design units (divided by the picture's content scale), as texture content sizes are.
#include "engine/assets/SpriteFrameCache.h"

#include "engine/assets/FileUtils.h"
#include "engine/assets/SpriteSheet.h"
#include "engine/assets/TextureCache.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace eng {

namespace {

// The size the sheet's picture should have: metadata.size, else the frames' extent.
Size expectedPictureSize(const SpriteSheetData& sheet) {
    if (sheet.metadataSize.width > 0.f && sheet.metadataSize.height > 0.f) return sheet.metadataSize;
    Size extent;
    for (const SheetFrame& frame : sheet.frames) {
        float w = frame.rotated ? frame.rect.size.height : frame.rect.size.width;
        float h = frame.rotated ? frame.rect.size.width : frame.rect.size.height;
        extent.width = std::max(extent.width, frame.rect.origin.x + w);
        extent.height = std::max(extent.height, frame.rect.origin.y + h);
    }
    return extent;
}

// A stand-in as large as the missing picture would have been, so every frame keeps its texture
// coordinates; cached under the picture's name in place of the shared stand-in.
Texture2D* sheetStandIn(const SpriteSheetData& sheet) {
    TextureCache& cache = TextureCache::getInstance();
    Texture2D* shared = cache.getStandIn();
    Size pixels = expectedPictureSize(sheet);
    if (!(pixels.width > 0.f && pixels.height > 0.f)) return shared;
    Texture2D* texture = Texture2D::create(shared->getPixelsWide(), shared->getPixelsHigh(),
                                           shared->getPixels(), sheet.textureFile);
    if (!texture) return shared;
    texture->setStandIn(true);
    float scale = Texture2D::getContentScaleFactor();
    texture->setContentScale(scale);
    texture->setContentSize({pixels.width / scale, pixels.height / scale});
    return cache.addTexture(sheet.textureFile, texture);
}

} // namespace

// Turns parsed sheets into reference-counted frames. A load reads the file, parses it, gets the
// picture from the texture cache, then registers the frame under its name and its aliases, with
// one reference held per name. The names are also listed per sheet, so a sheet can be unloaded as
// a whole, and the set of loaded paths makes a repeat load return early.
SpriteFrameCache& SpriteFrameCache::getInstance() {
    static SpriteFrameCache instance;
    return instance;
}

SpriteFrameCache::~SpriteFrameCache() {
    for (auto& [name, frame] : mFrames)
        frame->release();
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plistPath) const {
    return mLoadedSheets.count(plistPath) > 0;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistPath) {
    if (isSpriteFramesWithFileLoaded(plistPath)) return true;
    std::string bytes;
    if (!FileUtils::getInstance().getContents(plistPath, bytes)) {
        log("Missing sprite sheet: %s", plistPath.c_str());
        return false;
    }
    SpriteSheetData sheet = SpriteSheet::parse(Plist::parse(bytes, plistPath), plistPath);
    if (sheet.frames.empty()) return false;
    // A missing or undecodable picture (a .pvr.ccz, say) has been logged by the texture cache.
    Texture2D* texture = TextureCache::getInstance().addImage(sheet.textureFile);
    if (texture == TextureCache::getInstance().getStandIn()) texture = sheetStandIn(sheet);
    const float unit = 1.f / texture->getContentScale();
    auto& names = mFramesBySheet[plistPath];
    for (const SheetFrame& entry : sheet.frames) {
        Rect rect(entry.rect.origin * unit, entry.rect.size * unit);
        SpriteFrame* frame =
            SpriteFrame::create(texture, rect, entry.rotated, entry.offset * unit, entry.sourceSize * unit);
        if (!frame) continue;
        addSpriteFrame(frame, entry.name);
        names.push_back(entry.name);
        for (const std::string& alias : entry.aliases) {
            addSpriteFrame(frame, alias);
            names.push_back(alias);
        }
    }
    mLoadedSheets.insert(plistPath);
    return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) return;
    // Retained before the old entry is released: if the same frame is stored again under its name,
    // releasing first could drop its last reference and leave a dead pointer in the map.
    frame->retain();
    auto [it, inserted] = mFrames.emplace(name, frame);
    if (!inserted) {
        it->second->release();
        it->second = frame;
    }
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = mFrames.find(name);
    return it == mFrames.end() ? nullptr : it->second;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    auto it = mFrames.find(name);
    if (it == mFrames.end()) return;
    it->second->release();
    mFrames.erase(it);
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plistPath) {
    auto it = mFramesBySheet.find(plistPath);
    if (it != mFramesBySheet.end()) {
        for (const std::string& name : it->second)
            removeSpriteFrameByName(name);
        mFramesBySheet.erase(it);
    }
    mLoadedSheets.erase(plistPath);
}

void SpriteFrameCache::removeSpriteFrames() {
    for (auto& [name, frame] : mFrames)
        frame->release();
    mFrames.clear();
    mFramesBySheet.clear();
    mLoadedSheets.clear();
}

} // namespace eng
