// The cell and phase command: a view of a dressing proposal built from its cell
// file and the proposal, in the phase colours.
#include "korvane/shell/cells.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "korvane/base/cote_store.h"
#include "korvane/base/fixed_text.h"
#include "korvane/base/image_store.h"
#include "korvane/base/messages.h"
#include "korvane/base/records.h"
#include "korvane/base/support.h"
#include "korvane/base/vues.h"
#include "korvane/base/zone_texte.h"
#include "korvane/graphics/captured_drawing.h"
#include "korvane/graphics/transformations.h"
#include "korvane/model/bloc_table.h"
#include "korvane/model/cell_file.h"
#include "korvane/model/colis_table.h"
#include "korvane/model/dressing_file.h"
#include "korvane/model/elem_table.h"
#include "korvane/model/phase_couleurs.h"
#include "korvane/model/plan_records.h"
#include "korvane/model/queries.h"
#include "korvane/model/record_readers.h"
#include "korvane/model/texte_table.h"
#include "korvane/plan/vue_materiel.h"
#include "korvane/shell/paper_format.h"
#include "korvane/shell/plan_list.h"
#include "korvane/shell/plan_reset.h"
#include "korvane/view/zone_texte_draw.h"
#include "platform/files/codepage.h"
#include "platform/files/paths.h"

