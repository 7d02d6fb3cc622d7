#include "interpreter/module_file.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <elf.h>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>

namespace {

constexpr std::string_view identity = "tacit-tier 0123456789abcdef";

// A shared object as small as the check allows: its header, one segment over the whole
// file, the section names, the identity section, and the section headers last, as the
// linker lays them out. The fields may be spoiled after the layout; `bytes` writes each
// part where the layout put it, whatever the fields then say.
struct Module {
  static constexpr std::uint64_t names_at = sizeof(Elf64_Ehdr) + sizeof(Elf64_Phdr);

  Elf64_Ehdr header{};
  Elf64_Phdr segment{};
  std::string names{"\0.shstrtab\0tacit_identity\0", 26};
  std::string carried = std::string(identity) + '\0';
  Elf64_Shdr sections[3]{};
  std::uint64_t cut = 0;  // bytes left out at the end

  Module() {
    std::memcpy(header.e_ident, ELFMAG, SELFMAG);
    header.e_ident[EI_CLASS] = ELFCLASS64;
    header.e_ident[EI_DATA] = ELFDATA2LSB;
    header.e_type = ET_DYN;
#if defined(__x86_64__)
    header.e_machine = EM_X86_64;
#elif defined(__aarch64__)
    header.e_machine = EM_AARCH64;
#endif
    header.e_phoff = sizeof(Elf64_Ehdr);
    header.e_phentsize = sizeof(Elf64_Phdr);
    header.e_phnum = 1;
    header.e_shoff = sections_at();
    header.e_shentsize = sizeof(Elf64_Shdr);
    header.e_shnum = 3;
    header.e_shstrndx = 1;
    segment.p_type = PT_LOAD;
    segment.p_filesz = size();
    sections[1] = {1, SHT_STRTAB, 0, 0, names_at, names.size(), 0, 0, 1, 0};
    sections[2] = {11, SHT_PROGBITS, SHF_ALLOC, 0, identity_at(), carried.size(), 0, 0, 1, 0};
  }
  std::uint64_t identity_at() const { return names_at + names.size(); }
  std::uint64_t sections_at() const { return identity_at() + carried.size(); }
  std::uint64_t size() const { return sections_at() + sizeof sections; }

  std::string bytes() const {
    std::string file(size(), '\0');
    std::memcpy(file.data(), &header, sizeof header);
    std::memcpy(file.data() + sizeof header, &segment, sizeof segment);
    file.replace(names_at, names.size(), names);
    file.replace(identity_at(), carried.size(), carried);
    std::memcpy(file.data() + sections_at(), sections, sizeof sections);
    file.resize(size() - std::min(cut, size()));
    return file;
  }
};

std::optional<std::string> fault_of(const Module& module) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::tmpfile(), std::fclose);
  const std::string bytes = module.bytes();
  EXPECT_EQ(::write(::fileno(file.get()), bytes.data(), bytes.size()),
            static_cast<ssize_t>(bytes.size()));
  return module_file_fault(::fileno(file.get()), identity);
}

struct Spoiled {
  const char* name;
  std::function<void(Module&)> spoil;
  std::optional<std::string> fault;  // how the fault's text starts; none for a sound module
};

constexpr std::uint64_t far = std::numeric_limits<std::uint64_t>::max();

// Each way a file can differ from a whole module of this build, read without mapping it:
// a corrupt header must give a fault, never a read past the file or an overflowed sum.
TEST(ModuleFile, TellsWhatKeepsItFromLoading) {
  const Spoiled table[] = {
      {"sound", [](Module&) {}, std::nullopt},
      {"cut by its last byte", [](Module& m) { m.cut = 1; }, "cut short: "},
      {"cut to its header", [](Module& m) { m.cut = m.size() - sizeof m.header; }, "cut short: "},
      {"empty", [](Module& m) { m.cut = m.size(); }, "cut short: "},
      {"segment past the end", [](Module& m) { m.segment.p_filesz = m.size() + 1; }, "cut short: "},
      {"section past the end", [](Module& m) { m.sections[2].sh_offset = m.size(); },
       "cut short: "},
      {"section end beyond 64 bits", [](Module& m) { m.sections[2].sh_offset = far - 2; },
       "cut short: "},
      {"section headers beyond 64 bits", [](Module& m) { m.header.e_shoff = far - 8; },
       "cut short: "},
      {"more section headers than the file holds", [](Module& m) { m.header.e_shnum = 1000; },
       "cut short: "},
      {"no ELF", [](Module& m) { m.header.e_ident[EI_MAG1] = 'X'; },
       "not a shared object for this machine"},
      {"32 bits", [](Module& m) { m.header.e_ident[EI_CLASS] = ELFCLASS32; },
       "not a shared object for this machine"},
      {"an executable", [](Module& m) { m.header.e_type = ET_EXEC; },
       "not a shared object for this machine"},
      {"another machine", [](Module& m) { m.header.e_machine = EM_RISCV; },
       "not a shared object for this machine"},
      {"no section names", [](Module& m) { m.header.e_shstrndx = 3; }, "no section names"},
      {"identity of another build", [](Module& m) { m.carried[11] = 'f'; }, "of another build"},
      {"identity without its end", [](Module& m) { --m.sections[2].sh_size; }, "of another build"},
      {"identity longer", [](Module& m) { m.carried.back() = 'x'; }, "of another build"},
      {"no identity section", [](Module& m) { m.names[11] = 'T'; },
       "of another build: no build identity"},
      {"section name outside the names", [](Module& m) { m.sections[2].sh_name = 1000; },
       "of another build: no build identity"},
  };
  for (const Spoiled& row : table) {
    Module module;
    row.spoil(module);
    std::optional<std::string> fault = fault_of(module);
    if (!row.fault) {
      EXPECT_EQ(fault, std::nullopt) << row.name;
    } else {
      ASSERT_TRUE(fault.has_value()) << row.name;
      EXPECT_TRUE(fault->starts_with(*row.fault)) << row.name << ": " << *fault;
    }
  }
}

}  // namespace
