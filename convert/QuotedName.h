#ifndef KUVRO_CONVERT_QUOTEDNAME_H
#define KUVRO_CONVERT_QUOTEDNAME_H

#include <string>

// A file name as GNU tools show it in a message: as it is when the shell
// would take every byte literally, otherwise in shell quotes, with each
// byte that is not a printable character written as $'\n' or $'\ooo'. A
// name then never breaks its line nor reaches the terminal as a control
// sequence, and can be pasted back into a shell. Printable UTF-8 is kept.
std::string QuotedName(const std::string& name);

#endif
