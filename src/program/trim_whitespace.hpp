#pragma once

#include <string>

// Removes every space character, wherever it stands; tabs and the other whitespace stay.
void trim_whitespace(std::string& operand);
