// The banner that opens every level: the level number and its takings target drop in from the
// top, stay two seconds and rise out again, 4 s in all. Its translucent full-screen layer
// swallows every touch meanwhile, so play starts only once it has gone.
#pragma once

#include "config/LayerEx.h"

class Turnover : public LayerEx {
public:
    static constexpr const char* SceneFile = "turnover/turnover.csb";
    // Seconds from creation to the banner's removal.
    static constexpr float ShowTime = 4.f;

    static Turnover* create(const eng::Color4B& color);
    using LayerEx::init;
    bool init(const eng::Color4B& color);

    // Reports 10005 to the host.
    void onEnterTransitionDidFinish() override;

    eng::Node* getBanner() const { return mBanner; }

    Turnover() = default;

private:
    eng::Node* mBanner = nullptr;
};
