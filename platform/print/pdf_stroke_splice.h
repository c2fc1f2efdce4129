// Long strokes on a print job's PDF page, written by us instead of by cairo.
//
// cairo writes each number of a page's paths through snprintf, and traces every
// stroke up to three times to learn its extent: for a plan of fifty thousand
// walls that is most of the time a print takes. A print job's splice strokes in
// cairo only a stand-in for each stroke of segments, the outline and a diagonal
// of the segments' box, marked by a miter limit that no drawing uses, and keeps
// the segments. As cairo's file passes to the disk, the splice's editor writes
// in each stand-in's place the text cairo would have written for the segments:
// the same numbers, the same lines. The stand-in reaches at least as far as the
// segments' pen, so cairo leaves out a stand-in only where the segments would
// draw nothing, and where it clips one to its extent, it clips nothing of the
// segments' ink.
//
// The editor reads cairo's content text as a PDF reader does: a mark is found
// only where an operator may stand, never inside a string (a plan's text may
// read "11.5 M q"), a comment or an inline picture's data. A mark it cannot
// read refuses the stream, and so does a stand-in that cairo wrote under
// another matrix than the one its segments' numbers are for (a cairo that
// factors a stroke's matrix otherwise); the print job then draws the page with
// cairo alone, as it does when fewer strokes were written than handed.
#pragma once

#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/numeric/saturate.h"
#include "platform/print/pdf_content_lexer.h"

namespace plat {

class PdfStrokeSplice {
   public:
    PdfStrokeSplice() = default;
    PdfStrokeSplice(const PdfStrokeSplice&) = delete;
    PdfStrokeSplice& operator=(const PdfStrokeSplice&) = delete;

    // The page's back end hands the splice each run of one pen's strokes (the
    // file cairo writes must pass through an Editor of the splice): strokes the segments ends[0]-ends[1],
    // ends[2]-ends[3]... (count ends, in cr's user space) as cairo_stroke strokes them, with cr's source, pen
    // and clip, and clears cr's path. False, having drawn nothing, when cairo must stroke them itself: a page
    // turned other than by quarter turns, an unscaled page, a group, a source other than a colour, an
    // operator other than over, or dashes (a stand-in's dashes would fall elsewhere than its segments', and
    // so might its extent).
    bool Stroke(cairo_t* cr, const DPoint* ends, size_t count);

    // The strokes handed to the splice, and those the editor wrote.
    size_t Handed() const { return strokes_.size(); }
    size_t Written() const { return written_; }
    // Whether a stroke handed is not written yet.
    bool Holds() const { return written_ < strokes_.size(); }

    // Edits one stream of cairo's file as it passes, each stand-in replaced by
    // its segments' path.
    class Editor {
       public:
        explicit Editor(PdfStrokeSplice& splice) : splice_(splice) {}
        // Appends the edited bytes to out, holding back those that may begin a
        // stand-in. False when a stand-in cannot be read: the file would be wrong.
        bool Feed(const char* data, size_t length, std::string& out);
        // The end of the stream: what is held back goes out.
        bool End(std::string& out);

       private:
        enum class Reading { NotAMark, Incomplete, Unreadable, Edited };

        bool Edit(bool end, std::string& out);
        // Reads a stand-in whose mark may begin at held byte at: when edited,
        // its text goes to out and next is its stroke's operator.
        Reading ReadStandIn(size_t at, bool end, std::string& out, size_t& next);

        PdfStrokeSplice& splice_;
        std::string held_;    // bytes not yet read, or a stand-in whose rest is to come
        std::string edited_;  // a stand-in's text as it is being written
        PdfContentLexer lexer_;
    };

   private:
    struct Spliced {
        cairo_matrix_t toPage;       // from cairo's device space to the numbers of the page's path
        cairo_matrix_t written;      // the matrix cairo must write before the path: toPage's inverse
        bool roundCaps;              // other caps leave out a segment of no length
        std::vector<int32_t> fixed;  // x, y of its ends in cairo's fixed point, until written
    };
    // Appends the path text of stroke serial, whose stand-in cairo wrote under
    // matrix; false when there is none to write, or when cairo's matrix is not
    // the one the path's numbers are for.
    bool AppendPath(uint64_t serial, const cairo_matrix_t& matrix, std::string& out);

    std::vector<Spliced> strokes_;
    size_t written_ = 0;
};

// A number of a page's path as cairo writes it: at most three decimals, trailing
// zeros and point left out, "-0" for a negative number that rounds to zero.
void AppendPathNumber(std::string& out, double v);

}  // namespace plat
