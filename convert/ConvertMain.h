#ifndef KUVRO_CONVERT_CONVERTMAIN_H
#define KUVRO_CONVERT_CONVERTMAIN_H

// The whole of kuvro-convert: reads the command line, converts, and
// returns the exit status. main() only calls this, so that a test build
// can link the same program around its own BeforePlacing.
int RunKuvroConvert(int argc, char** argv);

#endif
