// The engine's one debug log: printf-style lines, no levels. Tests capture the lines.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace eng {

// Writes one line (a trailing newline is added) to the current sink; stderr by default.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

class Log {
public:
    using Sink = std::function<void(const std::string& line)>;
    // Replaces the sink; an empty sink restores stderr. Returns the previous sink.
    static Sink setSink(Sink sink);
    static void write(const std::string& line);
};

// Collects log lines while alive, then restores the previous sink. For tests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return mLines; }
    // Lines that contain `text`.
    size_t count(const std::string& text) const;
    void clear() { mLines.clear(); }

private:
    std::vector<std::string> mLines;
    Log::Sink mPrevious;
};

} // namespace eng
