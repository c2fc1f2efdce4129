#include "korvane/model/plan_file.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "korvane/base/byte_cursor.h"
#include "korvane/base/calques.h"
#include "korvane/base/cote_store.h"
#include "korvane/base/fixed_text.h"
#include "korvane/base/gdi_boxes.h"
#include "korvane/base/image_store.h"
#include "korvane/base/messages.h"
#include "korvane/base/records.h"
#include "korvane/base/strings.h"
#include "korvane/base/support.h"
#include "korvane/base/zone_texte.h"
#include "korvane/model/bloc_table.h"
#include "korvane/model/elem_table.h"
#include "korvane/model/formatted_input.h"
#include "korvane/model/phase_couleurs.h"
#include "korvane/model/plan_file_common.h"
#include "korvane/model/plan_records.h"
#include "korvane/model/texte_table.h"
#include "platform/files/mapped_file.h"
#include "platform/files/paths.h"

namespace korvane {

namespace {

constexpr size_t kHeaderBytes = 7;

// A message in French and in English.
struct Said {
    std::string french, english;
};

// prefix + the file name, then what went wrong when told (the system's reason,
// the place in the file, what was kept), in an error box: the whole text, the
// file's name and the cause never cut.
void ShowNamedError(const Said& prefix, const std::string& name, const Said& why)
{
    auto text = [&](const std::string& start, const std::string& cause) {
        std::string message = start + MessageFileName(name);
        if (!cause.empty()) message += "\n\n" + cause;
        return message;
    };
    const std::string french = text(prefix.french, why.french);
    const std::string english = text(prefix.english, why.english);
    ShowError(french.c_str(), english.c_str());
}

const Said kOpenError{"Erreur Lecture Binaire ", "Binary Read Error "};
const Said kReadError{"Erreur 1 ", "Error 1 "};

// The cell file name with the cell number on the given number of digits.
void CellFilePath(int32_t study, int32_t cell, int digits, const char* folderModeMessage, std::string& path,
                  int32_t& length)
{
    char name[64];
    std::snprintf(name, sizeof name, "b%06d_%0*d.krd", study, digits, cell);
    if (gModeRecord.folderMode == 1) {
        path = gFolderRecord.studyFolder + "\\beton\\" + name;
        ShowErrorText(folderModeMessage, static_cast<int32_t>(std::strlen(folderModeMessage)));
    } else {
        path = gFolderRecord.dataRoot + "\\talv\\beton\\" + name;
    }
    size_t used = path.size();
    while (used > 0 && static_cast<unsigned char>(path[used - 1]) <= ' ') --used;
    path.resize(used);
    length = static_cast<int32_t>(used);
}

// Why the file cannot be a plan, told before anything of it is stored: empty, too
// short for the header, or a head that is no plan's (a binary head cut short, or
// text lines that are not a plan's settings). Empty when it may be read: a head
// whose counts announce more than the file holds is read as far as it goes.
Said PlanFileRefusal(std::string_view bytes, bool binary)
{
    if (bytes.empty()) return {"Le fichier est vide", "The file is empty"};
    const std::string size = std::to_string(bytes.size());
    if (bytes.size() < kHeaderBytes)
        return {"Ce fichier n'est pas un plan : " + size + " octets",
                "This file is not a plan: " + size + " bytes"};
    if (binary) {
        const size_t body = bytes.size() - kHeaderBytes;
        if (body >= kPlanBinaireHeadBytes) return {};
        ShowErrorText("Erreur lecture Datas", 20);
        const std::string got = std::to_string(body), whole = std::to_string(kPlanBinaireHeadBytes);
        return {
            "Ce fichier n'est pas un plan lisible : En-t\xEAte incomplet : " + got + " octets sur " + whole,
            "This file is not a readable plan: header cut short: " + got + " bytes of " + whole};
    }
    if (!IsPlanTexteHead(bytes))
        return {"Ce fichier n'est pas un plan : ses lignes d'en-t\xEAte ne sont pas celles d'un plan",
                "This file is not a plan: its header lines are not a plan's"};
    return {};
}

// A plan read whole that brought nothing to draw.
bool IsHeadOnlyPlan()
{
    return gElemTable.count == 0 && gTexteTable.count == 0 && gCoteBlock.count == 0 &&
           gBlocTable.count == 0 && gImageArea.count == 0 && ZoneTexteCount() == 0;
}

}  // namespace

bool StudyCellFromName(std::string_view fileName, int32_t& study, int32_t& cell)
{
    if (fileName.size() < 10 || (fileName[0] != 'b' && fileName[0] != 'B') || fileName[7] != '_')
        return false;
    int32_t number = 0;
    TextToInt(fileName.data() + 1, 6, number);
    if (number <= 0) {
        study = 0;
        cell = 0;
        return true;
    }
    study = number;
    int32_t digits = fileName.size() > 10 && fileName[10] == '.' ? 2 : 3;
    int32_t available = static_cast<int32_t>(fileName.size()) - 8;
    TextToInt(fileName.data() + 8, std::min(digits, available), cell);
    return true;
}

void ReadPlanFile(const char* name, int32_t length)
{
    if (length <= 0 || gModeRecord.viewFamilyFilter == 1) return;
    const std::string fileName(name, static_cast<size_t>(length));
    if (!FileExists(name, length)) return;
    ClearCurrentRecords();
    LoadPhaseCouleurs();
    // The calques are the plan's own: a plan that brings none gets the defaults,
    // and entries that the file does not bring whole stay unset. A file refused
    // below leaves the reset sheet with the default calques.
    gCalqueTable.count = 0;
    ClearCalqueEntries();
    auto refuse = [&](const Said& prefix, const Said& why) {
        CreateDefaultCalques();
        ShowNamedError(prefix, fileName, why);
    };

    plat::MappedFile file;
    if (!file.Open(fileName, kMaxPlanFileBytes)) {
        std::string why;
        AppendSystemError(why);
        refuse(kOpenError, {why, why});
        return;
    }
    const std::string_view bytes = file.Bytes();
    const bool binary = bytes.substr(0, 5) == "BINAI";
    const Said refusal = PlanFileRefusal(bytes, binary);
    if (!refusal.french.empty()) {
        refuse(kReadError, refusal);
        return;
    }
    // A plan file that does not give its creation date shows "999999"; a file
    // refused above has no date of its own.
    SetField(gCartoucheFields.creationDate, "999999");
    // The plan's own sections end where the text-zone trailer begins: nothing
    // after them is read as part of the plan, and nothing before the trailer
    // is read past what the counts and sections describe.
    const std::string_view sections = bytes.substr(0, ZoneTrailerStart(bytes));
    int32_t ok = 0;
    size_t stop = 0;
    Said why;
    try {
        if (!binary) {
            ReadPlanTexteBytes(sections, ok, &stop);
        } else {
            ByteCursor cursor(sections);
            cursor.Skip(kHeaderBytes);
            ReadPlanBinaire(cursor, ok);
            stop = cursor.Position();
        }
        if (ok) ReadZonesTexteBytes(bytes);
        if (file.Changed())
            why = {"Le fichier a \xE9t\xE9 modifi\xE9 pendant sa lecture",
                   "The file was changed while it was read"};
    } catch (const std::bad_alloc&) {
        why = {"M\xE9moire insuffisante pour ce plan", "Not enough memory for this plan"};
    }
    if (!why.french.empty()) {
        // What was read cannot be trusted, or could not be held: the plan stays empty.
        ok = 0;
        FinishPlanCounts(ReadCounts{});
        ClearZonesTexte();
    } else if (!ok) {
        why = {DescribePlanReadPlace(bytes, stop, !binary, false),
               DescribePlanReadPlace(bytes, stop, !binary, true)};
    }

    PlanIdentity& id = gPlanIdentity;
    if (gModeRecord.folderMode != 1) {
        char client[40];
        char site[40];
        int32_t found = 0;
        LookupEtude("\\talv\\etudes", 12, id.studyNumber, client, site, found);
        if (found) {
            std::memcpy(id.clientName, client, 40);
            std::memcpy(id.titleField2, site, 40);
        }
    }

    char base[255];
    FileNameFromPath(fileName.c_str(), static_cast<int32_t>(fileName.size()), base, 255);
    std::string_view baseName(base, static_cast<size_t>(GetLongueurUtile(base, 255)));
    if (StudyCellFromName(baseName, id.studyNumber, id.cellNumber)) gPlanSettings.cellOnShow = id.cellNumber;
    if (gModeRecord.folderMode == 1) {
        id.studyNumber = 1;
        id.cellNumber = 1;
    }

    if (gCalqueTable.count == 0) CreateDefaultCalques();
    PlanLoadedHook();
    if (!ok) {
        ShowNamedError(kReadError, fileName, why);
    } else if (IsHeadOnlyPlan()) {
        const std::string french = NamedMessage(
            "Ce plan ne contient rien apr\xE8s son en-t\xEAte : ni \xE9l\xE9ment, ni texte, ni cote, ni "
            "image, ni zone de texte.",
            fileName);
        const std::string english = NamedMessage(
            "This plan holds nothing after its header: no element, text, dimension, picture or text zone.",
            fileName);
        ShowInformation(french.c_str(), english.c_str());
    }
}

void Bet_Nom2(int32_t study, int32_t cell, std::string& path, int32_t& length)
{
    CellFilePath(study, cell, 2, "Appel de Bet_Nom2 en gestion par dossier", path, length);
}

void Bet_Nom3(int32_t study, int32_t cell, std::string& path, int32_t& length)
{
    CellFilePath(study, cell, 3, "Appel de Bet_Nom3 en gestion par dossier", path, length);
}

void ReadPlanTitres(const char* name, int32_t length, char* designation1, char* designation2)
{
    std::memset(designation1, ' ', 40);
    std::memset(designation2, ' ', 40);
    plat::MappedFile file;
    if (length <= 0 || !FileExists(name, length) ||
        !file.Open(std::string(name, static_cast<size_t>(length)), kMaxPlanFileBytes)) {
        return;
    }
    const std::string_view bytes = file.Bytes();
    if (bytes.substr(0, 5) == "BINAI") {
        // Header and version, then the title record: designation 1, 88 bytes, designation 2.
        constexpr size_t kTitle = 7 + 10;
        if (bytes.size() < kTitle + 128 + 40) return;
        std::memcpy(designation1, bytes.data() + kTitle, 40);
        std::memcpy(designation2, bytes.data() + kTitle + 128, 40);
        return;
    }
    TextLines lines(bytes);
    char skip[40];
    FormattedRead r(lines, PlanTitleFormat());
    r.Chars(skip, 40).Chars(skip, 40).Chars(skip, 16).Chars(designation1, 40);
    r.Chars(skip, 6).Chars(skip, 1).Chars(skip, 4).Chars(skip, 8).Chars(skip, 16).Chars(designation2, 40);
}

}  // namespace korvane
