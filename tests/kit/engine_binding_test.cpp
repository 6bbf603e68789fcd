/*
 * Tests the logging and binding helpers through a real pipe. LogPipe hands its write end to
 * LogPrintf, and ReadAll closes that end before reading, so the read loop reaches end of file and
 * returns everything written. The tests check that output arrives unchanged with no line end
 * added, that long text is cut at 4095 bytes, that failed writes return quietly, and that binding
 * with no library leaves the descriptor untouched.
 */
#include "kit/engine_binding.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <string>

namespace {

// A real pipe; everything written is read back once the write end is closed.
class LogPipe {
  public:
    // O_CLOEXEC keeps both descriptors from being inherited by any program this process starts.
    LogPipe() { EXPECT_EQ(pipe2(fds, O_CLOEXEC), 0); }
    ~LogPipe() {
        CloseWriteEnd();
        if (fds[0] >= 0) close(fds[0]);
    }
    int WriteEnd() const { return fds[1]; }
    void CloseWriteEnd() {
        if (fds[1] >= 0) close(fds[1]);
        fds[1] = -1;
    }
    void CloseReadEnd() {
        close(fds[0]);
        fds[0] = -1;
    }
    std::string ReadAll() {
        // The write end must be closed first; while it is open, read blocks on an empty pipe
        // instead of returning 0, and the loop never ends.
        CloseWriteEnd();
        std::string text;
        char chunk[2048];
        ssize_t n;
        while ((n = read(fds[0], chunk, sizeof chunk)) > 0) text.append(chunk, n);
        return text;
    }

  private:
    int fds[2] = {-1, -1};
};

TEST(LogPrintf, FormatsWithoutAddingALineEnd) {
    LogPipe log;
    LogPrintf(log.WriteEnd(), " sys:(%d, %d) は反則", 3, 19);
    LogPrintf(log.WriteEnd(), "%s", "");
    EXPECT_EQ(log.ReadAll(), " sys:(3, 19) は反則");
}

TEST(LogPrintf, CutsTextLongerThan4095Bytes) {
    LogPipe log;
    const std::string longText(5000, 'a');
    // The formatted text is 5001 bytes long, so only the first 4095 arrive and the trailing '|' is
    // dropped.
    LogPrintf(log.WriteEnd(), "%s|", longText.c_str());
    EXPECT_EQ(log.ReadAll(), std::string(4095, 'a'));
}

TEST(LogPrintf, FailedWritesAreIgnored) {
    LogPrintf(-1, "no handle");
    LogPipe log;
    log.CloseReadEnd();
    // A pipe without reader would raise SIGPIPE and end the process.
    LogPrintf(log.WriteEnd(), "nobody reads this");
    SUCCEED();
}

TEST(BindEngine, NoLibraryBindsNothing) {
    BAVOLTA_AI_DESC desc;
    // Filling with 0x5a makes any write to any field show up in the byte comparison below.
    std::memset(&desc, 0x5a, sizeof desc);
    const BAVOLTA_AI_DESC before = desc;
    EXPECT_EQ(BindEngine(&desc, nullptr), 0);
    EXPECT_EQ(std::memcmp(&desc, &before, sizeof desc), 0);
}

}  // namespace
