#pragma once

#include <string>

// Makes JSON text that a client wrote with invalid Unicode readable, as U+FFFD in each
// place that holds no character: each byte that starts no well-formed UTF-8 sequence,
// and each \u escape of a lone surrogate (as a JavaScript client sends one). The three
// bytes of an encoded lone surrogate are one U+FFFD, like its escape. So each client's
// unit of text (a byte, or a UTF-16 code unit) stays one character, and positions
// counted in UTF-16 or UTF-32 stay right.
//
// Gives whether anything was replaced; text that holds only characters is left as it is.
bool replace_invalid_text(std::string& json_text);
