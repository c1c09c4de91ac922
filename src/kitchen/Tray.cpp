// Tray pictures and state.
#include "kitchen/Tray.h"

bool Tray::init() {
    if (!ImageViewEx::init("tray1.png", eng::ui::TextureResType::PLIST)) return false;
    setTouchEnabled(true);
    // Only the sandwich state and the selection are set here; readiness keeps its default of true.
    mTrayState = Empty;
    mSelected = false;
    mObjType = kTypeTray;
    return true;
}

// Changes the picture alone: the tray state and any sandwich on it stay as they were.
void Tray::click() {
    if (mSelected) return;
    mSelected = true;
    loadTexture("tray1_sel.png", eng::ui::TextureResType::PLIST);
}

void Tray::unclick() {
    if (!mSelected) return;
    mSelected = false;
    loadTexture("tray1.png", eng::ui::TextureResType::PLIST);
}
