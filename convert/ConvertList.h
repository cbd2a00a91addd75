#ifndef KUVRO_CONVERT_CONVERTLIST_H
#define KUVRO_CONVERT_CONVERTLIST_H

#include <cstddef>
#include <string>
#include <vector>

#include "TimScan.h"

class ConvertReporter;

// The header of the --list table and one of its lines: tab-separated
// name (quoted as in messages, so that no name breaks its line or field),
// offset (8 hexadecimal digits), kind, width x height, palettes (0 for the
// 16-bit kind) and bytes.
std::string ListHeader();
std::string ListLine(const std::string& name, const FoundTim& tim);

// --list: writes the header, then one line per FILE, or with scan one line
// per TIM found in each FILE, to standard output; writes no file. Returns
// how many FILEs could not be listed; each was reported to reporter.
size_t ListTims(const std::vector<const char*>& files, bool scan, ConvertReporter& reporter);

#endif
