// Sprite frames by name, filled from sprite sheets. Loading a sheet twice does nothing.
#pragma once

#include "engine/assets/SpriteFrame.h"

#include <string>
#include <unordered_map>
#include <unordered_set>

namespace eng {

class SpriteFrameCache {
public:
    static SpriteFrameCache& getInstance();

    // Reads a sheet (".plist" beside its picture); false with one log line when it cannot.
    bool addSpriteFramesWithFile(const std::string& plistPath);
    bool isSpriteFramesWithFileLoaded(const std::string& plistPath) const;
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFramesFromFile(const std::string& plistPath);
    void removeSpriteFrames();
    size_t size() const { return mFrames.size(); }

private:
    SpriteFrameCache() = default;
    ~SpriteFrameCache();
    std::unordered_map<std::string, SpriteFrame*> mFrames;
    std::unordered_map<std::string, std::vector<std::string>> mFramesBySheet;
    std::unordered_set<std::string> mLoadedSheets;
};

} // namespace eng
