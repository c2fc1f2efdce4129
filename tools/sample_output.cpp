/*
 * Writes one generated file, then prints its path on standard output.
 */
#include "tools/sample_output.h"

#include <iostream>

#include "fixtures/files.h"

void WriteSample(const std::filesystem::path& path, std::string_view bytes)
{
    fixtures::WriteFile(path, bytes);
    std::cout << path.string() << "\n";
}
