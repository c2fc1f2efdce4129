// cairo's content text, read as a PDF reader reads it.
#include "platform/print/pdf_content_lexer.h"

namespace plat {

namespace {

bool IsDelimiter(char c)
{
    return c == '(' || c == ')' || c == '<' || c == '>' || c == '[' || c == ']' || c == '{' || c == '}' ||
           c == '/' || c == '%';
}

}  // namespace

bool IsPdfSpace(char c)
{
    return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0';
}

size_t PdfContentLexer::Read(std::string_view text, size_t at, bool end)
{
    const char c = text[at];
    // Whether the n bytes after this one are held, or will never come.
    const auto held = [&](size_t n) { return at + n < text.size() || end; };
    const auto followedBy = [&](std::string_view s) { return text.substr(at + 1, s.size()) == s; };
    switch (lexeme_) {
        case Lexeme::LiteralString:
            // Nesting is counted, so "(a(b)c)" closes only at its last byte (depth 1, 2, 1, 0); a
            // backslash makes the next byte plain, whatever it is.
            if (escaped_) {
                escaped_ = false;
            } else if (c == '\\') {
                escaped_ = true;
            } else if (c == '(') {
                ++depth_;
            } else if (c == ')' && --depth_ == 0) {
                lexeme_ = Lexeme::Code;
                tokenStart_ = true;
            }
            return 1;
        case Lexeme::HexString:
            // Hex strings do not nest: the first '>' ends one.
            if (c == '>') {
                lexeme_ = Lexeme::Code;
                tokenStart_ = true;
            }
            return 1;
        case Lexeme::Comment:
            if (c == '\n' || c == '\r') {
                lexeme_ = Lexeme::Code;
                tokenStart_ = true;
            }
            return 1;
        case Lexeme::InlinePicture:
            // Its data ends at "EI" between white space.
            if (!IsPdfSpace(c)) return 1;
            // With end set, a short tail is judged as it stands; otherwise this waits until "E",
            // "I" and the byte after them are held.
            if (!held(3)) return 0;
            if (followedBy("EI") && (at + 3 == text.size() || IsPdfSpace(text[at + 3]))) {
                lexeme_ = Lexeme::Code;
                // The 3 covers the space and "EI"; tokens may start again only after the white
                // space that follows.
                tokenStart_ = false;
                return 3;
            }
            return 1;
        case Lexeme::Code:
            break;
    }
    if (c == '(') {
        lexeme_ = Lexeme::LiteralString;
        depth_ = 1;
        escaped_ = false;
        return 1;
    }
    if (c == '<') {
        // One more byte is needed to tell a dictionary's "<<" from a hex string's opening '<'.
        if (!held(1)) return 0;
        if (followedBy("<")) {  // a dictionary's start
            tokenStart_ = true;
            return 2;
        }
        lexeme_ = Lexeme::HexString;
        return 1;
    }
    if (c == '%') {
        lexeme_ = Lexeme::Comment;
        return 1;
    }
    if (tokenStart_ && c == 'I') {
        // "ID" and one white space: an inline picture's data follows.
        if (!held(2)) return 0;
        if (at + 2 < text.size() && text[at + 1] == 'D' && IsPdfSpace(text[at + 2])) {
            lexeme_ = Lexeme::InlinePicture;
            return 3;
        }
    }
    // The next byte may start a token only after white space or a delimiter, such as '/' or ']'.
    tokenStart_ = IsPdfSpace(c) || IsDelimiter(c);
    return 1;
}

}  // namespace plat
