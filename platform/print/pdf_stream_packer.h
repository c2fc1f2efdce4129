// A print job's PDF file on its way from cairo to the disk. cairo writes a
// page's content streams packed (or plain, when its debug variable says so):
// the packer reads each back plain, has the job's stroke splice edit it (see
// pdf_stroke_splice.h), and compresses it again on a thread of its own while
// cairo goes on writing (on cairo's thread when the system refuses one),
// setting each stream's length and the cross-reference table to match.
// Without a splice the file is the one cairo wrote, byte for byte; with one,
// the streams are packed at a faster level. Anything it cannot follow fails
// the file, and so does a stream it did not open while the splice holds
// strokes it has not written: the job then prints with cairo alone.
#pragma once

#include <cairo.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/print/pdf_stream_inflater.h"
#include "platform/print/pdf_stroke_splice.h"

namespace plat {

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
    // Hands a stream's bytes, plain or packed by cairo, to the deflater; last at the stream's end.
    bool FeedDeflater(const char* data, size_t length, bool last);
    // Hands plain stream bytes, edited by the splice, to the deflater.
    bool FeedPlain(const char* data, size_t length, bool last);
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
    size_t streamRead_ = 0;     // the stream's bytes as cairo wrote them
    size_t packedLength_ = 0;
    std::string pendingLength_;  // the object whose length is to be replaced, once the stream ended
    std::unique_ptr<PdfStreamInflater> inflater_;  // a stream cairo packed
    std::unique_ptr<Deflater> deflater_;
    PdfStrokeSplice* splice_;
    std::optional<PdfStrokeSplice::Editor> editor_;  // the stream's, with a splice
    std::string edited_;
};

// A PDF surface writing to write(closure, ...) the file form the packer
// follows, which every cairo writes alike: PDF 1.4, each object on its own and
// a cross-reference table. From 1.5 on, newer cairos gather objects into
// streams and write the table as a stream of its own.
cairo_surface_t* CreatePackablePdfSurface(cairo_write_func_t write, void* closure, double widthPt,
                                          double heightPt);

}  // namespace plat
