// Fuzzes the picture decoder path the texture cache uses for every PNG and JPEG it loads.
#include "engine/assets/Texture2D.h"
#include "engine/assets/TextureCache.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static eng::LogCapture quiet;
    quiet.clear();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    eng::TextureCache::decode(bytes, "fuzz.png", true);
    eng::AutoreleasePool::instance().clear();
    return 0;
}
