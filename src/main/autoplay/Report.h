// The balance report: a Markdown table for the terminal, CSV or JSON for a file, and an SVG chart
// of stars and margin over the pass mark per level for one or more bots.
#pragma once

#include "main/autoplay/LevelStats.h"

#include <ostream>
#include <string>
#include <vector>

namespace autoplay {

class Report {
public:
    struct Run {
        std::string bot;
        std::vector<LevelStats> levels;
    };

    static void writeMarkdown(std::ostream& out, const Run& run);
    static void writeCsv(std::ostream& out, const Run& run);
    static void writeJson(std::ostream& out, const Run& run);
    // Writes by the file's extension (.csv, .json, anything else Markdown); false when the file
    // cannot be written.
    static bool writeFile(const std::string& path, const Run& run);
    static void writeSvg(std::ostream& out, const std::vector<Run>& runs);
    static bool writeSvgFile(const std::string& path, const std::vector<Run>& runs);
};

} // namespace autoplay
