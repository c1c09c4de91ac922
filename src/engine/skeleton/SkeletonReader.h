// Reads skeleton JSON (format versions 3.x and 4.x) into SkeletonData over an atlas: bones, slots,
// every skin's region and mesh attachments and the animations. Keys, curves and colours are
// checked as they are read; anything malformed rejects the whole file with one log line, kinds
// not played here are left out with one log line.
#pragma once

#include "engine/skeleton/SkeletonData.h"

#include <cstddef>
#include <string>

namespace eng::skeleton {

class SkeletonReader {
public:
    // The atlas gives attachments their pictures; the data made keeps it alive.
    explicit SkeletonReader(Atlas* atlas) : mAtlas(atlas) {}

    // A skeleton file larger than this, or nested deeper than kMaxJsonDepth (JsonLimits.h), is
    // refused with one log line.
    static constexpr size_t kMaxBytes = size_t{16} << 20;

    // Multiplies every length read (bone positions and lengths, attachment placement and size,
    // mesh vertices, translate and deform keys), for art made at another size.
    void setScale(float scale) { mScale = scale; }
    float getScale() const { return mScale; }

    // Autoreleased data, or null and one log line.
    SkeletonData* readFile(const std::string& path) const;
    SkeletonData* readString(const std::string& json, const std::string& label = "skeleton") const;

    // Fills `data`; on failure logs one line naming `label` and returns false (the data is then
    // to be discarded).
    bool parseInto(SkeletonData& data, const std::string& json, const std::string& label) const;

private:
    class Parser;
    Atlas* mAtlas = nullptr;
    float mScale = 1.f;
};

} // namespace eng::skeleton
