// Fuzzes the property-list reader and both readers built on it: sprite sheets and particle
// emitters.
#include "engine/assets/Plist.h"
#include "engine/assets/SpriteSheet.h"
#include "engine/core/Log.h"
#include "engine/particle/ParticleEmitterConfig.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static eng::LogCapture quiet;
    quiet.clear();
    std::string_view xml(reinterpret_cast<const char*>(data), size);
    const eng::PlistValue root = eng::Plist::parse(xml, "fuzz.plist");
    eng::SpriteSheet::parse(root, "fuzz.plist");
    eng::ParticleEmitterConfig::fromPlist(root, "fuzz.plist");
    return 0;
}
