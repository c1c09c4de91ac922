// Splits one fuzzer input into named in-memory files, so a single input can carry a file and
// the files it includes or refers to. Sections start with a line "=== name"; text before the
// first such line belongs to the first default name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace fuzz {

inline std::map<std::string, std::string> splitFiles(const uint8_t* data, size_t size,
                                                     const std::string& firstName) {
    std::map<std::string, std::string> files;
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    std::string name = firstName;
    std::string current;
    while (!rest.empty()) {
        size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end == std::string_view::npos ? rest.size() : end + 1);
        rest.remove_prefix(line.size());
        if (line.substr(0, 4) == "=== ") {
            files[name] += current;
            current.clear();
            std::string_view label = line.substr(4);
            while (!label.empty() && (label.back() == '\n' || label.back() == '\r'))
                label.remove_suffix(1);
            name = std::string(label);
            continue;
        }
        current += line;
    }
    files[name] += current;
    return files;
}

} // namespace fuzz
