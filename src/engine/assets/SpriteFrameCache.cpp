// Sprite frame cache over the sheet reader.
#include "engine/assets/SpriteFrameCache.h"

#include "engine/assets/FileUtils.h"
#include "engine/assets/SpriteSheet.h"
#include "engine/assets/TextureCache.h"
#include "engine/core/Log.h"

namespace eng {

// Turns parsed sheets into reference-counted frames. A load reads the file, parses it, gets the
// picture from the texture cache, then registers the frame under its name and its aliases, with
// one reference held per name. The names are also listed per sheet, so a sheet can be unloaded as
// a whole, and the set of loaded paths makes a repeat load return early.
SpriteFrameCache& SpriteFrameCache::getInstance() {
    static SpriteFrameCache instance;
    return instance;
}

SpriteFrameCache::~SpriteFrameCache() {
    for (auto& [name, frame] : mFrames) frame->release();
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
    // A sheet with no usable frame fails before its picture is requested and is not marked as
    // loaded, so a later call reads the file again.
    if (sheet.frames.empty()) return false;
    Texture2D* texture = TextureCache::getInstance().addImage(sheet.textureFile);
    auto& names = mFramesBySheet[plistPath];
    for (const SheetFrame& entry : sheet.frames) {
        SpriteFrame* frame = SpriteFrame::create(texture, entry.rect, entry.rotated, entry.offset, entry.sourceSize);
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
        // removeSpriteFrameByName leaves mFramesBySheet alone, so this list stays valid while it
        // is walked; a name already removed is passed over.
        for (const std::string& name : it->second) removeSpriteFrameByName(name);
        mFramesBySheet.erase(it);
    }
    mLoadedSheets.erase(plistPath);
}

void SpriteFrameCache::removeSpriteFrames() {
    for (auto& [name, frame] : mFrames) frame->release();
    mFrames.clear();
    mFramesBySheet.clear();
    mLoadedSheets.clear();
}

} // namespace eng
