// The packer of cairo's plain PDF streams.
#include "platform/print/pdf_stream_packer.h"

#include <cairo-pdf.h>
#include <zlib.h>

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <exception>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "platform/app/threads.h"

namespace plat {

namespace {

constexpr std::string_view kLengthKey = "<< /Length ";
// The rest of a content stream's dictionary after its length's object number:
// plain, or packed by cairo.
constexpr std::string_view kPlainHeaderEnd = " 0 R\n>>\nstream\n";
constexpr std::string_view kPackedHeaderEnd = " 0 R\n   /Filter /FlateDecode\n>>\nstream\n";
constexpr std::string_view kFilterLine = "   /Filter /FlateDecode\n";
// The start of any stream's data.
constexpr std::string_view kStreamStart = ">>\nstream\n";
constexpr std::string_view kStreamEnd = "\nendstream\n";
constexpr std::string_view kCrossReferences = "\nxref\n";
// Plain stream bytes handed to the deflater at a time.
constexpr size_t kFeedBytes = 64 * 1024;
// A file whose strokes a splice writes is no longer cairo's to the byte: its
// streams are packed at zlib's level 4, which packs a plan's paths within 1 % of
// cairo's level in well under half the time, time the end of the page waited for.
constexpr int kSplicedLevel = 4;
// cairo's plain stream bytes edited by a splice at a time.
constexpr size_t kEditBytes = 512;

// The first end mark in s: found by its "a", the rarest of its letters in a
// page's content.
size_t FindStreamEnd(const std::string& s)
{
    constexpr size_t kA = 8;  // "\nendstream\n"[8]
    for (size_t at = kA; at < s.size();) {
        const void* a = std::memchr(s.data() + at, 'a', s.size() - at);
        if (a == nullptr) break;
        const size_t i = static_cast<const char*>(a) - s.data();
        if (s.compare(i - kA, kStreamEnd.size(), kStreamEnd) == 0) return i - kA;
        at = i + 1;
    }
    return std::string::npos;
}

bool IsDigits(std::string_view s)
{
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

// One stream compressed as cairo compresses it (zlib at its default level), on
// a thread of its own fed with the plain bytes; the compressed bytes go to the
// output as they come. A bounded queue keeps the memory flat when the drawing
// outruns the compression. An exception on that thread (memory run out in the
// output) ends the packing and is thrown again on the job's thread, the next
// time it feeds or finishes: a thread's own exception would end the process.
// When the system refuses the thread, the job's thread compresses each piece as
// it feeds it: the same bytes, the drawing waiting for them.
class PdfStreamPacker::Deflater {
   public:
    Deflater(const Output& output, int level) : output_(output)
    {
        std::memset(&zs_, 0, sizeof zs_);
        ok_ = deflateInit(&zs_, level) == Z_OK;
        if (ok_)
            onThread_ = StartThread(
                thread_, "PDF stream packing", [this] { Pack(); },
                [this](std::exception_ptr error) { Failed(error); });
    }

    ~Deflater()
    {
        if (thread_.joinable()) {
            {
                std::lock_guard lock(mutex_);
                ended_ = true;
            }
            changed_.notify_all();
            thread_.join();
        }
        if (ok_) deflateEnd(&zs_);
    }

    bool Feed(const char* data, size_t length)
    {
        if (length == 0) return true;
        if (!onThread_) return ok_ && !failed_ && Compress(data, length, false);
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return queued_ < kQueueBytes || failed_; });
        if (error_) std::rethrow_exception(error_);
        if (failed_ || !ok_) return false;
        queue_.emplace_back(data, length);
        queued_ += length;
        lock.unlock();
        changed_.notify_all();
        return true;
    }

    // Waits for the last compressed bytes; false when a write or zlib failed.
    bool Finish(size_t& packedBytes)
    {
        if (!ok_) return false;
        if (!onThread_) {
            if (!failed_) Compress(nullptr, 0, true);
        } else {
            {
                std::lock_guard lock(mutex_);
                ended_ = true;
            }
            changed_.notify_all();
            thread_.join();
            if (error_) std::rethrow_exception(error_);
        }
        packedBytes = packed_;
        return !failed_;
    }

   private:
    static constexpr size_t kQueueBytes = size_t{1} << 20;
    static constexpr size_t kOutBytes = 16384;

    // The exception that ended the thread, kept for the feeder, who is woken.
    void Failed(std::exception_ptr error)
    {
        {
            std::lock_guard lock(mutex_);
            error_ = std::move(error);
        }
        Stop();
    }

