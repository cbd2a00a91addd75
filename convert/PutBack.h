#ifndef KUVRO_CONVERT_PUTBACK_H
#define KUVRO_CONVERT_PUTBACK_H

#include <string>
#include <vector>

#include "PutBackPlan.h"

// What --into asks for.
struct PutBackRequest {
    const char* container = nullptr;
    std::vector<const char*> pictures;
    std::string outputFolder; // empty: the container itself is replaced
    bool force = false;       // with outputFolder: replace a file there
    bool list = false;        // write nothing, list what would be replaced
    PutBackSettings settings;
};

// Puts every picture into the container in one pass, or none: if any is
// refused, nothing is written. Each failure gets one line on standard
// error. true when all went in (or, with list, would).
bool RunPutBack(const PutBackRequest& request);

// The --list table of a put-back: its header, and the line of one change.
std::string PutBackListHeader();
std::string PutBackListLine(const SlotChange& change);

#endif
