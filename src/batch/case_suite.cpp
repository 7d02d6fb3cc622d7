/*
 * Finds the cases of a folder by their file names and loads them one at a time. A case whose files
 * can't be used is still returned, with the reason in `malformed`, so one bad case doesn't end the
 * batch. The first problem found is the one reported.
 */
#include "batch/case_suite.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <string_view>

#include "batch/file_bytes.hpp"
#include "batch/shown_bytes.hpp"

namespace {

constexpr std::array<std::string_view, 3> case_extensions = {".in", ".out", ".status"};

// Lets a status file end in a newline: "3\n" becomes "3". Text of blanks alone becomes empty,
// which exit_status refuses.
std::string_view trimmed(std::string_view text) {
  constexpr std::string_view blanks = " \t\r\n";
  const std::size_t begin = text.find_first_not_of(blanks);
  if (begin == std::string_view::npos) return {};
  return text.substr(begin, text.find_last_not_of(blanks) + 1 - begin);
}

// An exit status as a shell writes it, in decimal.
std::optional<int> exit_status(std::string_view text) {
  int status = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), status);
  // Refuses text with anything after the digits, such as "1 2". A negative number does parse, and
  // falls to the range check below.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (status < 0 || status > 255) return std::nullopt;
  return status;
}

}  // namespace

std::vector<std::string> find_case_names(const std::filesystem::path& directory) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    const std::string file = entry.path().filename().string();
    for (const std::string_view extension : case_extensions) {
      // The name must not be empty, so a file called just ".in" is no case. Only the last
      // extension is cut: "a.in.out" belongs to the case "a.in".
      if (file.size() > extension.size() && file.ends_with(extension)) {
        names.push_back(file.substr(0, file.size() - extension.size()));
      }
    }
  }
  // A directory is listed in no set order, and unique drops only neighbours, so the sort must come
  // first. "sum.in" and "sum.out" both add "sum", which is kept once.
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

TestCase load_case(const std::filesystem::path& directory, const std::string& name) {
  TestCase test_case;
  test_case.name = name;
  // Extensions are appended to this string, not swapped in, so a name with a dot such as "a.b"
  // stays whole.
  const std::string base = (directory / name).string();
  // Marks the case and returns a copy of it, with whatever was read before the failure still in
  // place.
  const auto unusable = [&](std::string_view extension, const std::string& what) {
    test_case.malformed = shown_bytes(name) + std::string(extension) + " " + what;
    return test_case;
  };
  const auto unreadable = [](int error) {
    return error == ENOENT ? std::string("is missing")
                           : std::string("cannot be read: ") + std::strerror(error);
  };
  for (const auto& [extension, bytes] :
       {std::pair{".in", &test_case.input}, std::pair{".out", &test_case.expected_output}}) {
    if (const int error = read_file_bytes(base + extension, *bytes)) {
      return unusable(extension, unreadable(error));
    }
  }
  std::string text;
  // Only this file may be missing; the expected status then stays 0. Any other error makes the
  // case malformed, as taking 0 could judge it by the wrong status.
  if (const int error = read_file_bytes(base + ".status", text); error == ENOENT) {
    return test_case;
  } else if (error != 0) {
    return unusable(".status", unreadable(error));
  }
  const std::string_view number = trimmed(text);
  const std::optional<int> status = exit_status(number);
  if (!status) {
    // Cut before the bytes are made showable, so that a large file put here by mistake doesn't
    // flood the report.
    constexpr std::size_t shown_text_bytes = 40;
    return unusable(".status", "is not an exit status (0 to 255): \"" +
                                   shown_bytes(number.substr(0, shown_text_bytes)) + "\"");
  }
  test_case.expected_status = *status;
  return test_case;
}
