/*
 * BeforePlacing, called before each BMP is written, does nothing here.
 */
#include "PlacementHook.h"

void BeforePlacing(const std::string&)
{
}
