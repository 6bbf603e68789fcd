#include "platform/elf_check.h"

#include <elf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace Bavolta::Platform {

namespace {

// The ELF flavour of the running program: a library of any other cannot be ours.
#if __SIZEOF_POINTER__ == 8
using ElfHeader = Elf64_Ehdr;
using ProgramHeader = Elf64_Phdr;
using SectionHeader = Elf64_Shdr;
constexpr unsigned char NativeClass = ELFCLASS64;
#else
using ElfHeader = Elf32_Ehdr;
using ProgramHeader = Elf32_Phdr;
using SectionHeader = Elf32_Shdr;
constexpr unsigned char NativeClass = ELFCLASS32;
#endif

#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
constexpr unsigned char NativeByteOrder = ELFDATA2LSB;
#else
constexpr unsigned char NativeByteOrder = ELFDATA2MSB;
#endif

#if defined(__x86_64__)
constexpr int NativeMachine = EM_X86_64;
#elif defined(__aarch64__)
constexpr int NativeMachine = EM_AARCH64;
#elif defined(__i386__)
constexpr int NativeMachine = EM_386;
#elif defined(__arm__)
constexpr int NativeMachine = EM_ARM;
#elif defined(__riscv)
constexpr int NativeMachine = EM_RISCV;
#elif defined(__powerpc64__)
constexpr int NativeMachine = EM_PPC64;
#elif defined(__s390x__)
constexpr int NativeMachine = EM_S390;
#else
constexpr int NativeMachine = EM_NONE;  // unknown here: the loader judges the machine alone
#endif

// Whether `count` records of `entrySize` bytes from `offset` fit in a file of `fileSize` bytes,
// with no sum or product allowed to wrap around.
bool RangeInside(std::uint64_t offset, std::uint64_t count, std::uint64_t entrySize,
                 std::uint64_t fileSize) {
    if (offset > fileSize) return false;
    if (entrySize != 0 && count > (fileSize - offset) / entrySize) return false;
    return true;
}

// Reads exactly `size` bytes at `offset`; false on an error or an early end of file.
bool ReadAt(int fd, void* buffer, std::size_t size, off_t offset) {
    auto* bytes = static_cast<unsigned char*>(buffer);
    while (size > 0) {
        const ssize_t n = pread(fd, bytes, size, offset);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes += n;
        size -= static_cast<std::size_t>(n);
        offset += n;
    }
    return true;
}

bool Refuse(std::string* reason, const char* why) {
    if (reason != nullptr) *reason = why;
    return false;
}

bool CheckOpenFile(int fd, std::string* reason) {
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        return Refuse(reason, "not a regular file");
    }
    const auto fileSize = static_cast<std::uint64_t>(info.st_size);

    ElfHeader header{};
    if (!ReadAt(fd, &header, sizeof header, 0)) return Refuse(reason, "shorter than an ELF header");
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0) return Refuse(reason, "not an ELF file");
    if (header.e_ident[EI_CLASS] != NativeClass || header.e_ident[EI_DATA] != NativeByteOrder ||
        header.e_ident[EI_VERSION] != EV_CURRENT || header.e_version != EV_CURRENT) {
        return Refuse(reason, "ELF file of another class or byte order");
    }
    if (NativeMachine != EM_NONE && header.e_machine != NativeMachine) {
        return Refuse(reason, "ELF file of another architecture");
    }
    if (header.e_type != ET_DYN) return Refuse(reason, "not a shared object");

    // Step 1. The program headers, which the loader reads first.
    if (header.e_phnum == 0 || header.e_phentsize != sizeof(ProgramHeader) ||
        !RangeInside(header.e_phoff, header.e_phnum, sizeof(ProgramHeader), fileSize)) {
        return Refuse(reason, "program headers past the end of the file");
    }
    // Step 2. Every segment's bytes in the file; the loadable ones are mapped page by page.
    for (unsigned i = 0; i < header.e_phnum; ++i) {
        ProgramHeader segment{};
        if (!ReadAt(fd, &segment, sizeof segment,
                    static_cast<off_t>(header.e_phoff + std::uint64_t{i} * sizeof segment))) {
            return Refuse(reason, "unreadable program header");
        }
        if (!RangeInside(segment.p_offset, 1, segment.p_filesz, fileSize)) {
            return Refuse(reason, "segment past the end of the file");
        }
    }
    // Step 3. The section header table: the linker writes it last, so any cut removes it.
    if (header.e_shnum != 0 &&
        (header.e_shentsize != sizeof(SectionHeader) ||
         !RangeInside(header.e_shoff, header.e_shnum, sizeof(SectionHeader), fileSize))) {
        return Refuse(reason, "section headers past the end of the file");
    }
    return true;
}

}  // namespace

bool IsCompleteSharedObject(const std::string& path, std::string* reason) {
    // Non-blocking, so a FIFO under the name cannot hang the caller before it is turned away.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return Refuse(reason, "cannot open the file");
    const bool complete = CheckOpenFile(fd, reason);
    close(fd);
    return complete;
}

}  // namespace Bavolta::Platform
