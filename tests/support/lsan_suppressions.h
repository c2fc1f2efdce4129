// Leaks of system libraries that LeakSanitizer reports in every program that
// loads them: fontconfig keeps parts of its configuration for the whole run.
// Included once per test program, by its main.
#pragma once

extern "C" __attribute__((used)) const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}
