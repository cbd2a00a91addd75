#ifndef KUVRO_CONVERT_OPENFAILURE_H
#define KUVRO_CONVERT_OPENFAILURE_H

#include <string>

class CKuvro;

// Why decoder.Open(path) just answered 1, in words for the user: "cannot be
// read", "not a TIM file", "unsupported TIM kind (flags 0x00000003)", ...
// Looks at the decoder and the file and changes neither.
std::string DescribeOpenFailure(const CKuvro& decoder, const char* path);

#endif
