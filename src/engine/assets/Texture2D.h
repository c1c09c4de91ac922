// A picture in memory: its real pixel size, its size in design units and, when the backend draws
// pixels, its RGBA bytes. Backends keep their own copy (a GPU or SDL texture) keyed by the texture
// and its version.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

class RenderBackend;

class Texture2D : public Ref {
public:
    // The backend that holds textures' handles, handed over with the director's backend; a
    // texture that goes frees its handle through it.
    static void setRenderBackend(RenderBackend* backend);
    static RenderBackend* getRenderBackend();

    // `rgba` may be empty when only the size is known (headless).
    static Texture2D* create(int width, int height, std::vector<uint8_t> rgba, const std::string& name);
    bool init(int width, int height, std::vector<uint8_t> rgba, const std::string& name);
    ~Texture2D() override;

    int getPixelsWide() const { return mWidth; }
    int getPixelsHigh() const { return mHeight; }
    // Design units: the pixel size divided by the texture's content scale, unless set by hand.
    Size getContentSize() const { return mContentSize; }
    // Pixels per design unit. Art is drawn larger than it shows so big windows stay sharp.
    float getContentScale() const { return mContentScale; }
    void setContentScale(float scale);
    // A stand-in for a missing sheet picture takes the size the real one would have had, so
    // frame rectangles still map to the right texture coordinates.
    void setContentSize(Size size) { mContentSize = size; }

    // The content scale pictures read from files get (1 unless the application sets it).
    static void setContentScaleFactor(float factor);
    static float getContentScaleFactor();
    const std::vector<uint8_t>& getPixels() const { return mPixels; }
    bool hasPixels() const { return !mPixels.empty(); }
    // Replaces the pixels (same or new size); backends re-upload when the version changes.
    void updatePixels(int width, int height, std::vector<uint8_t> rgba);
    unsigned getVersion() const { return mVersion; }
    const std::string& getName() const { return mName; }
    // True for the stand-in made for a picture that could not be loaded.
    bool isStandIn() const { return mStandIn; }
    void setStandIn(bool standIn) { mStandIn = standIn; }

    // The backend's own handle, freed through the backend when the texture goes.
    void* backendHandle = nullptr;
    unsigned backendVersion = 0;

private:
    int mWidth = 0;
    int mHeight = 0;
    float mContentScale = 1.f;
    Size mContentSize;
    std::vector<uint8_t> mPixels;
    std::string mName;
    unsigned mVersion = 1;
    bool mStandIn = false;
};

} // namespace eng
