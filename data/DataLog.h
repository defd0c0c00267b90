#pragma once
#include <string>

// The data layer's diagnostic lines (free text on the debug log, no levels).
void DataLog(const std::string& line);
