/*
 * Prints one complaint on stderr; a '%' in it stays literal.
 */
#include "cli/Complain.h"

#include <cstdio>

void Complain(const std::string& utf8)
{
    std::fprintf(stderr, "mirvalto-cli: %s\n", utf8.c_str());
}
