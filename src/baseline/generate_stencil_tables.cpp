// Build tool: reads the stencils' ELF object and writes the C++ tables of their code and
// holes. It refuses (and fails the build) whatever the copier could not patch: a reference
// to anything but a hole, or a relocation that the hole's form does not allow.
#include <elf.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "baseline/holes.hpp"

namespace {

// The stencils' source builds its symbols with the same prefixes, so they must change together:
// tacit_stencil_Copy gives the table Copy, and a reference to tacit_hole_a8 is looked up as a8.
constexpr std::string_view stencil_prefix = "tacit_stencil_";
constexpr std::string_view hole_prefix = "tacit_hole_";

// Both are text: the kind is printed into the tables as C++ source, the form is only compared with
// the relocation's type.
struct HoleName {
  std::string kind;
  std::string form;
};

// Filled from the shared list, so a new hole needs no change here: X(a8, Operand) becomes a8 with
// HoleKind::a8 and Operand. The transparent comparison lets a string_view be looked up without
// making a string.
const std::map<std::string, HoleName, std::less<>> hole_names = {
#define TACIT_BASELINE_HOLE_NAME(name, form) {#name, {"HoleKind::" #name, #form}},
    TACIT_BASELINE_HOLES(TACIT_BASELINE_HOLE_NAME)
#undef TACIT_BASELINE_HOLE_NAME
};

// Every refusal comes before the output file is opened, so a failed run leaves an earlier output
// as it was.
[[noreturn]] void refuse(const std::string& why) {
  std::cerr << "generate_stencil_tables: " << why << '\n';
  std::exit(1);
}

struct Object {
  std::vector<char> bytes;

  // The reference points into `bytes`, which therefore must not change once anything has been read
  // from it.
  template <class T>
  const T& at(std::uint64_t offset) const {
    if (offset + sizeof(T) > bytes.size()) refuse("the object file is cut short");
    return *reinterpret_cast<const T*>(bytes.data() + offset);
  }
  const Elf64_Ehdr& header() const { return at<Elf64_Ehdr>(0); }
  const Elf64_Shdr& section(std::size_t index) const {
    if (index >= header().e_shnum) refuse("a section index out of range");
    return at<Elf64_Shdr>(header().e_shoff + index * sizeof(Elf64_Shdr));
  }
  // The view ends at the name's null byte and points into `bytes` as well.
  std::string_view string(const Elf64_Shdr& table, std::uint32_t offset) const {
    if (table.sh_offset + offset >= bytes.size()) refuse("a name out of range");
    return {bytes.data() + table.sh_offset + offset};
  }
  std::string_view section_name(const Elf64_Shdr& section) const {
    return string(this->section(header().e_shstrndx), section.sh_name);
  }
};

// The offset counts from the start of the stencil's code; kind and field are enumerators spelled
// as the output needs them.
struct Hole {
  std::uint64_t offset;
  std::string kind;
  std::string field;
  std::int64_t addend;
};

// The stencil's size without its tail, where that is `jmp next`: the copier drops it where
// the next instruction's code follows.
std::size_t falls_through(const std::vector<unsigned char>& code, const std::vector<Hole>& holes) {
  // The tail is a five-byte jump: the opcode 0xe9, then a 32-bit field counted from its own end,
  // hence the addend -4. In 20 bytes of code with such a hole at 16, 16 + 4 is the size and byte
  // 15 is the opcode, so 15 is returned. A jump to `next` in the middle of the code does not match
  // and stays.
  for (const Hole& hole : holes) {
    if (hole.kind == "HoleKind::next" && hole.field == "HoleField::Relative32" &&
        hole.addend == -4 && hole.offset + 4 == code.size() && code[hole.offset - 1] == 0xe9) {
      return hole.offset - 1;
    }
  }
  // Without such a tail the two sizes are equal, and the copier has nothing to drop.
  return code.size();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) refuse("usage: generate_stencil_tables OBJECT OUTPUT");
  Object object;
  {
    // A file that cannot be opened leaves `bytes` empty, which the first read of the header
    // refuses as cut short.
    std::ifstream in(argv[1], std::ios::binary);
    object.bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  const Elf64_Ehdr& header = object.header();
  // Only a relocatable object still carries the relocations that mark the holes, and the types
  // tested below are those of x86-64.
  if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64 ||
      header.e_machine != EM_X86_64 || header.e_type != ET_REL) {
    refuse("not a relocatable x86-64 ELF object");
  }
  const Elf64_Shdr* symbols = nullptr;
  std::size_t symbols_index = 0;
  for (std::size_t i = 0; i < header.e_shnum; ++i) {
    if (object.section(i).sh_type == SHT_SYMTAB) {
      symbols = &object.section(i);
      symbols_index = i;
    }
  }
  if (symbols == nullptr) refuse("no symbol table");
  // A symbol table's sh_link is the index of the section that holds its names.
  const Elf64_Shdr& names = object.section(symbols->sh_link);
  const std::size_t symbol_count = symbols->sh_size / sizeof(Elf64_Sym);
  auto symbol = [&](std::size_t index) -> const Elf64_Sym& {
    if (index >= symbol_count) refuse("a symbol index out of range");
    return object.at<Elf64_Sym>(symbols->sh_offset + index * sizeof(Elf64_Sym));
  };

