/*
 * Decides whether an open file is a complete 64-bit ELF shared object for this machine that
 * carries the expected build identity. The answer is empty when it is, and otherwise a short
 * reason. Checks run from the outside in: file type and header, then the bounds of the two header
 * tables, then the contents those tables describe, and last the identity section. Each offset or
 * count is checked before later steps rely on it. Reads go through pread, so the descriptor's own
 * position does not move.
 */
#include "interpreter/module_file.hpp"

#include <cstdint>
#include <elf.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

#if defined(__x86_64__)
constexpr std::uint16_t this_machine = EM_X86_64;
#elif defined(__aarch64__)
constexpr std::uint16_t this_machine = EM_AARCH64;
#else
constexpr std::uint16_t this_machine = EM_NONE;
#endif

// The file's bytes from `at`, all of them or none.
template <class Record>
bool read_at(int fd, std::uint64_t at, Record* records, std::size_t count = 1) {
  const std::size_t bytes = sizeof(Record) * count;
  std::size_t done = 0;
  // pread may give fewer bytes than asked, so the loop carries on from where it stopped. End of
  // file and an error both count as failure, and a count of zero succeeds without reading.
  while (done < bytes) {
    ssize_t got = ::pread(fd, reinterpret_cast<char*>(records) + done, bytes - done,
                          static_cast<off_t>(at + done));
    if (got <= 0) return false;
    done += static_cast<std::size_t>(got);
  }
  return true;
}

// Whether `count` records of `size` bytes at `offset` lie within a file of `length` bytes.
bool within(std::uint64_t offset, std::uint64_t count, std::uint64_t size, std::uint64_t length) {
  // Dividing the room left avoids a product or sum that could wrap around. With length 1000,
  // offset 900 and size 56, the room is 100 and 100 / 56 = 1, so a count of 2 is refused. The
  // first test keeps the subtraction from going below zero.
  return offset <= length && (size == 0 || count <= (length - offset) / size);
}

std::string cut_short(std::uint64_t length, std::uint64_t needed) {
  return "cut short: " + std::to_string(length) + " bytes where its headers need " +
         std::to_string(needed);
}

}  // namespace

std::optional<std::string> module_file_fault(int fd, std::string_view identity) {
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) return "not a regular file";
  const auto length = static_cast<std::uint64_t>(status.st_size);
  Elf64_Ehdr header{};
  if (!read_at(fd, 0, &header)) return cut_short(length, sizeof header);
  const bool elf = header.e_ident[EI_MAG0] == ELFMAG0 && header.e_ident[EI_MAG1] == ELFMAG1 &&
                   header.e_ident[EI_MAG2] == ELFMAG2 && header.e_ident[EI_MAG3] == ELFMAG3;
  // The entry sizes must equal the structs' sizes, because both tables are read below straight
  // into arrays of those structs.
  if (!elf || header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_type != ET_DYN ||
      header.e_machine != this_machine || header.e_phentsize != sizeof(Elf64_Phdr) ||
      header.e_shentsize != sizeof(Elf64_Shdr)) {
    return "not a shared object for this machine";
  }
  if (!within(header.e_phoff, header.e_phnum, sizeof(Elf64_Phdr), length)) {
    return cut_short(length, header.e_phoff + header.e_phnum * sizeof(Elf64_Phdr));
  }
  if (!within(header.e_shoff, header.e_shnum, sizeof(Elf64_Shdr), length)) {
    return cut_short(length, header.e_shoff + header.e_shnum * sizeof(Elf64_Shdr));
  }
  std::vector<Elf64_Phdr> segments(header.e_phnum);
  std::vector<Elf64_Shdr> sections(header.e_shnum);
  if (!read_at(fd, header.e_phoff, segments.data(), segments.size()) ||
      !read_at(fd, header.e_shoff, sections.data(), sections.size())) {
    return "unreadable headers";
  }
  for (const Elf64_Phdr& segment : segments) {
    // A truncated library can still be mapped, and touching a page past the file's end then raises
    // SIGBUS. Only p_filesz counts, as memory beyond it is zero-filled and not taken from the
    // file.
    if (!within(segment.p_offset, segment.p_filesz, 1, length)) {
      return cut_short(length, segment.p_offset + segment.p_filesz);
    }
  }
  for (const Elf64_Shdr& section : sections) {
    // A NOBITS section, such as .bss, has a size but takes no bytes in the file.
    if (section.sh_type != SHT_NOBITS && !within(section.sh_offset, section.sh_size, 1, length)) {
      return cut_short(length, section.sh_offset + section.sh_size);
    }
  }
  // This also refuses a file with no sections, where any index is out of range.
  if (header.e_shstrndx >= sections.size()) return "no section names";
  const Elf64_Shdr& names = sections[header.e_shstrndx];
  std::string name_bytes(names.sh_size, '\0');
  if (!read_at(fd, names.sh_offset, name_bytes.data(), name_bytes.size())) {
    return "unreadable section names";
  }
  for (const Elf64_Shdr& section : sections) {
    // Each name ends with a NUL, and so does the string past its last byte.
    if (section.sh_name >= name_bytes.size() ||
        std::string_view(name_bytes.c_str() + section.sh_name) != build_identity_section) {
      continue;
    }
    // The first section of that name settles the answer, whether it matches or not. An identity of
    // 20 characters needs a section of exactly 21 bytes.
    std::string found(section.sh_size, '\0');
    if (!read_at(fd, section.sh_offset, found.data(), found.size())) {
      return "unreadable build identity";
    }
    // The identity with its terminating NUL, exactly.
    if (found.size() == identity.size() + 1 && found.compare(0, identity.size(), identity) == 0 &&
        found.back() == '\0') {
      return std::nullopt;
    }
    return "of another build";
  }
  return "of another build: no build identity";
}
