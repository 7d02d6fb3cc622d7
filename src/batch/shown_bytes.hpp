#pragma once

#include <string>
#include <string_view>

// Text from outside (a program's output, a file's name) as the reports may show it: valid
// UTF-8 stays, a control character or a byte that is no UTF-8 becomes \xNN, so that every
// report is one line per line, valid JSON and valid XML whatever the program wrote.
std::string shown_bytes(std::string_view bytes);
