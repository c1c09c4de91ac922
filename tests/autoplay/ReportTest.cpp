// The balance report's files: the JSON parses with every figure of every level, the CSV keeps one
// row per level whatever machines it has, and a short level shows as lost in the table.
#include "main/autoplay/Report.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>

using autoplay::LevelStats;
using autoplay::Report;

namespace {

// Builds a run of one won and one lost level and checks the JSON, CSV and Markdown that the report
// writes from it. Each writer gets a fresh `sample()` and its own string stream, so the expected
// figures below can be worked out from the numbers set here. The lost level starts as a copy of
// the won one, so tips, cost, target, seconds and taps are equal in both.
Report::Run sample() {
    LevelStats won;
    won.level = 3;
    won.arrived = 13;
    won.served = 13;
    won.takings = 98.f;
    won.tips = 5.5f;
    won.cost = 26.f;
    won.target = 90;
    won.stars = 3;
    won.won = true;
    won.seconds = 162.5;
    won.taps = 123;
    won.idle = {{"grill", 134.1}, {"sodamachine1", 92.f}};
    LevelStats lost = won;
    lost.level = 4;
    lost.served = 10;
    lost.lost = 3;
    lost.takings = 70.f;
    lost.stars = 0;
    lost.won = false;
    lost.idle = {{"grill", 3.0}};
    return {"expert", {won, lost}};
}

} // namespace

TEST(ReportTest, TheFilesCarryEveryFigureOfEveryLevel) {
    std::ostringstream json;
    Report::writeJson(json, sample());
    const nlohmann::json doc = nlohmann::json::parse(json.str());
    ASSERT_EQ(doc["levels"].size(), 2u);
    const auto& first = doc["levels"][0];
    EXPECT_EQ(doc["bot"], "expert");
    EXPECT_EQ(first["level"], 3);
    // Net is takings plus tips less cost: 98 + 5.5 - 26 = 77.5. The margin leaves the cost out and
    // compares with the target: 98 + 5.5 - 90 = 13.5.
    EXPECT_DOUBLE_EQ(first["net"].get<double>(), 77.5);
    EXPECT_DOUBLE_EQ(first["margin"].get<double>(), 13.5);
    EXPECT_DOUBLE_EQ(first["idle"]["sodamachine1"].get<double>(), 92.0);
    EXPECT_EQ(doc["levels"][1]["won"], false);

    std::ostringstream csv;
    Report::writeCsv(csv, sample());
    std::istringstream lines(csv.str());
    std::string header, row1, row2, extra;
    std::getline(lines, header);
    std::getline(lines, row1);
    std::getline(lines, row2);
    EXPECT_FALSE(std::getline(lines, extra));
    EXPECT_EQ(
        row1,
        "expert,3,13,13,0,98.00,5.50,26.00,77.50,90,13.50,3,1,162.50,123,\"grill=134.1;sodamachine1=92.0\"");
    // The levels list different machines, yet the comma counts must agree: all idle times share
    // one quoted column, joined by semicolons.
    EXPECT_EQ(std::count(header.begin(), header.end(), ','), std::count(row2.begin(), row2.end(), ','));

    std::ostringstream table;
    Report::writeMarkdown(table, sample());
    // Level, arrived, served and lost, in that order; 10 served and 3 lost make up the 13 who
    // arrived.
    EXPECT_NE(table.str().find("| 4 | 13 | 10 | 3 |"), std::string::npos);
    EXPECT_NE(table.str().find("**no**"), std::string::npos);
    EXPECT_NE(table.str().find("1 of 2 levels won, 3 stars"), std::string::npos);
}
