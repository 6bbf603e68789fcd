/*
 * Loads plug-in libraries by full path and checks how BindEngine fills the engine record. The
 * sample library gives its name, version range, debug count and the exact exported addresses. A
 * library with only the required exports binds with null optional pointers. One lacking
 * BavoltaThink is refused and the record left untouched. A file that is no library, a missing
 * file, a bare name and an empty path give no handle. BoundEngine loads and binds in one step and
 * closes the library when it goes out of scope.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "kit/engine_binding.h"
#include "platform/shared_library.h"
#include "tests/plugins/aiSample/sample_fixture.h"

namespace {

using Bavolta::Platform::FindSymbol;
using Bavolta::Platform::LoadLibrary;
using SampleTesting::BoundEngine;

TEST(SampleBinding, RealLibraryBindsAllNineExports) {
    BoundEngine engine(AISAMPLE_PATH);
    ASSERT_EQ(engine.bound, 1);
    EXPECT_STREQ(engine.desc.name, "lefttop(cl sample)");
    EXPECT_EQ(engine.desc.firstVersion, 100);
    EXPECT_EQ(engine.desc.lastVersion, 100);
    EXPECT_EQ(engine.desc.debugCount, 1);
    // Comparing with FindSymbol, not just with null, shows the record holds the library's own
    // entry points.
    EXPECT_EQ(reinterpret_cast<void*>(engine.desc.Initialize),
              FindSymbol(engine.library, "BavoltaInitialize"));
    EXPECT_EQ(reinterpret_cast<void*>(engine.desc.Finalize),
              FindSymbol(engine.library, "BavoltaFinalize"));
    EXPECT_EQ(reinterpret_cast<void*>(engine.desc.Think),
              FindSymbol(engine.library, "BavoltaThink"));
    EXPECT_EQ(reinterpret_cast<void*>(engine.desc.Undo), FindSymbol(engine.library, "BavoltaUndo"));
    EXPECT_EQ(reinterpret_cast<void*>(engine.desc.Debug),
              FindSymbol(engine.library, "BavoltaDebug"));
}

TEST(SampleBinding, SixRequiredExportsBindWithoutOptionals) {
    BoundEngine engine(PARTIAL_REQUIRED_ONLY_PATH);
    ASSERT_EQ(engine.bound, 1);
    // With BavoltaDebugCount absent the record's count is set to 0, like the two missing pointers
    // below.
    EXPECT_EQ(engine.desc.debugCount, 0);
    EXPECT_EQ(engine.desc.Undo, nullptr);
    EXPECT_EQ(engine.desc.Debug, nullptr);
    EXPECT_NE(engine.desc.Think, nullptr);
    // Its name fills all 32 bytes: the binding ends it at the 32nd.
    EXPECT_EQ(std::string(engine.desc.name), std::string(31, 'N'));
}

TEST(SampleBinding, LibraryWithoutThinkIsRefusedAndTheRecordKept) {
    std::string error;
    auto library = LoadLibrary(PARTIAL_WITHOUT_THINK_PATH, &error);
    ASSERT_NE(library, nullptr) << error;
    // The optional exports are present here, so the refusal comes from the missing BavoltaThink
    // alone.
    ASSERT_NE(FindSymbol(library, "BavoltaDebugCount"), nullptr);
    BAVOLTA_AI_DESC desc;
    // Every byte gets a non-zero pattern, so any write BindEngine makes, even of zero, shows in
    // the memcmp below.
    std::memset(&desc, 0x5a, sizeof desc);
    const BAVOLTA_AI_DESC before = desc;
    EXPECT_EQ(BindEngine(&desc, library), 0);
    EXPECT_EQ(std::memcmp(&desc, &before, sizeof desc), 0);
    Bavolta::Platform::CloseLibrary(library);
}

TEST(SampleBinding, WhatIsNoLibraryIsRefused) {
    const std::string notALibrary =
        testing::TempDir() + "aiNotALibrary" + std::to_string(getpid()) + ".so";
    std::FILE* file = std::fopen(notALibrary.c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fputs("this is text, not a shared library\n", file);
    std::fclose(file);

    std::string error;
    EXPECT_EQ(LoadLibrary(notALibrary, &error), nullptr);
    EXPECT_FALSE(error.empty());
    // A missing file fails too; this call passes no error string.
    EXPECT_EQ(LoadLibrary(testing::TempDir() + "aiMissing.so"), nullptr);
    // Only full paths are loaded: a bare name would make the loader search.
    EXPECT_EQ(LoadLibrary("libc.so.6", &error), nullptr);
    EXPECT_EQ(LoadLibrary(""), nullptr);
    std::remove(notALibrary.c_str());
}

}  // namespace
