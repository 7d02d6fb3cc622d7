#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

// Every message tacit writes, with where it goes and how the process ends after it.
// Texts hold "{}" where an argument stands.
enum class Message : std::uint8_t {
  UnrecognizedMnemonic,
  UnsupportedStatementType,
  ResolutionFailed,
  UndeclaredVariable,
  LabelNotFound,
  UndefinedFunction,
  IndexOutOfRange,
  InvalidVectorSize,
  DivisionByZero,
  DivisionOverflow,
  OutOfMemory,
  CallStackOverflow,
  CannotOpenProgramFile,
  Usage,
};

// The text of a message with its arguments in place, without the newline.
std::string compose(Message message, std::initializer_list<std::string_view> args = {});

// A message that does not end the run.
void warn(Message message, std::initializer_list<std::string_view> args = {});

// Writes the message and ends the process at once with the message's exit status.
[[noreturn]] void fail(Message message, std::initializer_list<std::string_view> args = {});
