// The console runner's complaints about what stopped it.
#pragma once

#include <string>

// Writes the UTF-8 text on stderr as one line, after the program's name.
void Complain(const std::string& utf8);
