#include "interpreter/tier_module.hpp"

#include <cerrno>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <filesystem>
#include <new>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "build_identity.hpp"
#include "interpreter/module_file.hpp"

namespace {

#ifndef TACIT_TIER_MODULE
#define TACIT_TIER_MODULE "libtacit-tier.so"
#endif
#ifndef TACIT_TIER_FROM_BINDIR
#error "the build defines TACIT_TIER_FROM_BINDIR, the install's module folder seen from bin/"
#endif

// Beside the real executable first, as in the build folder; then in the library folder of
// the install it sits in, found from where it is, so that an install moved keeps its tier.
std::vector<std::filesystem::path> module_places() {
  std::vector<std::filesystem::path> places;
  std::error_code error;
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return places;
  const std::filesystem::path folder = executable.parent_path();
  places.push_back(folder / TACIT_TIER_MODULE);
  places.push_back((folder / TACIT_TIER_FROM_BINDIR / TACIT_TIER_MODULE).lexically_normal());
  return places;
}

// Whether someone but root or this user may have put or changed what is there.
bool others_may_write(const struct stat& status) {
  return (status.st_mode & (S_IWGRP | S_IWOTH)) != 0 ||
         (status.st_uid != 0 && status.st_uid != ::geteuid());
}

// The tier in the module at `path`, or why it cannot be had. Loaded by its path, which
// debuggers and profilers then show; only root or this user may replace the file checked
// there, and an install does so by rename, with a whole file.
std::unique_ptr<CompilingTier> create_from(const std::filesystem::path& path,
                                           std::string& failure) {
  void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) {
    failure = ::dlerror();
    return nullptr;
  }
  auto create =
      reinterpret_cast<CreateCompilingTier>(::dlsym(module, create_compiling_tier_symbol));
  if (create == nullptr) {
    failure = ::dlerror();
    return nullptr;
  }
  try {
    std::unique_ptr<CompilingTier> tier(create(failure));
    return tier;
  } catch (const std::bad_alloc&) {
    failure = "no memory to start it";
    return nullptr;
  }
}

// The tier from `place`, or why not; nothing at all when there is no file there.
std::optional<LoadedTier> load_from(const std::filesystem::path& place) {
  auto unavailable = [&](const std::string& why) {
    return LoadedTier{nullptr, {TierAvailability::State::Unavailable, place.string() + ": " + why}};
  };
  std::error_code error;
  const std::filesystem::path real = std::filesystem::canonical(place, error);
  if (error) {
    if (error == std::errc::no_such_file_or_directory) return std::nullopt;
    return unavailable(error.message());
  }
  struct stat folder {};
  if (::stat(real.parent_path().c_str(), &folder) != 0 || others_may_write(folder)) {
    return unavailable("others may write to its folder " + real.parent_path().string());
  }
  const int fd = ::open(real.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return unavailable(std::strerror(errno));
  struct stat file {};
  std::optional<std::string> fault;
  if (::fstat(fd, &file) != 0 || others_may_write(file)) {
    fault = "others may write to it";
  } else {
    fault = module_file_fault(fd, TACIT_BUILD_IDENTITY);
  }
  ::close(fd);
  if (fault) return unavailable(*fault);
  std::string failure;
  std::unique_ptr<CompilingTier> tier = create_from(real, failure);
  if (tier == nullptr) return unavailable(failure);
  return LoadedTier{std::move(tier), {TierAvailability::State::Loaded, real.string()}};
}

}  // namespace

LoadedTier load_tier(const char* named) {
  const std::vector<std::filesystem::path> places =
      named != nullptr ? std::vector<std::filesystem::path>{named} : module_places();
  // The first module found decides the account: the reason it failed is the one to give,
  // not that a later place had none.
  std::optional<LoadedTier> first_failure;
  for (const std::filesystem::path& place : places) {
    std::optional<LoadedTier> loaded = load_from(place);
    if (!loaded) continue;
    if (loaded->tier != nullptr) return std::move(*loaded);
    if (!first_failure) first_failure = std::move(loaded);
  }
  if (first_failure) return std::move(*first_failure);
  std::string looked;
  for (const std::filesystem::path& place : places) {
    looked += (looked.empty() ? "" : " or ") + place.string();
  }
  return {nullptr, {TierAvailability::State::Unavailable, "no module at " + looked}};
}

std::string availability_text(const TierAvailability& availability) {
  switch (availability.state) {
    case TierAvailability::State::NotTried: return "not loaded: no function got hot";
    case TierAvailability::State::Loading: return "not loaded: the run ended first";
    case TierAvailability::State::Loaded: return availability.detail;
    case TierAvailability::State::Unavailable: return "unavailable: " + availability.detail;
  }
  return {};
}
