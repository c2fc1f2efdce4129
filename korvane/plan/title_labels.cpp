// Title-block labels, the ownership notice and the title-block dates.
#include "korvane/plan/title_labels.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <ctime>

#include "korvane/base/support.h"
#include "korvane/graphics/sheet_formats.h"
#include "korvane/graphics/texts.h"
#include "korvane/model/plan_records.h"

namespace korvane {

namespace {

// French, English, Spanish, Russian (code page 1251), each with its fixed count.
struct LabelRow {
    // Indexed by language minus 1; each view's size, trailing blanks included, is the fixed
    // character count written for that label.
    std::string_view text[4];
};

// The rows follow the order of the TitleLabel enumerators, because TitleLabelText indexes this
// table by the enum's integer value; a new label needs its row at the matching place.
constexpr LabelRow kLabels[] = {
    {{"Etude  :", "Study  :", "Estudio:", "\xCF\xF0\xEE\xE5\xEA\xF2 :"}},
    {{"Date : ", "Date : ", "Fecha: ", "\xC4\xE0\xF2\xE0:  "}},
    {{"Echelle : 1/", "Scale : 1/", "Escala: 1/", "\xCC\xE0\xF1\xF8\xF2\xE0\xE1:  1/"}},
    {{"Entr :", "Client :", "Cliente: ", "\xCA\xEB\xE8\xE5\xED\xF2:"}},
    {{"Chan :", "Site :", "Obra : ", "\xCE\xE1\xFA\xE5\xEA\xF2:"}},
    {{"Des :", "Drw :", "Dbj :", "\xC8\xF1\xEF.:"}},
    {{"Plan no : ", "Plan nr : ", "Plano   : ", "\xD7\xE5\xF0\xF2\xE5\xE6 \xB9: "}},
    {{"Proposition: ", "Proposal :", "Prop :    ", "\xCF\xF0\xE5\xE4\xEB\xEE\xE6\xE5\xED\xE8\xE5: "}},
    {{"INDICE : ", "INDEX  : ", "INDEX  : ", "INDEX  : "}},
};

// Passes the label's length as both counts to WriteTexte, so each language writes exactly its own
// text; an empty view, for a language outside 1 to 4, writes nothing.
void WriteLabel(TitleLabel label, int32_t language)
{
    std::string_view text = TitleLabelText(label, language);
    if (text.empty()) return;
    const int32_t n = static_cast<int32_t>(text.size());
    WriteTexte(text.data(), n, n);
}

constexpr std::string_view kNoticeFrench =
    "Ce plan et les principes adopt\xE9s dans celui-ci sont notre propri\xE9t\xE9 exclusive et ne peuvent "
    "\xEAtre reproduits ou communiqu\xE9s \xE0 des tiers,sans notre autorisation \xE9"
    "crite (code de la propri\xE9t\xE9 intellectuelle - Loi du 1/07/92)";
constexpr std::string_view kNoticeEnglish =
    "This drawing as well as its applied principles are our exclusive ownership and cannot be reproduced "
    "or transmitted to a third party without our written authorization (Law of the 1st July 1992)";
constexpr std::string_view kNoticeSpanish =
    "Este plano, asi como los principios en este, son de nuestra exclusiva propiedad y no pueden ser "
    "reproducidos o transmitidos a terceros sin nuestra autorizacion escrita (Ley del 1\xB0 de Junio de "
    "1992)";
constexpr std::string_view kNoticeRussian =
    "\xC4\xE0\xED\xED\xFB\xE9 \xF7\xE5\xF0\xF2\xE5\xE6 \xFF\xE2\xEB\xFF\xE5\xF2\xF1\xFF "
    "\xFD\xEA\xF1\xEA\xEB\xFE\xE7\xE8\xE2\xED\xEE\xE9 "
    "\xF1\xEE\xE1\xF1\xF2\xE2\xE5\xED\xED\xEE\xF1\xF2\xFC\xFE Bramalex \xE8 \xED\xE5 "
    "\xEC\xEE\xE6\xE5\xF2 \xE1\xFB\xF2\xFC \xE2\xEE\xF1\xEF\xF0\xEE\xE8\xE7\xE2\xE5\xE4\xE5\xED "
    "\xE8\xEB\xE8 \xEF\xE5\xF0\xE5\xE4\xE0\xED \xF2\xF0\xE5\xF2\xFC\xE5\xE9 "
    "\xF1\xF2\xEE\xF0\xEE\xED\xE5 \xE1\xE5\xE7 \xEF\xE8\xF1\xFC\xEC\xE5\xED\xED\xEE\xE3\xEE "
    "\xF1\xEE\xE3\xEB\xE0\xF1\xE8\xFF \xE0\xE2\xF2\xEE\xF0\xE0 (\xC7\xE0\xEA\xEE\xED \xEE\xF2 1/07/92)";

// The padded length of the notices of languages 1 to 3.
constexpr int32_t kNoticeWidth = 220;

// Changes the caller's field in place, so the stored date itself loses its blanks, and answers the
// resulting character.
char ZeroIfBlank(char& c)
{
    if (c == ' ') c = '0';
    return c;
}

}  // namespace

std::string ScaleText(float scale)
{
    // Written without the locale, so that a desktop with a decimal comma shows,
    // prints and exports "  100.0" too; the digits and rounding are printf's.
    char digits[64];
    const auto written = std::to_chars(digits, digits + sizeof digits,
                                       static_cast<double>(UsableScale(scale)), std::chars_format::fixed, 1);
    std::string text(digits, written.ptr);
    // A short number is padded on the left, so 100 becomes "100.0" and then "  100.0"; a number
    // longer than kScaleWidth is kept whole.
    if (text.size() < kScaleWidth) text.insert(0, kScaleWidth - text.size(), ' ');
    return text;
}

std::string_view TitleLabelText(TitleLabel label, int32_t language)
{
    // This guard must come before the indexing below, since language 0 or 5 would read outside the
    // four entries of a row.
    if (IsLangueCartouche(language) == 0) return {};
    return kLabels[static_cast<int>(label)].text[language - 1];
}

// Each wrapper below only selects its enumerator and leaves the language check to TitleLabelText.
void WriteLabelEtude(const int32_t& language)
{
    WriteLabel(TitleLabel::Etude, language);
}
void WriteLabelDate(const int32_t& language)
{
    WriteLabel(TitleLabel::Date, language);
}
void WriteLabelEchelle(const int32_t& language)
{
    WriteLabel(TitleLabel::Echelle, language);
}
void WriteLabelClient(const int32_t& language)
{
    WriteLabel(TitleLabel::Client, language);
}
void WriteLabelChantier(const int32_t& language)
{
    WriteLabel(TitleLabel::Chantier, language);
}
void WriteLabelDessinateur(const int32_t& language)
{
    WriteLabel(TitleLabel::Dessinateur, language);
}
void WriteLabelPlan(const int32_t& language)
{
    WriteLabel(TitleLabel::Plan, language);
}
void WriteLabelProposition(const int32_t& language)
{
    WriteLabel(TitleLabel::Proposition, language);
}
void WriteLabelIndice(const int32_t& language)
{
    WriteLabel(TitleLabel::Indice, language);
}

int32_t IsLangueCartouche(int32_t language)
{
    return language >= 1 && language <= 4 ? 1 : 0;
}

std::string_view MentionPropriete(int32_t language)
{
    switch (language) {
        case 1:
            return kNoticeFrench;
        case 2:
            return kNoticeEnglish;
        case 3:
            return kNoticeSpanish;
        case 4:
            return kNoticeRussian;
        default:
            // The empty view is what GetMentionPropriete treats as no notice.
            return {};
    }
}

int32_t GetMentionPropriete(int32_t language, char* text, int32_t capacity)
{
    // A capacity of zero or less returns before the buffer is touched.
    if (capacity <= 0) return 0;
    // The whole buffer is blanked first, so the caller gets capacity blanks even when there is no
    // notice.
    std::memset(text, ' ', static_cast<size_t>(capacity));
    std::string_view notice = MentionPropriete(language);
    // The copy is clamped to capacity, so a small buffer receives a truncated notice.
    const int32_t n = std::min(static_cast<int32_t>(notice.size()), capacity);
    if (notice.empty()) return 0;
    std::memcpy(text, notice.data(), static_cast<size_t>(n));
    // The notices of the first three languages are blank-padded to their width.
    return language == 4 ? n : std::min(kNoticeWidth, capacity);
}

void FormatDateCreation(char* d, char* out)
{
    // All six characters are zeroed in place, so "05 725" becomes "050725" and gives "05/07/2025",
    // while "010185" gives "01/01/1985".
    for (int k = 0; k < 6; ++k) ZeroIfBlank(d[k]);
    // Comparing two-digit views lexicographically gives the same order as comparing the numbers.
    const bool nineteen = std::string_view(d + 4, 2) >= "30";
    const char text[10] = {d[0], d[1], '/', d[2], d[3], '/', nineteen ? '1' : '2', nineteen ? '9' : '0',
                           d[4], d[5]};
    std::memcpy(out, text, 10);
}

void FormatDateModif(char* d, char* out)
{
    for (int k = 0; k < 8; ++k) ZeroIfBlank(d[k]);
    // A slash at index 2 selects the dd/mm/yy form; any other field is read as ddmmyyyy. The
    // slashes are not blanks, so the zeroing leaves them alone.
    if (d[2] == '/') {
        // dd/mm/yy: the century as for creation dates, so that 13 reads 2013.
        const bool nineteen = std::string_view(d + 6, 2) >= "30";
        const char text[10] = {d[0], d[1], '/', d[3], d[4], '/', nineteen ? '1' : '2', nineteen ? '9' : '0',
                               d[6], d[7]};
        std::memcpy(out, text, 10);
        return;
    }
    // For example "01020013" becomes "01/02/2013", and an all-blank field becomes "00/00/2000".
    if (d[4] == '0') d[4] = '2';
    const char text[10] = {d[0], d[1], '/', d[2], d[3], '/', d[4], d[5], d[6], d[7]};
    std::memcpy(out, text, 10);
}

namespace {

std::tm Today()
{
    std::time_t now = std::time(nullptr);
    std::tm local{};
    // The POSIX re-entrant form fills the caller's local struct rather than shared static storage.
    localtime_r(&now, &local);
    return local;
}

void TwoDigits(char* out, int value)
{
    // Wraps any value, negative ones too, into 0 to 99: 2025 gives 25 and -1 gives 99. Exactly two
    // characters are written, with no terminator.
    value = ((value % 100) + 100) % 100;
    out[0] = static_cast<char>('0' + value / 10);
    out[1] = static_cast<char>('0' + value % 10);
}

}  // namespace

void StampDateCreation(const char* name, int32_t length)
{
    CartoucheFields& c = gCartoucheFields;
    // An existing creation date is kept only when the file exists and the date is not "000000"; in
    // every other case today's date is stamped as ddmmyy.
    if (FileExists(name, length) != 0 && std::memcmp(c.creationDate, "000000", 6) != 0) return;
    const std::tm t = Today();
    TwoDigits(c.creationDate, t.tm_mday);
    TwoDigits(c.creationDate + 2, t.tm_mon + 1);
    // The year is offset from 2000, so 2025 gives "25" and 1999 gives -1, which TwoDigits wraps to
    // "99".
    TwoDigits(c.creationDate + 4, t.tm_year + 1900 - 2000);
    // Blanking the modification date means a freshly stamped plan has none, and FormatDateModif
    // would later show it as zeros.
    std::memset(c.modificationDate, ' ', 8);
}

void StampDateModif()
{
    CartoucheFields& c = gCartoucheFields;
    const std::tm t = Today();
    TwoDigits(c.modificationDate, t.tm_mday);
    TwoDigits(c.modificationDate + 2, t.tm_mon + 1);
    const int year = t.tm_year + 1900;
    // The year is written in full, so 14 March 2025 stores "14032025", the ddmmyyyy form that
    // FormatDateModif reads in its second branch.
    TwoDigits(c.modificationDate + 4, year / 100);
    TwoDigits(c.modificationDate + 6, year % 100);
}

}  // namespace korvane