    void Pack()
    {
        for (;;) {
            std::string chunk;
            bool last = false;
            {
                std::unique_lock lock(mutex_);
                changed_.wait(lock, [&] { return !queue_.empty() || ended_; });
                if (!queue_.empty()) {
                    chunk = std::move(queue_.front());
                    queue_.pop_front();
                    queued_ -= chunk.size();
                } else {
                    last = true;
                }
            }
            changed_.notify_all();
            if (!Compress(chunk.data(), chunk.size(), last) || last) return;
        }
    }

    // Compresses a piece into the output (last: the stream's end); false, the
    // packing stopped, when zlib or the output failed.
    bool Compress(const char* data, size_t length, bool last)
    {
        unsigned char out[kOutBytes];
        zs_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
        zs_.avail_in = static_cast<uInt>(length);
        int status = Z_OK;
        do {
            zs_.next_out = out;
            zs_.avail_out = kOutBytes;
            status = deflate(&zs_, last ? Z_FINISH : Z_NO_FLUSH);
            const size_t produced = kOutBytes - zs_.avail_out;
            if (status == Z_STREAM_ERROR || (produced > 0 && !output_(out, produced))) {
                Stop();
                return false;
            }
            packed_ += produced;
        } while (zs_.avail_out == 0 || (last && status != Z_STREAM_END));
        return true;
    }

    void Stop()
    {
        {
            std::lock_guard lock(mutex_);
            failed_ = true;
        }
        changed_.notify_all();
    }

