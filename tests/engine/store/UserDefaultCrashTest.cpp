// A writer process committing a counter in a loop is killed with SIGKILL at random moments; after
// every kill the store must open cleanly on one whole committed state, no older than the last
// commit the writer reported as done.
#include "engine/store/UserDefault.h"

#include <climits>
#include <csignal>
#include <poll.h>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "StoreTestSupport.h"
#include "engine/core/Log.h"

using eng::LogCapture;
using eng::UserDefault;

namespace {

class StoreCrash : public storetest::StoreFixture {};

constexpr int kKills = 240;
constexpr int kLevels = 40;

// Every key of a commit is derived from its counter, so a file mixing two commits shows.
std::string echoFor(int counter) {
    return std::string(static_cast<size_t>(counter % 89) * 11, 'x') + std::to_string(counter);
}

void writeState(UserDefault* store, int counter) {
    store->setIntegerForKey("counter", counter);
    store->setStringForKey("echo", echoFor(counter));
    store->setFloatForKey("half", static_cast<float>(counter) / 2.f);
    store->setBoolForKey("odd", counter % 2 == 1);
    for (int level = 1; level <= kLevels; ++level)
        store->setIntegerForKey("level" + std::to_string(level) + ".star", (counter + level) % 4);
}

// Empty when the values are one commit's.
std::string inconsistency(const nlohmann::json& state) {
    if (!state.is_object() || !state.contains("counter")) return "no counter";
    int counter = state["counter"].get<int>();
    if (state["echo"] != echoFor(counter)) return "echo";
    if (state["half"].get<double>() != static_cast<float>(counter) / 2.f) return "half";
    if (state["odd"] != (counter % 2 == 1)) return "odd";
    for (int level = 1; level <= kLevels; ++level)
        if (state["level" + std::to_string(level) + ".star"] != (counter + level) % 4) return "level";
    return "";
}

// The child: continues from what is on disk, reports each counter whose flush returned.
[[noreturn]] void runWriter(const std::string& dir, int reportFd) {
    UserDefault::setDataDirectory(dir);
    UserDefault* store = UserDefault::getInstance();
    int counter = store->getIntegerForKey("counter", 0);
    for (;;) {
        ++counter;
        writeState(store, counter);
        if (!store->flush()) ::_exit(3);
        if (::write(reportFd, &counter, sizeof counter) != sizeof counter) ::_exit(4);
    }
}

// Reads up to `count` reports, waiting at most `timeoutMs` for each; stops early at the end of
// the pipe. `last` becomes the last whole report read.
void readReports(int fd, int& last, int timeoutMs, int count) {
    int value = 0;
    size_t have = 0;
    while (count > 0) {
        pollfd waitFor{fd, POLLIN, 0};
        if (::poll(&waitFor, 1, timeoutMs) <= 0) return;
        ssize_t n = ::read(fd, reinterpret_cast<char*>(&value) + have, sizeof value - have);
        if (n <= 0) return;
        have += static_cast<size_t>(n);
        if (have == sizeof value) {
            last = value;
            have = 0;
            --count;
        }
    }
}

TEST_F(StoreCrash, KilledWriterAlwaysLeavesTheLastCommit) {
    std::mt19937 random(20240611u);
    std::uniform_int_distribution<int> delayUs(0, 3000);
    int lastReported = 0;
    int killedMidWay = 0;
    UserDefault::destroyInstance();

    for (int kill = 0; kill < kKills; ++kill) {
        int fds[2] = {-1, -1};
        ASSERT_EQ(::pipe(fds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            runWriter(mDir, fds[1]);
        }
        ::close(fds[1]);
        // Starting a child of a sanitized process takes milliseconds; the clock for the kill
        // starts at its first commit, so that kills land in the commit loop.
        readReports(fds[0], lastReported, 5000, 1);
        ::usleep(static_cast<useconds_t>(delayUs(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "writer stopped by itself, status " << status;
        readReports(fds[0], lastReported, 0, INT_MAX);
        ::close(fds[0]);

        LogCapture log;
        UserDefault* store = UserDefault::getInstance();
        int counter = store->getIntegerForKey("counter", 0);
        ASSERT_TRUE(log.lines().empty()) << "after kill " << kill << ": " << log.lines()[0];
        // The writer may die after a commit and before reporting it: at most one ahead.
        ASSERT_GE(counter, lastReported) << "after kill " << kill;
        ASSERT_LE(counter, lastReported + 1) << "after kill " << kill;
        if (counter > 0) {
            nlohmann::json state = nlohmann::json::parse(storetest::readFile(file()), nullptr, false);
            ASSERT_EQ(inconsistency(state), "") << "after kill " << kill;
            ASSERT_EQ(store->getStringForKey("echo"), echoFor(counter));
        }
        if (storetest::exists(backup())) {
            nlohmann::json previous = nlohmann::json::parse(storetest::readFile(backup()), nullptr, false);
            ASSERT_EQ(inconsistency(previous), "") << "backup after kill " << kill;
            ASSERT_LE(previous["counter"].get<int>(), counter);
        }
        if (storetest::exists(file() + ".tmp")) ++killedMidWay;
        lastReported = counter;
        UserDefault::destroyInstance();
    }
    for (const auto& entry : std::filesystem::directory_iterator(mDir))
        EXPECT_EQ(entry.path().filename().string().find("corrupt"), std::string::npos) << entry.path();
    EXPECT_GE(lastReported, kKills) << "every writer commits at least once before its kill";
    RecordProperty("killsDuringACommit", killedMidWay);
}

} // namespace
