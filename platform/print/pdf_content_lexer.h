// cairo's content text read as a PDF reader reads it, byte by byte: what is
// code (operators and their operands), and what lies in a string, a comment or
// an inline picture's data, where any text may stand.
#pragma once

#include <cstddef>
#include <string_view>

namespace plat {

class PdfContentLexer {
   public:
    // Whether the next byte may begin an operator or an operand.
    bool TokenStarts() const { return lexeme_ == Lexeme::Code && tokenStart_; }

    // Reads the byte at `at` of text (with the bytes after it that decide what
    // it is); answers how many were read, or 0 when those bytes are not held
    // yet. end: no byte follows text.
    size_t Read(std::string_view text, size_t at, bool end);

   private:
    enum class Lexeme { Code, LiteralString, HexString, Comment, InlinePicture };

    Lexeme lexeme_ = Lexeme::Code;
    int depth_ = 0;         // of a literal string's parentheses
    bool escaped_ = false;  // after a literal string's backslash
    bool tokenStart_ = true;
};

// Whether c is PDF white space.
bool IsPdfSpace(char c);

}  // namespace plat
