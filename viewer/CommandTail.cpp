/*
 * Defines the one program-wide file name list, which starts with no names.
 */
#include "CommandTail.h"

TCommandTail CommandTail;
