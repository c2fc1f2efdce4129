// libFuzzer target: slide-show files as the viewer plays them: the slides read,
// each slide's model path found, and the table written back and read again.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "tessaro/app/diaporama.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace tessaro;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const DiaporamaContents contents = ParseDiaporama(text);
    if (contents.slides.size() > static_cast<size_t>(kMaxSlides)) __builtin_trap();
    for (const DiapositiveRecord& slide : contents.slides) {
        (void)ResolveSlidePath("C:\\SHOW", contents.version, slide.modelPath);
        (void)SlideTimerPeriod(slide.tempo);
    }
    const DiaporamaContents again = ParseDiaporama(FormatDiaporama(contents.version, contents.slides));
    if (again.slides.size() > contents.slides.size()) __builtin_trap();
    return 0;
}
