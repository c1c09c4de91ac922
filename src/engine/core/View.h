// The drawing surface: a window (or none, headless) of some frame size showing the design
// surface. With exact fit each axis is stretched on its own; no borders.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <string>

namespace eng {

enum class ResolutionPolicy { ExactFit, ShowAll, NoBorder };

class View : public Ref {
public:
    static View* create(const std::string& name);
    bool init(const std::string& name);

    const std::string& getViewName() const { return mName; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    Size getDesignResolutionSize() const { return mDesignSize; }
    ResolutionPolicy getResolutionPolicy() const { return mPolicy; }
    // The frame in pixels; the backend updates it when the window changes.
    virtual void setFrameSize(float width, float height) { mFrameSize = {width, height}; }
    Size getFrameSize() const { return mFrameSize; }
    // A point in frame pixels (origin top-left, y down) to design units (origin bottom-left).
    Vec2 frameToDesign(Vec2 pixel) const;
    Vec2 getScale() const;
    // Closing request from the window; the host decides what it means.
    virtual bool windowShouldClose() const { return false; }

protected:
    std::string mName;
    Size mDesignSize{800.f, 480.f};
    Size mFrameSize{800.f, 480.f};
    ResolutionPolicy mPolicy = ResolutionPolicy::ExactFit;
};

} // namespace eng
