/*
 * Prints only the executable, CPU count and clock as context, coloured when stdout is a terminal.
 */
#include "PlainConsoleReporter.h"

#include <cstdio>

#include <unistd.h>

PlainConsoleReporter::PlainConsoleReporter()
    : ConsoleReporter(::isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular)
{
}

bool PlainConsoleReporter::ReportContext(const Context& context)
{
    name_field_width_ = context.name_field_width;
    printed_header_ = false;
    // cycles_per_second / 1e6, so 3.2e9 prints as 3200 MHz.
    std::printf("%s, %d CPUs at %.0f MHz\n", context.executable_name, context.cpu_info.num_cpus,
                context.cpu_info.cycles_per_second / 1e6);
    std::fflush(stdout);
    return true;
}
