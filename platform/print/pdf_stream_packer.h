// cairo's PDF writer compresses a page's content stream itself, on the thread
// that prints, after the drawing. A print job instead has cairo write its
// streams plain, and this packer compresses each of them on a thread of its own
// while cairo goes on writing the stream: the file is the one cairo would have
// written (the same zlib compression, each stream's length and the
// cross-reference table set to match), in less time. With a print job's stroke
// splice, the streams are first edited by it (see pdf_stroke_splice.h) and
// packed at a faster level.
#pragma once

#include <cairo.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/gdi/pdf_stroke_splice.h"

namespace plat {

// A cairo PDF surface of that size in points writing through write, whose
// streams come plain (nothing compressed but fonts and pictures).
cairo_surface_t* CreatePlainPdfSurface(cairo_write_func_t write, void* closure, double width, double height);

class PdfStreamPacker {
   public:
    // Where the packed file goes; false stops the packing (the sink's error).
    using Output = std::function<bool(const unsigned char* data, size_t length)>;

    // A print job's splice edits each plain stream before it is compressed.
    explicit PdfStreamPacker(Output output, PdfStrokeSplice* splice = nullptr);
    ~PdfStreamPacker();
    PdfStreamPacker(const PdfStreamPacker&) = delete;
    PdfStreamPacker& operator=(const PdfStreamPacker&) = delete;

    // cairo's file, piece by piece; false once the packing failed.
    bool Write(const unsigned char* data, size_t length);
    // The end of cairo's file: the cross-reference table goes out. False when
    // the packing failed: the file is not one cairo wrote.
    bool Finish();

   private:
    class Deflater;

    bool Fail();
    bool Emit(const char* data, size_t length);
    // Emits the first length bytes held, which are then read and gone.
    bool EmitHeld(size_t length);
    bool ScanPlain(bool now);
    bool TakeStreamData(const char* data, size_t length, bool now);
    // Hands plain stream bytes, edited by the splice, to the deflater; last at the stream's end.
    bool FeedDeflater(const char* data, size_t length, bool last);
    bool EndStream();
    bool PackedLengthObject(size_t& consumed);
    bool WriteCrossReferences();
    size_t NewOffset(size_t oldOffset) const;

    enum class Part { Plain, Stream, Tail };

    Output output_;
    Part part_ = Part::Plain;
    bool failed_ = false;
    std::string held_;      // plain bytes read but not yet written (a pattern may start in them)
    size_t readBytes_ = 0;  // bytes of cairo's file before held_ (plain part) or before the stream tail
    // Where the packed file's offsets move: from each old offset on, by delta.
    struct Shift {
        size_t from;
        long long delta;
    };
    std::vector<Shift> shifts_;
    long long delta_ = 0;
    // The stream being packed.
    std::string lengthObject_;  // the object number that holds its length
    std::string streamTail_;    // its bytes gathered for the deflater, or held back while the end mark may
                                // start in them
    size_t plainLength_ = 0;
    size_t packedLength_ = 0;
    std::string pendingLength_;  // the object whose length is to be replaced, once the stream ended
    std::unique_ptr<Deflater> deflater_;
    PdfStrokeSplice* splice_;
    std::optional<PdfStrokeSplice::Editor> editor_;  // the stream's, with a splice
    std::string edited_;
};

}  // namespace plat
