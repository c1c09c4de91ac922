// The replay file: a header line, one "key value" line per setting, the starting store as a
// length and its bytes, then one line per event and per hash, and the frame count at the end.
#include "main/autoplay/Recording.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace autoplay {

namespace {
// Turns a Recording into text and back, with writer and reader sharing one set of key words, so a
// change to a line's layout has to be made on both sides. After the first line, reading goes by
// key and not by position. The store is the exception: its raw bytes are taken by length, because
// they may hold line breaks. The closing frame count doubles as the sign that the file is whole.
constexpr const char* kMagic = "snackbar-replay 1";
}

bool Recording::write(const std::string& path) const {
    std::ofstream out(path, std::ios::binary);
    if (!out) return false;
    out << kMagic << "\n";
    out << "version " << version << "\n";
    out << "seed " << seed << "\n";
    out << "language " << language << "\n";
    out << "date " << year << " " << month << " " << day << "\n";
    out << "level " << firstLevel << "\n";
    out << "store " << store.size() << "\n" << store << "\n";
    char line[160] = {};
    for (const InputEvent& e : events) {
        // Nine significant digits bring a float back exactly, so a replayed touch lands on the
        // very same spot.
        std::snprintf(line, sizeof line, "event %ld %s %d %.9g %.9g\n", e.frame, InputEvent::nameOf(e.kind),
                      e.id, static_cast<double>(e.x), static_cast<double>(e.y));
        out << line;
    }
    for (const auto& [frame, hash] : hashes) {
        std::snprintf(line, sizeof line, "hash %ld %016" PRIx64 "\n", frame, hash);
        out << line;
    }
    out << "frames " << frames << "\n";
    return static_cast<bool>(out);
}

bool Recording::read(const std::string& path, Recording& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path;
        return false;
    }
    std::string line;
    if (!std::getline(in, line) || line != kMagic) {
        error = path + " is not a replay file";
        return false;
    }
    // Cleared only once the first line matches, so a file of another kind leaves the caller's
    // object alone, while a bad line further on leaves it partly filled.
    out = Recording{};
    bool sawEnd = false;
    int lineNumber = 1;
    while (std::getline(in, line)) {
        ++lineNumber;
        std::istringstream words(line);
        std::string key;
        words >> key;
        bool ok = true;
        if (key == "version") {
            // Not checked, so a recording with an empty version still reads, whereas an empty
            // language is refused.
            words >> out.version;
        } else if (key == "seed") {
            ok = static_cast<bool>(words >> out.seed);
        } else if (key == "language") {
            ok = static_cast<bool>(words >> out.language);
        } else if (key == "date") {
            ok = static_cast<bool>(words >> out.year >> out.month >> out.day);
        } else if (key == "level") {
            ok = static_cast<bool>(words >> out.firstLevel);
        } else if (key == "store") {
            size_t size = 0;
            // The size is held below 64 MiB before it is used, so a damaged number cannot ask for
            // a huge allocation.
            ok = static_cast<bool>(words >> size) && size < (size_t{64} << 20);
            if (ok) {
                out.store.assign(size, '\0');
                ok = static_cast<bool>(in.read(out.store.data(), static_cast<std::streamsize>(size)));
                // Takes the line break written after the store; otherwise it would remain in front
                // of the next key.
                std::getline(in, line);
            }
        } else if (key == "event") {
            InputEvent e;
            std::string kind;
            double x = 0, y = 0;
            ok = static_cast<bool>(words >> e.frame >> kind >> e.id >> x >> y) &&
                 InputEvent::kindFromName(kind, e.kind);
            e.x = static_cast<float>(x);
            e.y = static_cast<float>(y);
            if (ok) out.events.push_back(e);
        } else if (key == "hash") {
            long frame = 0;
            std::string hex;
            // Sixteen hex digits are 64 bits, so a longer text is refused before the conversion
            // could overflow.
            ok = static_cast<bool>(words >> frame >> hex) && !hex.empty() && hex.size() <= 16;
            char* end = nullptr;
            const uint64_t hash = ok ? std::strtoull(hex.c_str(), &end, 16) : 0;
            ok = ok && end && *end == '\0';
            if (ok) out.hashes.emplace_back(frame, hash);
        } else if (key == "frames") {
            ok = static_cast<bool>(words >> out.frames);
            sawEnd = ok;
        } else if (!key.empty()) {
            // An unknown key fails the whole file, while a blank line passes.
            ok = false;
        }
        if (!ok) {
            error = path + ":" + std::to_string(lineNumber) + ": cannot read \"" + line + "\"";
            return false;
        }
    }
    if (!sawEnd) {
        error = path + " is cut short (no frame count at its end)";
        return false;
    }
    return true;
}

} // namespace autoplay
