// The loading screen.
#include "screens/Preload.h"

bool Preload::init() {
    return eng::Layer::init();
}
