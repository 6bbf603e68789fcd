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

void PutHeader(Bytes& bytes, const Elf64_Ehdr& header) {
    std::memcpy(bytes.data(), &header, sizeof header);
}

void PutSegment(Bytes& bytes, int index, const Elf64_Phdr& segment) {
    std::memcpy(bytes.data() + HeaderOf(bytes).e_phoff + index * sizeof segment, &segment,
                sizeof segment);
}

// Headers whose offset plus size wraps around 64 bits must not pass for ranges inside the file.
// Each case breaks one record of a whole copy, written to its own file, and must be turned away
// by the check meant for it: the reason tells, where a later check would also refuse the copy.
TEST_F(CutPlugin, RangesThatWrapAroundAreRefused) {
    const struct {
        const char* name;
        void (*patch)(Bytes&);
        const char* reason;
    } cases[] = {
        {"aiSegmentOffsetWraps",  // the offset lies past the end; offset plus size wraps inside
         [](Bytes& b) {
             const int last = LastLoadSegment(b);
             Elf64_Phdr segment = SegmentOf(b, last);
             segment.p_offset = UINT64_MAX - 0xfff;
             segment.p_filesz = 0x2000;
             PutSegment(b, last, segment);
         },
         "segment past the end of the file"},
        {"aiSegmentSizeWraps",  // the offset lies inside; offset plus size wraps to before it
         [](Bytes& b) {
             const int last = LastLoadSegment(b);
             Elf64_Phdr segment = SegmentOf(b, last);
             segment.p_filesz = UINT64_MAX - 0xfff;
             PutSegment(b, last, segment);
         },
         "segment past the end of the file"},
        {"aiProgramHeadersWrap",
         [](Bytes& b) {
             Elf64_Ehdr h = HeaderOf(b);
             h.e_phoff = UINT64_MAX - 8;
             PutHeader(b, h);
         },
         "program headers past the end of the file"},
        {"aiSectionHeadersWrap",
         [](Bytes& b) {
             Elf64_Ehdr h = HeaderOf(b);
             h.e_shoff = UINT64_MAX - 8;
             PutHeader(b, h);
         },
         "section headers past the end of the file"},
        {"aiAnotherArchitecture",
         [](Bytes& b) {
             Elf64_Ehdr h = HeaderOf(b);
             h.e_machine = h.e_machine == EM_AARCH64 ? EM_X86_64 : EM_AARCH64;
             PutHeader(b, h);
         },
         "ELF file of another architecture"},
    };
    for (const auto& c : cases) {
        Bytes bytes = whole;
        c.patch(bytes);
        const std::string path = WriteCopy(bytes, c.name);
        std::string reason;
        EXPECT_FALSE(IsCompleteSharedObject(path, &reason)) << c.name;
        EXPECT_EQ(reason, c.reason) << c.name;
        EXPECT_EQ(LoadLibrary(path), nullptr) << c.name;
        unlink(path.c_str());
    }
}
#endif

}  // namespace