  // Each stencil is the only function of its section (-ffunction-sections).
  std::map<std::size_t, std::string> stencil_of_section;
  for (std::size_t i = 0; i < symbol_count; ++i) {
    const Elf64_Sym& s = symbol(i);
    std::string_view name = object.string(names, s.st_name);
    if (ELF64_ST_TYPE(s.st_info) != STT_FUNC || !name.starts_with(stencil_prefix)) continue;
    // A relocation's offset counts from its section's start. Only with the stencil at 0 and
    // filling the section is that also the offset in the stencil's code, and the section's bytes
    // are exactly the code to copy.
    if (s.st_value != 0 || s.st_size != object.section(s.st_shndx).sh_size) {
      refuse(std::string(name) + " does not fill its section");
    }
    stencil_of_section[s.st_shndx] = name.substr(stencil_prefix.size());
  }
  std::map<std::size_t, std::vector<Hole>> holes_of_section;
  for (std::size_t i = 0; i < header.e_shnum; ++i) {
    const Elf64_Shdr& relocations = object.section(i);
    // The addend comes from the entry itself, which only the RELA form has.
    if (relocations.sh_type == SHT_REL) refuse("relocations without addends");
    if (relocations.sh_type != SHT_RELA) continue;
    if (relocations.sh_link != symbols_index) refuse("relocations against another symbol table");
    std::string_view name = object.section_name(relocations);
    // Here sh_info is the section that the relocations apply to. Relocations of unwinding or debug
    // data stop the build too, so the object has to be compiled without them.
    if (!stencil_of_section.contains(relocations.sh_info)) {
      refuse("relocations outside the stencils, in " + std::string(name));
    }
    for (std::size_t k = 0; k < relocations.sh_size / sizeof(Elf64_Rela); ++k) {
      const auto& r = object.at<Elf64_Rela>(relocations.sh_offset + k * sizeof(Elf64_Rela));
      const Elf64_Sym& referred = symbol(ELF64_R_SYM(r.r_info));
      // A table the compiler made (of jumps, of constants) is named by its section.
      std::string_view target = ELF64_ST_TYPE(referred.st_info) == STT_SECTION
                                    ? object.section_name(object.section(referred.st_shndx))
                                    : object.string(names, referred.st_name);
      const std::string& stencil = stencil_of_section[relocations.sh_info];
      // Whatever lacks the prefix, such as a constant table's section or a runtime function called
      // directly, ends as not found and is refused by name.
      auto kind = target.starts_with(hole_prefix)
                      ? hole_names.find(target.substr(hole_prefix.size()))
                      : hole_names.end();
      if (kind == hole_names.end()) refuse(stencil + " refers to " + std::string(target));
      const std::string& form = kind->second.form;
      const auto type = ELF64_R_TYPE(r.r_info);
      std::string field;
      // A 64-bit field holds a number as well as an address, so only Code is excluded; the 32-bit
      // absolute fields are left to Operand, since an address may lie anywhere.
      if (type == R_X86_64_64 && form != "Code") {
        field = "HoleField::Absolute64";
      } else if (type == R_X86_64_32 && form == "Operand") {
        field = "HoleField::Absolute32";
      } else if (type == R_X86_64_32S && form == "Operand") {
        // PLT32 counts as PC32: the jump stays within the function's own mapping and needs no
        // linkage table.
        field = "HoleField::SignedAbsolute32";
      } else if ((type == R_X86_64_PLT32 || type == R_X86_64_PC32) && form == "Code") {
        field = "HoleField::Relative32";
      } else {
        refuse(stencil + ": a relocation of type " + std::to_string(type) + " against " +
               std::string(target) + ", a hole of form " + form);
      }
      holes_of_section[relocations.sh_info].push_back(
          {r.r_offset, kind->second.kind, field, r.r_addend});
    }
  }

  std::ostringstream out;
  out << "// Made by generate_stencil_tables from the stencils' object file.\n"
         "#pragma once\n\n#include \"baseline/stencil.hpp\"\n\nnamespace stencils {\n";
  for (const auto& [index, name] : stencil_of_section) {
    const Elf64_Shdr& section = object.section(index);
    const auto* begin =
        reinterpret_cast<const unsigned char*>(object.bytes.data()) + section.sh_offset;
    std::vector<unsigned char> code(begin, begin + section.sh_size);
    // For a stencil without relocations the lookup inserts an empty list, which the code below
    // relies on.
    const std::vector<Hole>& holes = holes_of_section[index];
    out << "inline constexpr unsigned char " << name << "_code[] = {";
    // The conversion to int prints each byte as a number, where an unsigned char would be written
    // as a character.
    for (std::size_t k = 0; k < code.size(); ++k)
      out << (k % 16 == 0 ? "\n    " : " ") << int{code[k]} << ',';
    out << "};\n";
    // C++ has no arrays of length zero, so a stencil without holes gets no array, and its entry
    // holds nullptr and the count 0.
    if (!holes.empty()) {
      out << "inline constexpr StencilHole " << name << "_holes[] = {\n";
      for (const Hole& hole : holes) {
        out << "    {" << hole.offset << ", " << hole.kind << ", " << hole.field << ", "
            << hole.addend << "},\n";
      }
      out << "};\n";
    }
    out << "inline constexpr Stencil " << name << "{" << name << "_code, " << code.size() << ", "
        << (holes.empty() ? std::string("nullptr") : name + "_holes") << ", " << holes.size()
        << ", " << falls_through(code, holes) << "};\n";
  }
  out << "}  // namespace stencils\n";
  std::ofstream(argv[2]) << out.str();
  return 0;
}
