// The report's formats. Machine idle times go into one column as "name=seconds" pairs so the CSV
// keeps one row per level whatever machines a level has.
#include "main/autoplay/Report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

namespace autoplay {

namespace {

// Formats runs of level results for people, spreadsheets, scripts and charts. Each writer takes an
// open stream and keeps nothing between calls, so the same run can go out in several formats. The
// text formats share the number and idle-time helpers here, and the file functions only open the
// stream, pick a writer and report the stream's state. The chart is the one that needs all runs at
// once, since it scales both panels to the largest level and margin among them.
std::string fixed(double value, int decimals = 1) {
    char text[64] = {};
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// The separator goes in front of every pair but the first, so no machines gives an empty text.
// With ", " two pairs read like "a=12.0, b=3.5".
std::string idleText(const LevelStats& row, const char* separator) {
    std::string text;
    for (const auto& [name, seconds] : row.idle) {
        if (!text.empty()) text += separator;
        text += name + "=" + fixed(seconds);
    }
    return text;
}

// The length test comes first, because the subtraction would wrap round for a text shorter than
// the tail. Case counts: "out.CSV" does not end with ".csv".
bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

} // namespace

void Report::writeMarkdown(std::ostream& out, const Run& run) {
    out << "## " << run.bot << " bot\n\n";
    out << "| level | arrived | served | lost | takings | tips | cost | net | target | margin | stars | won "
           "| "
           "time s | taps | machine idle s |\n";
    // Needs as many cells as the heading above and the rows below, or the table does not render.
    out << "|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n";
    int stars = 0;
    int won = 0;
    double seconds = 0.0;
    for (const LevelStats& row : run.levels) {
        out << "| " << row.level << " | " << row.arrived << " | " << row.served << " | " << row.lost << " | "
            << fixed(row.takings) << " | " << fixed(row.tips) << " | " << fixed(row.cost) << " | "
            << fixed(row.net()) << " | " << row.target << " | " << fixed(row.margin()) << " | " << row.stars
            << " | " << (row.won ? "yes" : "**no**") << " | " << fixed(row.seconds) << " | " << row.taps
            << " | " << idleText(row, ", ") << " |\n";
        stars += row.stars;
        won += row.won ? 1 : 0;
        seconds += row.seconds;
    }
    // Seconds are summed unrounded and divided once, so 90 seconds of play show as 1.5 minutes.
    out << "\n"
        << won << " of " << run.levels.size() << " levels won, " << stars << " stars, "
        << fixed(seconds / 60.0) << " minutes of game time.\n";
}

void Report::writeCsv(std::ostream& out, const Run& run) {
    // The names stand in the order the row below writes its values; a new column has to go into
    // both at the same place.
    out << "bot,level,arrived,served,lost,takings,tips,cost,net,target,margin,stars,won,seconds,taps,idle\n";
    // Two decimals here against one in the Markdown table. The idle pairs are joined with ";" and
    // quoted, so they stay one field.
    for (const LevelStats& row : run.levels)
        out << run.bot << "," << row.level << "," << row.arrived << "," << row.served << "," << row.lost
            << "," << fixed(row.takings, 2) << "," << fixed(row.tips, 2) << "," << fixed(row.cost, 2) << ","
            << fixed(row.net(), 2) << "," << row.target << "," << fixed(row.margin(), 2) << "," << row.stars
            << "," << (row.won ? 1 : 0) << "," << fixed(row.seconds, 2) << "," << row.taps << ",\""
            << idleText(row, ";") << "\"\n";
}

void Report::writeJson(std::ostream& out, const Run& run) {
    out << "{\"bot\": \"" << run.bot << "\", \"levels\": [";
    for (size_t i = 0; i < run.levels.size(); ++i) {
        const LevelStats& row = run.levels[i];
        // The comma goes before each entry but the first, as JSON allows none after the last. A
        // run without levels still closes as an empty array.
        out << (i ? ",\n  " : "\n  ") << "{\"level\": " << row.level << ", \"arrived\": " << row.arrived
            << ", \"served\": " << row.served << ", \"lost\": " << row.lost
            << ", \"takings\": " << fixed(row.takings, 2) << ", \"tips\": " << fixed(row.tips, 2)
            << ", \"cost\": " << fixed(row.cost, 2) << ", \"net\": " << fixed(row.net(), 2)
            << ", \"target\": " << row.target << ", \"margin\": " << fixed(row.margin(), 2)
            << ", \"stars\": " << row.stars << ", \"won\": " << (row.won ? "true" : "false")
            << ", \"seconds\": " << fixed(row.seconds, 2) << ", \"taps\": " << row.taps << ", \"idle\": {";
        bool first = true;
        for (const auto& [name, seconds] : row.idle) {
            out << (first ? "" : ", ") << "\"" << name << "\": " << fixed(seconds, 2);
            first = false;
        }
        out << "}}";
    }
    out << "\n]}\n";
}

bool Report::writeFile(const std::string& path, const Run& run) {
    // Opening empties an existing file, before the format is chosen.
    std::ofstream out(path);
    if (!out) return false;
    // Only the ending of the path decides, so a name without a known extension gets the Markdown
    // table.
    if (endsWith(path, ".csv"))
        writeCsv(out, run);
    else if (endsWith(path, ".json"))
        writeJson(out, run);
    else
        writeMarkdown(out, run);
    return static_cast<bool>(out);
}

void Report::writeSvg(std::ostream& out, const std::vector<Run>& runs) {
    // Two panels over the level axis: stars (0 to 3) on top, margin over the pass mark below.
    constexpr double kWidth = 900, kPanel = 200, kLeft = 60, kTop = 40, kGap = 60;
    // Both start at 1 because they are divided by below: no runs, or margins that are all zero,
    // must not give a zero divisor.
    int lastLevel = 1;
    double biggest = 1.0;
    for (const Run& run : runs)
        for (const LevelStats& row : run.levels) {
            lastLevel = std::max(lastLevel, row.level);
            biggest = std::max(biggest, std::abs(static_cast<double>(row.margin())));
        }
    const double plotWidth = kWidth - kLeft - 20;
    // Centre of a level's slot. With 40 levels the plot is 820 wide and a slot 20.5, so level 1
    // sits at 70.25 and level 40 at 869.75.
    auto x = [&](int level) { return kLeft + plotWidth * (level - 0.5) / lastLevel; };
    const double starBase = kTop + kPanel;
    // Zero line of the lower panel: 40 + 200 + 60 + 100 = 400, leaving 100 units above it for
    // gains and 100 below for losses.
    const double marginMid = kTop + kPanel + kGap + kPanel / 2;
    const char* colours[] = {"#d9480f", "#1971c2", "#2f9e44", "#7048e8"};
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kWidth << "\" height=\""
        << kTop + 2 * kPanel + kGap + 50 << "\" font-family=\"sans-serif\" font-size=\"12\">\n";
    out << "<text x=\"" << kLeft << "\" y=\"20\">stars per level</text>\n";
    out << "<text x=\"" << kLeft << "\" y=\"" << starBase + kGap - 10
        << "\">margin over the pass mark</text>\n";
    for (int s = 0; s <= 3; ++s) {
        // SVG counts y downwards, so more stars mean a smaller y: no stars lie at 240 and three at
        // 40.
        double y = starBase - kPanel * s / 3.0;
        out << "<line x1=\"" << kLeft << "\" x2=\"" << kWidth - 20 << "\" y1=\"" << y << "\" y2=\"" << y
            << "\" stroke=\"#ddd\"/><text x=\"" << kLeft - 20 << "\" y=\"" << y + 4 << "\">" << s
            << "</text>\n";
    }
    out << "<line x1=\"" << kLeft << "\" x2=\"" << kWidth - 20 << "\" y1=\"" << marginMid << "\" y2=\""
        << marginMid << "\" stroke=\"#888\"/><text x=\"5\" y=\"" << marginMid - kPanel / 2 + 4 << "\">+"
        << fixed(biggest, 0) << "</text><text x=\"5\" y=\"" << marginMid + kPanel / 2 + 4 << "\">-"
        << fixed(biggest, 0) << "</text>\n";
    // Above 20 levels only every fifth is labelled (1, 6, 11 and so on), so the numbers do not run
    // into each other.
    for (int level = 1; level <= lastLevel; level += (lastLevel > 20 ? 5 : 1))
        out << "<text x=\"" << x(level) - 4 << "\" y=\"" << marginMid + kPanel / 2 + 20 << "\">" << level
            << "</text>\n";
    // One bar more than there are runs fits in a slot, which leaves half a bar free on either
    // side. Two runs over 40 levels give bars about 6.8 wide.
    const double barWidth = plotWidth / lastLevel / (runs.size() + 1);
    for (size_t r = 0; r < runs.size(); ++r) {
        // A fifth run starts over with the first colour.
        const char* colour = colours[r % 4];
        out << "<text x=\"" << kWidth - 200 + 90 * r << "\" y=\"20\" fill=\"" << colour << "\">"
            << runs[r].bot << "</text>\n";
        for (const LevelStats& row : runs[r].levels) {
            double left = x(row.level) - plotWidth / lastLevel / 2 + barWidth * (r + 0.5);
            double height = kPanel * row.stars / 3.0;
            out << "<rect x=\"" << left << "\" y=\"" << starBase - height << "\" width=\"" << barWidth
                << "\" height=\"" << height << "\" fill=\"" << colour << "\"/>\n";
            // Scaled so that the biggest margin fills half the panel: with a biggest of 200, a
            // margin of -50 gives -25.
            double m = kPanel / 2 * row.margin() / biggest;
            // A rectangle needs a positive height, so a gain starts above the zero line and
            // reaches down to it, while a loss starts at the line and hangs below.
            out << "<rect x=\"" << left << "\" y=\"" << (m >= 0 ? marginMid - m : marginMid) << "\" width=\""
                << barWidth << "\" height=\"" << std::abs(m) << "\" fill=\"" << colour << "\"/>\n";
        }
    }
    out << "</svg>\n";
}

bool Report::writeSvgFile(const std::string& path, const std::vector<Run>& runs) {
    std::ofstream out(path);
    if (!out) return false;
    writeSvg(out, runs);
    return static_cast<bool>(out);
}

} // namespace autoplay
