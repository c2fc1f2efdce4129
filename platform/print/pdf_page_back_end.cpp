// A print job's PDF page as a printer DC's back end.
#include "platform/print/pdf_page_back_end.h"

#include <utility>

namespace plat {

PdfPageBackEnd::PdfPageBackEnd(PdfStreamPacker::Output output)
    : ImmediateBackEnd(WritesRuns{}), packer_(std::move(output), &splice_)
{
}

std::string PdfPageBackEnd::Finish()
{
    if (!packer_.Finish()) return "the file could not be followed";
    if (splice_.Written() != splice_.Handed())
        return std::to_string(splice_.Written()) + " of " + std::to_string(splice_.Handed()) +
               " strokes written";
    return "";
}

bool PdfPageBackEnd::WriteRun(cairo_t* cr, const DPoint* ends, size_t count)
{
    return splice_.Stroke(cr, ends, count);
}

}  // namespace plat
