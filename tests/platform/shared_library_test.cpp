// A plug-in file cut short, as an interrupted copy leaves it, must be refused by LoadLibrary, the
// call the program loads its plug-ins with, instead of crashing the process inside the loader.
#include "platform/shared_library.h"

#include <elf.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/elf_check.h"

namespace {

using Bavolta::Platform::IsCompleteSharedObject;
using Bavolta::Platform::LoadLibrary;

using Bytes = std::vector<char>;

Bytes ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Writes `bytes` to a fresh file in the test's temporary folder and answers its full path.
std::string WriteCopy(const Bytes& bytes, const std::string& name) {
    const std::string path = testing::TempDir() + name + "_" + std::to_string(getpid()) + ".so";
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
}

Elf64_Ehdr HeaderOf(const Bytes& bytes) {
    Elf64_Ehdr header;
    std::memcpy(&header, bytes.data(), sizeof header);
    return header;
}

Elf64_Phdr SegmentOf(const Bytes& bytes, int index) {
    Elf64_Phdr segment;
    std::memcpy(&segment, bytes.data() + HeaderOf(bytes).e_phoff + index * sizeof segment,
                sizeof segment);
    return segment;
}

// The index of the loadable segment whose bytes end last in the file.
int LastLoadSegment(const Bytes& bytes) {
    int last = -1;
    std::uint64_t end = 0;
    for (int i = 0; i < HeaderOf(bytes).e_phnum; ++i) {
        const Elf64_Phdr segment = SegmentOf(bytes, i);
        if (segment.p_type == PT_LOAD && segment.p_offset + segment.p_filesz >= end) {
            end = segment.p_offset + segment.p_filesz;
            last = i;
        }
    }
    return last;
}

#ifdef AISAMPLE_PATH
class CutPlugin : public testing::Test {
  protected:
    void SetUp() override {
        whole = ReadFile(AISAMPLE_PATH);
        ASSERT_GT(whole.size(), 20000u);
        ASSERT_EQ(HeaderOf(whole).e_ident[EI_CLASS], ELFCLASS64);  // the records read below
    }
    Bytes whole;
};

TEST_F(CutPlugin, TheWholeFileStillLoads) {
    const std::string path = WriteCopy(whole, "aiWhole");
    std::string error;
    const auto library = LoadLibrary(path, &error);
    EXPECT_NE(library, nullptr) << error;
    EXPECT_NE(Bavolta::Platform::FindSymbol(library, "BavoltaThink"), nullptr);
    Bavolta::Platform::CloseLibrary(library);
    unlink(path.c_str());
}

TEST_F(CutPlugin, EveryCutCopyIsRefusedWithoutACrash) {
    const Elf64_Phdr last = SegmentOf(whole, LastLoadSegment(whole));
    const std::size_t segmentEnd = last.p_offset + last.p_filesz;
    ASSERT_LT(segmentEnd, whole.size());
    const struct {
        const char* name;
        std::size_t size;
    } cuts[] = {
        {"64", 64},
        {"512", 512},
        {"1024", 1024},
        {"4096", 4096},
        {"8192", 8192},
        {"16384", 16384},
        {"size - 100", whole.size() - 100},
        {"last segment one byte short", segmentEnd - 1},
    };
    for (const auto& cut : cuts) {
        const std::string path = WriteCopy(Bytes(whole.begin(), whole.begin() + cut.size), "aiCut");
        std::string error;
        EXPECT_EQ(LoadLibrary(path, &error), nullptr) << cut.name;
        EXPECT_FALSE(error.empty()) << cut.name;
        unlink(path.c_str());
    }
}

// Headers whose offset plus size wraps around 64 bits must not pass for ranges inside the file.
TEST_F(CutPlugin, RangesThatWrapAroundAreRefused) {
    const Elf64_Ehdr header = HeaderOf(whole);
    const std::size_t lastOffset = header.e_phoff + LastLoadSegment(whole) * sizeof(Elf64_Phdr);
    auto patched = [&](auto change) {
        Bytes bytes = whole;
        change(bytes);
        return WriteCopy(bytes, "aiPatched");
    };
    const struct {
        const char* name;
        std::string path;
    } cases[] = {
        {"segment end wraps", patched([&](Bytes& b) {
             Elf64_Phdr segment = SegmentOf(b, LastLoadSegment(b));
             segment.p_offset = UINT64_MAX - 0xfff;
             segment.p_filesz = 0x2000;
             std::memcpy(b.data() + lastOffset, &segment, sizeof segment);
         })},
        {"program headers wrap", patched([&](Bytes& b) {
             Elf64_Ehdr h = HeaderOf(b);
             h.e_phoff = UINT64_MAX - 8;
             std::memcpy(b.data(), &h, sizeof h);
         })},
        {"another architecture", patched([&](Bytes& b) {
             Elf64_Ehdr h = HeaderOf(b);
             h.e_machine = h.e_machine == EM_AARCH64 ? EM_X86_64 : EM_AARCH64;
             std::memcpy(b.data(), &h, sizeof h);
         })},
    };
    for (const auto& c : cases) {
        std::string reason;
        EXPECT_FALSE(IsCompleteSharedObject(c.path, &reason)) << c.name;
        EXPECT_FALSE(reason.empty()) << c.name;
        EXPECT_EQ(LoadLibrary(c.path), nullptr) << c.name;
        unlink(c.path.c_str());
    }
}
#endif

}  // namespace
