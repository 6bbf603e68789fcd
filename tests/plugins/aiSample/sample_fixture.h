#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <thread>

#include "kit/bavolta_ai.h"
#include "kit/engine_binding.h"
#include "platform/shared_library.h"
#include "tests/plugins/engine_host.h"

namespace SampleTesting {

// A plug-in library loaded by its full path and bound into an engine record.
class BoundEngine {
  public:
    explicit BoundEngine(const char* path) {
        std::string error;
        library = Bavolta::Platform::LoadLibrary(path, &error);
        EXPECT_NE(library, nullptr) << error;
        bound = BindEngine(&desc, library);
    }
    ~BoundEngine() { Bavolta::Platform::CloseLibrary(library); }
    BoundEngine(const BoundEngine&) = delete;
    BoundEngine& operator=(const BoundEngine&) = delete;

    Bavolta::Platform::LibraryHandle library = nullptr;
    BAVOLTA_AI_DESC desc{};
    int bound = 0;
};

// A log pipe as the program makes one: the engine writes to the write end while a reader thread
// collects the text, so no write can block for want of a reader.
class LogPipe {
  public:
    LogPipe() {
        EXPECT_EQ(pipe2(fds, O_CLOEXEC), 0);
        reader = std::thread([this] {
            char chunk[2048];
            ssize_t n;
            while ((n = read(fds[0], chunk, sizeof chunk)) > 0) text.append(chunk, n);
        });
    }
    ~LogPipe() { Text(); }
    BAVOLTA_LOG_HANDLE WriteEnd() const { return fds[1]; }

    // Closes the write end and answers everything written to it.
    const std::string& Text() {
        if (fds[1] >= 0) {
            close(fds[1]);
            fds[1] = -1;
            reader.join();
            close(fds[0]);
        }
        return text;
    }

  private:
    int fds[2] = {-1, -1};
    std::string text;
    std::thread reader;
};

using PluginTesting::StandardRule;
using PluginTesting::ThinkOnTurn;

}  // namespace SampleTesting
