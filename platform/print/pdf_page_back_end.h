// A print job's PDF page as a printer DC's back end. The DC's strokes and
// pixels reach it as they do the immediate back end, but each run of one pen's
// strokes is written by the page's stroke splice (pdf_stroke_splice.h), and
// cairo's file passes through the page on its way out: its packer reads each
// content stream back plain, has the splice's editor write the strokes in their
// stand-ins' places, and packs it again (pdf_stream_packer.h).
#pragma once

#include <cairo.h>

#include <cstddef>
#include <string>

#include "platform/gdi/immediate_back_end.h"
#include "platform/print/pdf_stream_packer.h"
#include "platform/print/pdf_stroke_splice.h"

namespace plat {

class PdfPageBackEnd final : public ImmediateBackEnd {
   public:
    // The finished file goes to output.
    explicit PdfPageBackEnd(PdfStreamPacker::Output output);

    // cairo's file, piece by piece; false once it cannot be followed.
    bool Write(const unsigned char* data, size_t length) { return packer_.Write(data, length); }
    // The end of cairo's file. "" when the page can be vouched for: the packer
    // followed all of the file and every stroke handed to the splice was
    // written; else why not.
    std::string Finish();

    // The page's splice, for strokes drawn on the page without a DC.
    PdfStrokeSplice& Splice() { return splice_; }

   private:
    bool WriteRun(cairo_t* cr, const DPoint* ends, size_t count) override;

    PdfStrokeSplice splice_;
    PdfStreamPacker packer_;
};

}  // namespace plat
