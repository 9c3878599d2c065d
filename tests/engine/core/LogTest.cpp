/*
 * Checks the process-wide log through its file: what reaches it at each level, how an earlier run
 * and a size limit move the current file aside, what still works when the file cannot be opened,
 * and what a crashing process leaves behind. The cases work in their fixture's folder and compare
 * text or sizes read back from disk. The log's state outlives a case, so the fixture closes the
 * file and puts the console level back afterwards.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "tests/support/TempDir.h"

namespace {

// Restores the process-wide log after each case.
class LogFile : public ::testing::Test {
protected:
    void TearDown() override {
        eng::Log::closeFile();
        eng::Log::setConsoleLevel(eng::LogLevel::Warning);
    }
    testsupport::TempDir dir;
    std::filesystem::path log() const { return dir / "game.log"; }
    std::filesystem::path older() const { return dir / "game.log.1"; }
};

} // namespace

TEST_F(LogFile, EveryLevelGoesToTheFileAndCapturesWhateverTheConsoleShows) {
    ASSERT_TRUE(eng::Log::openFile(log()));
    EXPECT_EQ(eng::Log::filePath(), log());
    // Info and warning now rank below the console's level, yet the capture and the file must still
    // get all three lines.
    eng::Log::setConsoleLevel(eng::LogLevel::Error);
    eng::Log::Capture cap;
    eng::Log::info("MakeCustomer");
    eng::Log::warning("odd");
    eng::Log::error("bad");
    EXPECT_EQ(cap.lines().size(), 3u);
    EXPECT_EQ(testsupport::TempDir::readFile(log()), "MakeCustomer\nwarning: odd\nerror: bad\n");
}

TEST_F(LogFile, AnEarlierRunMovesAsideAndTheFileStaysBounded) {
    testsupport::TempDir::writeFile(log(), "the run before\n");
    testsupport::TempDir::writeFile(older(), "the run before that\n");
    ASSERT_TRUE(eng::Log::openFile(log(), 1000));
    EXPECT_EQ(testsupport::TempDir::readFile(older()), "the run before\n");
    EXPECT_EQ(testsupport::TempDir::readFile(log()), "");

    const std::string line(99, 'x'); // 100 bytes with its newline
    for (int i = 0; i < 25; ++i) eng::Log::info(line);
    EXPECT_LE(std::filesystem::file_size(log()), 1000u);
    EXPECT_LE(std::filesystem::file_size(older()), 1000u);
    EXPECT_FALSE(std::filesystem::exists(dir / "game.log.2"));
    // 25 lines: ten in the older file, the last five in the current one.
    EXPECT_EQ(std::filesystem::file_size(log()), 500u);
    EXPECT_EQ(std::filesystem::file_size(older()), 1000u);
}

TEST_F(LogFile, AFolderThatCannotBeWrittenLeavesTheLogWorking) {
    EXPECT_FALSE(eng::Log::openFile(dir / "no such folder" / "game.log"));
    EXPECT_EQ(eng::Log::filePath(), std::filesystem::path{});
    eng::Log::Capture cap;
    eng::Log::info("still logged");
    EXPECT_TRUE(cap.contains("still logged"));
}

TEST_F(LogFile, ACrashWritesTheLastLinesAndTheStackToTheFile) {
    // The default ("fast") style forks: the child writes into this fixture's folder.
    EXPECT_EXIT(
        {
            eng::Log::openFile(log());
            eng::Log::installCrashHandler();
            eng::Log::info("the line before the crash");
            std::raise(SIGSEGV);
        },
        ::testing::KilledBySignal(SIGSEGV), "");
    // The child died of the signal, so this text had to reach the disk without a call to
    // closeFile().
    const std::string text = testsupport::TempDir::readFile(log());
    EXPECT_NE(text.find("the line before the crash\n\n=== crash: SIGSEGV (version " + eng::Application::version() + ") ==="),
              std::string::npos)
        << "the report names the build: " << text;
    EXPECT_NE(text.find("--- last log lines ---\n"), std::string::npos) << text;
    // The same line shows up twice: once as logged, and again as the last entry of the list in the
    // report.
    EXPECT_NE(text.find("the line before the crash\n--- stack ---\n"), std::string::npos) << "the last line closes the list: " << text;
    EXPECT_GT(text.size(), text.find("--- stack ---\n") + 20) << "the stack has frames";
}