    const Output& output_;
    z_stream zs_;
    bool ok_ = false;
    bool onThread_ = false;  // the packing runs on thread_, else on the feeder's
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::string> queue_;
    size_t queued_ = 0;
    bool ended_ = false;
    bool failed_ = false;
    std::exception_ptr error_;  // what ended the thread, if anything did
    size_t packed_ = 0;         // written by the thread, read after it ended
};

PdfStreamPacker::PdfStreamPacker(Output output, PdfStrokeSplice* splice)
    : output_(std::move(output)), splice_(splice)
{
}

PdfStreamPacker::~PdfStreamPacker() = default;

bool PdfStreamPacker::Fail()
{
    failed_ = true;
    deflater_.reset();
    inflater_.reset();
    editor_.reset();
    return false;
}

bool PdfStreamPacker::Emit(const char* data, size_t length)
{
    if (length == 0) return true;
    if (!output_(reinterpret_cast<const unsigned char*>(data), length)) return Fail();
    return true;
}

bool PdfStreamPacker::EmitHeld(size_t length)
{
    if (!Emit(held_.data(), length)) return false;
    readBytes_ += length;
    held_.erase(0, length);
    return true;
}

bool PdfStreamPacker::Write(const unsigned char* data, size_t length)
{
    if (failed_) return false;
    const char* bytes = reinterpret_cast<const char*>(data);
    if (part_ == Part::Stream) return TakeStreamData(bytes, length, false);
    held_.append(bytes, length);
    return part_ == Part::Tail || ScanPlain(false);
}

// Writes the plain part up to the next page content stream (its dictionary
// says it is plain, or packed by cairo), the length of the stream just packed,
// or the cross-reference table, which waits for the end. Another stream while
// a splice holds strokes it has not written fails: the strokes may be in it.
bool PdfStreamPacker::ScanPlain(bool now)
{
    for (;;) {
        if (!pendingLength_.empty()) {
            size_t consumed = 0;
            if (!PackedLengthObject(consumed)) return false;
            if (consumed == 0) return true;  // more bytes are needed
            continue;
        }
        const size_t header = held_.find(kLengthKey);
        const size_t table = held_.find(kCrossReferences);
        const size_t other = held_.find(kStreamStart);
        if (splice_ && splice_->Holds() && other < std::min(header, table)) return Fail();
        if (table != std::string::npos && (header == std::string::npos || table < header)) {
            if (!EmitHeld(table + 1)) return false;
            part_ = Part::Tail;
            return true;
        }
        if (header == std::string::npos) {
            // Keeps what may be the start of a key.
            const size_t keep = std::min(held_.size(), std::max(kLengthKey.size(), kStreamStart.size()) - 1);
            return EmitHeld(held_.size() - keep);
        }
        const size_t numberStart = header + kLengthKey.size();
        size_t numberEnd = numberStart;
        while (numberEnd < held_.size() && held_[numberEnd] >= '0' && held_[numberEnd] <= '9') ++numberEnd;
        // Whether the dictionary reads as that form so far, and is whole.
        const auto readsAs = [&](std::string_view form, bool& whole) {
            const size_t seen = std::min(held_.size() - numberEnd, form.size());
            whole = seen == form.size();
            return numberEnd > numberStart && held_.compare(numberEnd, seen, form.data(), seen) == 0;
        };
        bool plainWhole = false, packedWhole = false;
        const bool plain = readsAs(kPlainHeaderEnd, plainWhole);
        const bool packed = readsAs(kPackedHeaderEnd, packedWhole);
        if (numberEnd == held_.size() || (plain && !plainWhole) || (packed && !packedWhole)) {
            // The dictionary is not whole yet.
            return EmitHeld(header);
        }
        if (!plain && !packed) {
            // Another dictionary (a font's, a picture's, or none).
            if (!EmitHeld(numberStart)) return false;
            continue;
        }
        // "<< /Length N 0 R\n", the filter, ">>\nstream\n".
        const size_t lengthLine = numberEnd + 5;
        const size_t headerEnd = numberEnd + (plain ? kPlainHeaderEnd.size() : kPackedHeaderEnd.size());
        if (plain) {
            if (!Emit(held_.data(), lengthLine) || !Emit(kFilterLine.data(), kFilterLine.size()) ||
                !Emit(held_.data() + lengthLine, headerEnd - lengthLine))
                return false;
            delta_ += static_cast<long long>(kFilterLine.size());
            shifts_.push_back({readBytes_ + headerEnd, delta_});
        } else if (!Emit(held_.data(), headerEnd)) {
            return false;
        }
        lengthObject_ = held_.substr(numberStart, numberEnd - numberStart);
        readBytes_ += headerEnd;
        std::string rest = held_.substr(headerEnd);
        held_.clear();
        streamRead_ = 0;
        streamTail_.clear();
        if (packed)
            inflater_ = std::make_unique<PdfStreamInflater>();
        else
            inflater_.reset();
        deflater_ = std::make_unique<Deflater>(output_, splice_ ? kSplicedLevel : Z_DEFAULT_COMPRESSION);
        if (splice_) editor_.emplace(*splice_);
        part_ = Part::Stream;
        return TakeStreamData(rest.data(), rest.size(), now);
    }
}

// Plain stream bytes go to the deflater until the stream's end mark. cairo
// writes a few bytes at a time: they are gathered, and searched and handed
// over in large pieces (at the end of the file, whatever is gathered), the
// last bytes held back while the mark may start in them.
bool PdfStreamPacker::TakeStreamData(const char* data, size_t length, bool now)
{
    if (length > 0) streamTail_.append(data, length);
    if (!now && streamTail_.size() < kFeedBytes) return true;
    const size_t end = FindStreamEnd(streamTail_);
    if (end == std::string::npos) {
        const size_t out = streamTail_.size() - std::min(streamTail_.size(), kStreamEnd.size() - 1);
        if (!FeedDeflater(streamTail_.data(), out, false)) return Fail();
        streamRead_ += out;
        streamTail_.erase(0, out);
        return true;
    }
    if (!FeedDeflater(streamTail_.data(), end, true)) return Fail();
    streamRead_ += end;
    held_ = streamTail_.substr(end);
    streamTail_.clear();
    return EndStream() && ScanPlain(now);
}

// A stream cairo packed is read back plain first.
bool PdfStreamPacker::FeedDeflater(const char* data, size_t length, bool last)
{
    if (!inflater_) return FeedPlain(data, length, last);
    const bool inflated = inflater_->Inflate(
        data, length, [this](const char* plain, size_t bytes) { return FeedPlain(plain, bytes, false); });
    if (!inflated) return false;
    return !last || (inflater_->Ended() && FeedPlain(nullptr, 0, true));
}

// The splice edits the bytes a few at a time, as a stand-in of a few dozen
// bytes becomes thousands of a path: the edited bytes go to the deflater in
// pieces, which its queue holds few of.
bool PdfStreamPacker::FeedPlain(const char* data, size_t length, bool last)
{
    if (!editor_) return deflater_->Feed(data, length);
    const auto feedEdited = [this] {
        const bool fed = deflater_->Feed(edited_.data(), edited_.size());
        edited_.clear();
        return fed;
    };
    for (size_t at = 0; at < length; at += kEditBytes) {
        if (!editor_->Feed(data + at, std::min(length - at, kEditBytes), edited_)) return false;
        if (edited_.size() >= kFeedBytes && !feedEdited()) return false;
    }
    if (!last) return true;
    const bool ended = editor_->End(edited_);
    editor_.reset();
    return ended && feedEdited();
}

bool PdfStreamPacker::EndStream()
{
    const bool packed = deflater_->Finish(packedLength_);
    deflater_.reset();
    inflater_.reset();
    if (!packed) return Fail();
    readBytes_ += streamRead_;
    delta_ += static_cast<long long>(packedLength_) - static_cast<long long>(streamRead_);
    shifts_.push_back({readBytes_, delta_});
    pendingLength_ = lengthObject_;
    part_ = Part::Plain;
    return true;
}

// The object holding the packed stream's length follows the stream: its number
// becomes the packed length. consumed stays 0 while it is not whole yet.
bool PdfStreamPacker::PackedLengthObject(size_t& consumed)
{
    const std::string key = "\n" + pendingLength_ + " 0 obj\n   ";
    const size_t at = held_.find(key);
    if (at == std::string::npos) return held_.size() < 256 || Fail();
    const size_t numberStart = at + key.size();
    const size_t numberEnd = held_.find('\n', numberStart);
    if (numberEnd == std::string::npos) return held_.size() < 256 || Fail();
    const std::string_view number(held_.data() + numberStart, numberEnd - numberStart);
    if (!IsDigits(number) || number != std::to_string(streamRead_)) return Fail();
    const std::string packed = std::to_string(packedLength_);
    if (!Emit(held_.data(), numberStart) || !Emit(packed.data(), packed.size())) return false;
    readBytes_ += numberEnd;
    delta_ += static_cast<long long>(packed.size()) - static_cast<long long>(number.size());
    shifts_.push_back({readBytes_, delta_});
    held_.erase(0, numberEnd);
    pendingLength_.clear();
    consumed = numberEnd;
    return true;
}

size_t PdfStreamPacker::NewOffset(size_t oldOffset) const
{
    long long delta = 0;
    for (const Shift& s : shifts_) {
        if (s.from > oldOffset) break;
        delta = s.delta;
    }
    return static_cast<size_t>(static_cast<long long>(oldOffset) + delta);
}

// "xref", "0 N", N entries of 20 bytes ("OOOOOOOOOO GGGGG n \n"), the trailer
// and "startxref" with the table's offset: the offsets become the packed file's.
bool PdfStreamPacker::WriteCrossReferences()
{
    std::string& t = held_;
    const size_t tableOffset = readBytes_;
    size_t line = t.find('\n');
    if (t.compare(0, 5, "xref\n") != 0 || line == std::string::npos) return Fail();
    const size_t countLine = line + 1;
    line = t.find('\n', countLine);
    if (line == std::string::npos || t.compare(countLine, 2, "0 ") != 0) return Fail();
    const std::string_view count(t.data() + countLine + 2, line - countLine - 2);
    if (!IsDigits(count) || count.size() > 9) return Fail();
    const size_t entries = std::stoul(std::string(count));
    size_t at = line + 1;
    if (t.size() < at + entries * 20) return Fail();
    for (size_t i = 0; i < entries; ++i, at += 20) {
        if (t[at + 17] != 'n') continue;
        const std::string_view offset(t.data() + at, 10);
        if (!IsDigits(offset)) return Fail();
        char moved[11];
        std::snprintf(moved, sizeof moved, "%010zu", NewOffset(std::stoull(std::string(offset))));
        std::memcpy(t.data() + at, moved, 10);
    }
    constexpr std::string_view kStart = "startxref\n";
    const size_t start = t.find(kStart, at);
    if (start == std::string::npos) return Fail();
    const size_t numberStart = start + kStart.size();
    const size_t numberEnd = t.find('\n', numberStart);
    if (numberEnd == std::string::npos ||
        std::string_view(t.data() + numberStart, numberEnd - numberStart) != std::to_string(tableOffset))
        return Fail();
    t.replace(numberStart, numberEnd - numberStart, std::to_string(NewOffset(tableOffset)));
    return Emit(t.data(), t.size());
}

bool PdfStreamPacker::Finish()
{
    if (failed_) return false;
    // What is gathered of a stream, and what follows it, goes out now.
    if (part_ == Part::Stream && !TakeStreamData(nullptr, 0, true)) return false;
    // A file cut short: in a stream, or packed streams without the table to
    // find them by.
    if (part_ == Part::Stream || !pendingLength_.empty() || (part_ == Part::Plain && !shifts_.empty()))
        return Fail();
    if (part_ == Part::Tail) {
        if (!WriteCrossReferences()) return false;
    } else if (!Emit(held_.data(), held_.size())) {
        return false;
    }
    held_.clear();
    return true;
}

cairo_surface_t* CreatePackablePdfSurface(cairo_write_func_t write, void* closure, double widthPt,
                                          double heightPt)
{
    cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(write, closure, widthPt, heightPt);
    cairo_pdf_surface_restrict_to_version(surface, CAIRO_PDF_VERSION_1_4);
    return surface;
}

}  // namespace plat
