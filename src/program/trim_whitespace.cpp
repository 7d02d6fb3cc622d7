/*
 * Shortens an operand in place; one of only spaces becomes empty.
 */
#include "program/trim_whitespace.hpp"

void trim_whitespace(std::string& operand) { std::erase(operand, ' '); }
