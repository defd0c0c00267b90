/*
 * Prints to stderr; percent signs in the line are printed literally.
 */
#include "data/DataLog.h"

#include <cstdio>

void DataLog(const std::string& line) { std::fprintf(stderr, "[data] %s\n", line.c_str()); }
