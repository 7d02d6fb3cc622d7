#pragma once

// What the executable makes sure of in the tier's module before it maps any of it: a
// file cut short (an interrupted copy) would end the run with a bus error inside dlopen,
// and a module of another build would run code that does not match the executable.
#include <optional>
#include <string>
#include <string_view>

// The section whose bytes are the module's build identity, a string with its end.
inline constexpr std::string_view build_identity_section = "tacit_identity";

// What is wrong with the open file `fd` as the module: not a shared object of this
// machine, shorter than its headers say, or without `identity` in its identity section.
// Nothing when it may be loaded.
std::optional<std::string> module_file_fault(int fd, std::string_view identity);