namespace korvane {

CellState gCellState;

namespace {

bool IsPlacedStatus(int32_t status)
{
    return (status >= 1 && status <= 9) || (status >= 501 && status <= 509);
}

// The structure whose box places a view: walls, stairs, slabs, posts, openings and beams.
bool IsBoxCode(const char* code)
{
    return CodeIs(code, "MUR", 3) || CodeIs(code, "ESC", 3) || CodeIs(code, "DAL", 3) ||
           CodeIs(code, "POTO", 4) || CodeIs(code, "OUVM", 4) || CodeIs(code, "OUVD", 4) ||
           CodeIs(code, "POUT", 4);
}

bool IsMovedCode(const char* code)
{
    return IsBoxCode(code) || CodeIs(code, "LBET", 4) || CodeIs(code, "LB3D", 4) || CodeIs(code, "TFIL", 4);
}

struct Box {
    float xmin = 1000000.0f, ymin = 1000000.0f, xmax = -1000000.0f, ymax = -1000000.0f;
};

// Step 9: the structure's box, and the structure moved to the view's origin.
Box PlaceStructure(int32_t v)
{
    ElemTable& t = gElemTable;
    const int32_t count = std::clamp(t.count, 0, kMaxElems);
    Box box;
    for (int32_t e = 1; e <= count; ++e) {
        if (!IsPlacedStatus(t.status[e]) || !IsBoxCode(t.code[e])) continue;
        const int32_t n = GetElemVertexCount(e);
        for (int32_t i = 1; i <= n; ++i) {
            const int32_t kind = GetElemVertexKind(i, e);
            if (kind == kVertexCircle || kind == kVertexArc) continue;
            float x = 0, y = 0;
            GetElemVertex(x, y, i, e);
            box.xmin = std::min(box.xmin, x);
            box.xmax = std::max(box.xmax, x);
            box.ymin = std::min(box.ymin, y);
            box.ymax = std::max(box.ymax, y);
        }
    }
    const float dx = gVueTable.originX[v] - box.xmin;
    const float dy = gVueTable.originY[v] - box.ymin;
    for (int32_t e = 1; e <= count; ++e) {
        if (IsPlacedStatus(t.status[e]) && IsMovedCode(t.code[e])) MoveElem(e, dx, dy);
    }
    return box;
}

// Step 12: each structure element in its state at phase p. The elements are
// not drawn one by one here: the repaint that ends the command draws the whole
// plan over the background, so a redraw of each element before it would be
// painted over unseen (two strokes of every element of a large cell).
void ShowPhases(int32_t p)
{
    ElemTable& t = gElemTable;
    const int32_t count = std::clamp(t.count, 0, kMaxElems);
    for (int32_t e = 1; e <= count; ++e) {
        if (t.status[e] < 1 || t.status[e] > 9) continue;
        const char* code = t.code[e];
        const bool stair = CodeIs(code, "ESC", 3) || CodeIs(code, "LB3D", 4);
        const bool slab = CodeIs(code, "DAL", 3);
        const int32_t phase = t.phase[e];
        if (stair && phase > p) {
            t.status[e] += 100;  // not built yet: hidden
            continue;
        }
        if (CodeIs(code, "MUR", 3) || slab || CodeIs(code, "POTO", 4) || stair) {
            int32_t w = 0;
            if (phase < p) {
                w = -1;
                t.colour[e] = 1;
            }
            if (phase == p) w = p;
            if (phase > p) {
                t.colour[e] = 1;
                t.width[e] = 3;
                w = 0;
            }
            if (phase == 0) w = 0;
            if (phase != p && t.params[e][2] == 2) w = -1;
            if (phase < p && t.params[e][2] == 1 && slab) w = 0;
            const int32_t wp = w;
            int32_t c = 0;
            GetPhaseCouleur(w, c);
            t.hatch[e] = c;
            if ((slab || (c >= 2000 && phase == p)) && wp == p) {
                t.hatch[e] = 100;
                if (!slab) t.colour[e] = c;
            }
        }
    }
}

bool IsHiddenOfVue(int32_t status, int32_t view, int32_t v)
{
    return status > 100 && status <= 109 && (view == v || view == -1);
}

// Steps 13 to 16: the view's texts, elements, dimensions and pictures shown.
}  // namespace

void ShowVueObjets(int32_t v, float xmin, float ymin)
{
    TexteTable& tt = gTexteTable;
    const int32_t textes = std::clamp(tt.count, 0, kMaxTextes);
    for (int32_t i = 1; i <= textes; ++i) {
        if (CodeIs(tt.code[i], "TBET", 4) || CodeIs(tt.code[i], "TFIL", 4)) {
            tt.view[i] = 0;
            tt.x[i] = tt.x[i] - xmin + gVueTable.originX[v];
            tt.y[i] = tt.y[i] - ymin + gVueTable.originY[v];
        } else if (IsHiddenOfVue(tt.status[i], tt.view[i], v) && FindBlocOfTexte(i) == 0) {
            tt.status[i] -= 100;
        }
    }
    ElemTable& et = gElemTable;
    const int32_t elems = std::clamp(et.count, 0, kMaxElems);
    for (int32_t e = 1; e <= elems; ++e) {
        if (IsHiddenOfVue(et.status[e], et.view[e], v) && FindBlocOfElem(e) == 0) et.status[e] -= 100;
    }
    // Dimensions: their status (raised by the dressing reader) tells the hidden ones.
    const int32_t cotes = std::clamp(gCoteBlock.count, 0, kMaxCotes);
    for (int32_t d = 1; d <= cotes; ++d) {
        if (GetCote(d) == 0) continue;
        CoteRecord& c = gCoteBlock.current;
        if (c.status > 100 && (c.view == v || c.view == -1) && FindBlocOfCote(d) == 0) {
            c.status -= 100;
            PutCote(d);
        }
    }
    const int32_t images = std::max(gImageArea.count, 0);
    for (int32_t i = 1; i <= images; ++i) {
        if (GetImage(i) == 0) continue;
        ImageRecord& r = gImageArea.current;
        if (r.state > 100 && (r.calque == v || r.calque == -1)) r.state -= 100;
        PutImage(i);
    }
}

namespace {

// The proposal whose views are shown, as TakeProposalFile was given it; empty
// when none was taken since the last new-plan reset.
struct ProposalFile {
    std::string path;
    bool exact = false;
};
ProposalFile gProposalFile;

// The file the views are read from: the path taken, else the plan identity's
// file name (a stored name, given by whoever filled the identity); empty when
// the identity names no file.
std::string ViewsFile()
{
    if (!gProposalFile.path.empty()) return gProposalFile.path;
    const PlanIdentity& id = gPlanIdentity;
    if (id.fileName[0] == '%') return {};
    return PaddedTextToString(id.fileName, static_cast<int32_t>(sizeof id.fileName));
}

std::string CellFileOf(int32_t v)
{
    const CurrentCalque& c = gCurrentCalque;
    if (!IsVueNumber(v)) return {};
    std::string name(c.cellFile[v], static_cast<size_t>(std::clamp(c.cellFileLength[v], 0, kVueNameChars)));
    return name.substr(0, name.find('\0'));
}

}  // namespace

void ResetCellState()
{
    gCellState = CellState{};
    gProposalFile = ProposalFile{};
}

void TakeProposalFile(const std::string& path, bool exact)
{
    gProposalFile = {path, exact};
    StringToPaddedText(plat::TextFromFileName(path), gPlanIdentity.fileName,
                       static_cast<int32_t>(sizeof gPlanIdentity.fileName));
}

void AskCellule(int32_t& found)
{
    found = 0;
    float number = 0;
    int32_t cancelled = 0;
    static const char kFrench[] = "Donnez le numero de cellule ? :";
    static const char kEnglish[] = "The number of the layout is ? :";
    AskNumberHook(kFrench, static_cast<int32_t>(sizeof kFrench - 1), kEnglish,
                  static_cast<int32_t>(sizeof kEnglish - 1), 0, number, cancelled);
    const int32_t cell = static_cast<int32_t>(number);
    if (cancelled != 0 || cell < 1 || cell > 999) return;
    gPlanIdentity.cellNumber = cell;
    FindCelluleFile(gPlanIdentity.studyNumber, cell, found);
    if (found == 0) ShowMessageMuet("Cette cellule n existe pas...", "This layout does not exists...");
}

void DrawPhaseTitle()
{
    const int32_t t = NextTexteSlot();
    char title[16];
    // The phase right-aligned over the three characters after "PHASE ".
    std::snprintf(title, sizeof title, "PHASE %3d", std::clamp(CurrentVuePhase(), -99, 999));
    SetTexteStyle(t, "NPHA", 0, "CD", 2, 1, 0, 5, 'N');
    SetTexteChaine(t, title, 9, 0.0f, 0, 4, 4.0f, CurrentVue());
    gTexteTable.width[t] = 2.5f;
    // 2.0 paper centimetres (2.7 on paper format 3) in world units.
    const float f = gPlanSettings.scaleFactor > 0.0f ? gPlanSettings.scaleFactor : 0.002f;
    const float y = (gPlanSettings.paperFormat == 3 ? 2.7f : 2.0f) / f;
    SetTextePosition(t, gPlanFlags.sheetWidth - 2.0f / f, y);
}

bool ShowCellPhase(int32_t code, int32_t keepZoom)
{
    PlanIdentity& id = gPlanIdentity;
    CurrentCalque& views = gCurrentCalque;
    const bool folderMode = gModeRecord.folderMode == 1;
    // Step 1: what is on show.
    const int32_t oldFormat = gPlanSettings.paperFormat;
    const int32_t oldScale = gPlanSettings.scale;
    const int32_t oldVue = views.current;
    const int32_t oldCell = IsVueNumber(oldVue) ? views.cell[oldVue] : 0;
    const std::string oldCellFile = CellFileOf(oldVue);
    int32_t p = gCellState.phase;

    if (GetViewerMode() != 2) {
        // Steps 3 to 8: choose the cell and phase, read the cell and the proposal again.
        if (folderMode && code != 0 && code <= 1000) {
            IgnoreMessage();
            return true;
        }
        const std::string file = ViewsFile();
        // A proposal chosen in the chooser is read at every view as the file
        // system named it: that file alone, never a twin of its name.
        const plat::ExactName exact(gProposalFile.exact ? file : std::string());
        const bool exists = FileExists(file) != 0;
        if (id.studyNumber == 0 || id.proposalNumber <= 0) return true;
        if (code == 0 && exists) {
            p = views.phase[1];
            id.cellNumber = views.cell[1];
            gVueTable.requestedCell = id.cellNumber;
            gVueTable.requestedPhase = p;
            views.current = 1;
        } else {
            const int32_t study = id.studyNumber, proposal = id.proposalNumber, cell = id.cellNumber;
            const int32_t numberSwitch = gColisTable.numberSwitch;
            char name[sizeof id.fileName];
            std::memcpy(name, id.fileName, sizeof name);
            const ProposalFile taken = gProposalFile;
            // The proposal's views stay: the view chosen is read with its cell,
            // phase and cell file.
            const auto kept = std::make_unique<CurrentCalque>(views);
            ResetPlan();
            id.studyNumber = study;
            id.proposalNumber = proposal;
            id.cellNumber = cell;
            // The sheet names the proposal taken again, also after a view of
            // it found its file gone.
            if (taken.path.empty())
                std::memcpy(id.fileName, name, sizeof name);
            else
                TakeProposalFile(taken.path, taken.exact);
            gColisTable.numberSwitch = numberSwitch;
            views.vueCount = kept->vueCount;
            std::memcpy(views.cell, kept->cell, sizeof views.cell);
            std::memcpy(views.phase, kept->phase, sizeof views.phase);
            std::memcpy(views.cellFile, kept->cellFile, sizeof views.cellFile);
            std::memcpy(views.cellFileLength, kept->cellFileLength, sizeof views.cellFileLength);
            if (folderMode && code == 0) {
                StartNewDrawing();  // no list to choose a view from
                return true;
            }
            if (folderMode && code > 1000) {
                views.current = code - 1000;
                p = IsVueNumber(views.current) ? views.phase[views.current] : 0;
            } else if (code == 0) {
                int32_t found = 0;
                AskCellule(found);
                if (found == 0) {
                    id.proposalNumber = 0;
                    return true;
                }
            } else if (code == 3) {
                p = gVueTable.requestedPhase;
                id.cellNumber = gVueTable.requestedCell;
            }
        }
        if (!exists && !file.empty()) {
            // The proposal's file has gone since its views were listed: the
            // view is told missing as a plan is, on the reset sheet naming no
            // file; its views stay listed, and each asks for the file again.
            BlankPlanFileName();
            TellMissingFile(file);
            SetFormat(gPlanSettings.paperFormat);
            return false;
        }

        // Step 6: the cell's structure, then the proposal again on top of it.
        if (folderMode) {
            ReadCelluleFromDossier(views.current);
        } else {
            int32_t found = 0;
            FindCelluleFile(id.studyNumber, id.cellNumber, found);
        }
        gCellState.cell = id.cellNumber;
        gCellState.study = id.studyNumber;
        gBlocTable.count = 0;
        InvalidateBlocIndex();
        ClearCotes();
        ClearImages();
        ClearZonesTexte();
        ReadHabillage(file.c_str(), static_cast<int32_t>(file.size()));

        // Steps 7 and 8: the view of that cell and phase, the last that matches.
        if (!folderMode) {
            if (code == 0) {
                views.current = 1;
                if (views.vueCount > 1) {
                    p = views.phase[1];
                    id.cellNumber = views.cell[1];
                }
            }
            int32_t match = 0;
            const int32_t count = std::clamp(views.vueCount, 0, kMaxVues);
            for (int32_t v = 1; v <= count; ++v)
                if (views.cell[v] == id.cellNumber && views.phase[v] == p) match = v;
            if (match == 0) {
                // "This view is new: create it?" has no answer here: no.
                int32_t answer = 0, flags = 0;
                static const char kFrench[] = "Cette vue est nouvelle la creer (O/N): ";
                static const char kEnglish[] = "This view is new     Create it  (Y/N): ";
                AskYesNoHook(kFrench, static_cast<int32_t>(sizeof kFrench - 1), kEnglish,
                             static_cast<int32_t>(sizeof kEnglish - 1), answer, flags);
                if (code == 0) {
                    id.proposalNumber = 0;
                    StartNewDrawing();
                }
                return true;
            }
            views.current = match;
        }
    }
    gCellState.phase = p;

    const int32_t v = views.current;
    if (!IsVueNumber(v)) return true;
    // Step 9: the structure at the view's origin.
    const Box box = PlaceStructure(v);

    // Step 10: the view's settings.
    VueTable& vt = gVueTable;
    if (vt.scale[v] == 0) vt.scale[v] = gPlanSettings.scale;
    if (vt.paperFormat[v] == 0) vt.paperFormat[v] = gPlanSettings.paperFormat;
    gPlanSettings.paperFormat = vt.paperFormat[v];
    gPlanSettings.titleBlockOption = views.titleOption[v];
    std::memcpy(gCartoucheFields.designation1, views.title1[v], kVueTitleChars);
    std::memcpy(gCartoucheFields.designation2, views.title2[v], kVueTitleChars);

    // Step 11: the zoom window stays for the same scale, format and cell.
    const bool sameCell = folderMode ? CellFileOf(v) == oldCellFile : views.cell[v] == oldCell;
    if (keepZoom != 0 && vt.scale[v] == oldScale && vt.paperFormat[v] == oldFormat && sameCell)
        SelectTransfo(1);
    else
        ChangeEchelle(static_cast<float>(vt.scale[v]), 2);

    // Steps 12 to 16.
    ShowPhases(p);
    ShowVueObjets(v, box.xmin, box.ymin);

    // Step 17: the view's equipment, the text zones, the repaint. The view's
    // redraw word has served: back to 0.
    DrawVueMateriel(v, 1);
    DrawZonesTexte();
    RefreshPlan();
    vt.redraw[v] = 0;
    return true;
}

}  // namespace korvane
