// A texture atlas in the common text atlas format: pages (one picture each) holding named regions.
// Both the legacy region fields (xy/size/orig/offset) and the newer ones (bounds/offsets) are read.
// Skeleton region attachments take their picture and texture coordinates from here.
#pragma once

#include "engine/assets/Texture2D.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace eng::skeleton {

struct AtlasPage {
    // As written in the atlas, and the same name joined to the atlas file's folder.
    std::string name;
    std::string path;
    // The picture's real size once loaded; the size written in the atlas for a stand-in.
    Size size;
    std::string format;
    std::string minFilter;
    std::string magFilter;
    bool repeatX = false;
    bool repeatY = false;
    // From the texture cache when the atlas is read (a stand-in when the picture is missing).
    RefPtr<Texture2D> texture;
};

struct AtlasRegion {
    std::string name;
    const AtlasPage* page = nullptr;
    // Where the picture sits on the page, in page pixels from the top-left; width and height are
    // the picture's own (unturned) size, so a region turned a quarter takes height x width pixels.
    float x = 0.f;
    float y = 0.f;
    float width = 0.f;
    float height = 0.f;
    // Counter-clockwise quarter turns the picture is stored with: 0 or 1 in practice, 2 and 3 allowed.
    int quarterTurns = 0;
    // Size before transparent borders were trimmed, and where the kept part sits in it (pixels
    // from the original's bottom-left corner).
    float originalWidth = 0.f;
    float originalHeight = 0.f;
    float offsetX = 0.f;
    float offsetY = 0.f;
    // Frame number of a numbered sequence, -1 when not part of one.
    int index = -1;
    // Texture coordinates (0..1, top-left origin) of the picture's bottom-left, bottom-right,
    // top-left and top-right corners, turns already undone.
    Vec2 uv[4];
};

class Atlas : public Ref {
public:
    // An atlas text larger than this is refused with one log line.
    static constexpr size_t kMaxBytes = size_t{4} << 20;
    // Null and one log line when the file is missing or malformed.
    static Atlas* createFromFile(const std::string& path);
    // `folder` is joined to page names to make their paths ("" keeps them as written);
    // `label` names the data in the log line.
    static Atlas* createFromString(const std::string& text, const std::string& folder = "",
                                   const std::string& label = "atlas");

    const std::vector<std::unique_ptr<AtlasPage>>& pages() const { return mPages; }
    const std::vector<std::unique_ptr<AtlasRegion>>& regions() const { return mRegions; }
    // The first region of that name (of a sequence, the one with the lowest index); null if none.
    const AtlasRegion* findRegion(const std::string& name) const;

    bool init(const std::string& text, const std::string& folder, const std::string& label);

private:
    friend class AtlasParser;
    void computeUVs(AtlasRegion& region) const;

    // Held by pointer so regions can point at their page while the lists grow.
    std::vector<std::unique_ptr<AtlasPage>> mPages;
    std::vector<std::unique_ptr<AtlasRegion>> mRegions;
};

} // namespace eng::skeleton
