// Debug log with a replaceable sink.
#include "engine/core/Log.h"

#include <cstdarg>
#include <cstdio>

namespace eng {

namespace {
// Formats a message into one line and hands it to the installed sink, or to stderr with a newline
// when none is set. A capture installs a sink that stores lines, and puts the previous one back
// when it ends.
Log::Sink& currentSink() {
    static Log::Sink sink;
    return sink;
}
} // namespace

void log(const char* format, ...) {
    char buffer[1024];
    va_list args;
    va_start(args, format);
    int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (n < 0) return;
    if (static_cast<size_t>(n) < sizeof buffer) {
        Log::write(std::string(buffer, static_cast<size_t>(n)));
        return;
    }
    // Text of 1024 bytes or more is formatted again at its exact size, plus one for the
    // terminator; the arguments are restarted because the first pass consumed them.
    std::string line(static_cast<size_t>(n) + 1, '\0');
    va_start(args, format);
    std::vsnprintf(line.data(), line.size(), format, args);
    va_end(args);
    line.resize(static_cast<size_t>(n));
    Log::write(line);
}

Log::Sink Log::setSink(Sink sink) {
    Sink previous = std::move(currentSink());
    currentSink() = std::move(sink);
    return previous;
}

void Log::write(const std::string& line) {
    if (currentSink()) {
        currentSink()(line);
        return;
    }
    std::fprintf(stderr, "%s\n", line.c_str());
}

LogCapture::LogCapture() {
    mPrevious = Log::setSink([this](const std::string& line) { mLines.push_back(line); });
}

LogCapture::~LogCapture() {
    // Nested captures must end in reverse order, since each restores the sink it found.
    Log::setSink(std::move(mPrevious));
}

size_t LogCapture::count(const std::string& text) const {
    size_t n = 0;
    for (const auto& line : mLines)
        if (line.find(text) != std::string::npos) ++n;
    return n;
}

} // namespace eng
