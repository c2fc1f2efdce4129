// A TIFF held in memory, opened with libtiff for the imaging layer's own
// modules: quietly (a broken file is answered as refused, nothing printed)
// and read only.
#pragma once

#include <tiffio.h>

#include <cstddef>
#include <cstdint>

namespace plat {

struct TiffBytes {
    const uint8_t* data;
    uint64_t size;
    uint64_t at = 0;
};

// The file's first directory read; null when it is no TIFF libtiff reads. The
// bytes outlive the handle, which TIFFClose ends.
TIFF* OpenTiff(TiffBytes& bytes);

}  // namespace plat
