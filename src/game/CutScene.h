// The store's shutter gate over the whole screen, swallowing every touch while it shows. Opening
// (type 1): the gate rises out of view before a level; it stays until its scene is replaced.
// Closing (any other type): the gate falls, then the overlay removes itself and sends
// "closeStore" once, on which the game scene settles the level.
#pragma once

#include "config/LayerEx.h"

class CutScene : public LayerEx {
public:
    static constexpr int Opening = 1;
    static constexpr int Closing = 2;
    static constexpr const char* SceneFile = "cutScene/cutScene.csb";
    // Seconds the gate takes.
    static constexpr float GateTime = 1.f;

    // A missing scene file leaves the overlay without pictures; it still times and reports.
    static CutScene* create(int type);
    using LayerEx::init;
    bool init(int type);

    // Reports 10003 (opening) or 10004 (closing) to the host.
    void onEnterTransitionDidFinish() override;

    int getType() const { return mType; }
    eng::Node* getStoreOpen() const { return mStoreOpen; }
    eng::Node* getStoreClose() const { return mStoreClose; }
    eng::Node* getGate() const { return mGate; }

    CutScene() = default;

private:
    void finishClosing();

    int mType = Opening;
    eng::Node* mStoreOpen = nullptr;
    eng::Node* mStoreClose = nullptr;
    eng::Node* mGate = nullptr;
};
