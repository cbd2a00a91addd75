#ifndef KUVRO_CONVERT_PLACEMENTHOOK_H
#define KUVRO_CONVERT_PLACEMENTHOOK_H

#include <string>

// Called by each worker between decoding a file and placing its BMP at
// output. The program's own does nothing; the tests link one that waits
// for them there, to act in that moment as another program could.
void BeforePlacing(const std::string& output);

#endif
