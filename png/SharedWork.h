#ifndef KUVRO_PNG_SHAREDWORK_H
#define KUVRO_PNG_SHAREDWORK_H

#include <functional>

// Runs work on up to threads threads at once, the caller's among them, and
// returns when every one has returned. Each call of work takes its share of
// a common task (for example from an atomic counter) until none is left.
// When the system has no more threads to give, those made do the work.
void RunShared(unsigned threads, const std::function<void()>& work);

#endif
