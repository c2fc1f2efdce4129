/*
 * Edits a copy of the slide-show table in a modal dialog. DiaporamaEditor keeps the slides and,
 * beside them, the label number each list line shows, and does the edits, while EditorProc moves
 * values between it and the controls. RunDiaporamaDialog hands an EditorState to the dialog
 * through the init message, and the procedure keeps it in a static pointer for the later commands.
 * A selection change fills the fields from the editor; store, add, move and delete write back, and
 * Refill rebuilds the list lines afterwards. Only OK copies the edited slides and their count back
 * to the caller.
 */
#include "tessaro/frame/diaporama_dlg.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <charconv>

#include "platform/app/dialog.h"
#include "platform/files/codepage.h"
#include "platform/files/paths.h"
#include "platform/ui/file_chooser.h"
#include "tessaro/app/file_open.h"
#include "tessaro/app/interface_language.h"
#include "tessaro/frame/dialogs.h"

namespace tessaro {

namespace {

// Prefix of each list line; LineText appends the line's label number, e.g. "Slide 3" in English.
constexpr InterfaceText kSlideLine{"Diapositive ", "Slide "};

}  // namespace

// Copies at most kMaxSlides slides and labels them 1, 2, 3... in table order. Every edit keeps
// slides_ and lines_ the same length, so line i always shows slide i with its own label.
DiaporamaEditor::DiaporamaEditor(const DiapositiveTable& table)
{
    for (const DiapositiveRecord& slide : table) {
        if (slides_.size() >= static_cast<size_t>(kMaxSlides)) break;
        slides_.push_back(slide);
        lines_.push_back(static_cast<int32_t>(slides_.size()));
    }
    lastLabel_ = static_cast<int32_t>(slides_.size());
}

std::string DiaporamaEditor::LineText(int32_t line, uint16_t language) const
{
    // An out-of-range line gives an empty text instead of reading past lines_.
    if (line < 0 || line >= static_cast<int32_t>(lines_.size())) return {};
    return kSlideLine.In(language) + std::to_string(lines_[static_cast<size_t>(line)]);
}

std::string SlideBrowseFolder(const SlideFolders& folders, const std::string& modelPath)
{
    // A folder is derived from the model path only when the show has a folder and the field holds
    // more than spaces (a multi-selection shows " "); otherwise FileOpenFolder gets an empty path
    // along with the program folder.
    const bool named =
        !folders.diaporamaFolder.empty() && modelPath.find_first_not_of(' ') != std::string::npos;
    return FileOpenFolder(named ? ResolveSlidePath(folders.diaporamaFolder, folders.version, modelPath) : "",
                          folders.programFolder);
}

std::string SlideModelPathOf(const SlideFolders& folders, const std::string& file)
{
    // When SlideModelPathFor gives no path relative to the show's folder, the chosen file's full
    // path is kept as file-name text.
    return SlideModelPathFor(folders.diaporamaFolder, folders.version, file)
        .value_or(plat::TextFromFileName(plat::FullPath(file)));
}

bool DiaporamaEditor::FieldsFor(const std::vector<int32_t>& selected, SlideFields& fields) const
{
    // Tempo and rotation come from the lowest selected line, because Selected sorts the lines.
    // With several lines, path and caption become a single space, which Store ignores because it
    // writes them only for a single line.
    if (selected.empty()) return false;
    const int32_t first = selected.front();
    if (first < 0 || first >= Count()) return false;
    const DiapositiveRecord& slide = slides_[static_cast<size_t>(first)];
    if (selected.size() == 1) {
        fields.modelPath = slide.modelPath;
        fields.caption = slide.caption;
    } else {
        fields.modelPath = fields.caption = " ";
    }
    fields.tempo = slide.tempo;
    fields.rotation = slide.rotation;
    return true;
}

void DiaporamaEditor::Store(const std::vector<int32_t>& selected, const SlideFields& fields)
{
    // Tempo and rotation go into every selected slide, and out-of-range lines are skipped. Path
    // and caption are cut to their maximum lengths, e.g. a 50-character caption keeps its first
    // 39.
    for (int32_t line : selected) {
        if (line < 0 || line >= Count()) continue;
        DiapositiveRecord& slide = slides_[static_cast<size_t>(line)];
        slide.rotation = fields.rotation;
        slide.tempo = fields.tempo;
        if (selected.size() == 1) {
            slide.modelPath = fields.modelPath.substr(0, kModelPathMax);
            slide.caption = fields.caption.substr(0, kCaptionMax);
        }
    }
}

bool DiaporamaEditor::Add(const SlideFields& fields)
{
    // Refused at kMaxSlides. The new line's label is the new count, e.g. a slide added to three
    // gets label 4.
    if (Count() >= kMaxSlides) return false;
    DiapositiveRecord slide;
    slide.rotation = fields.rotation;
    slide.tempo = fields.tempo;
    slide.caption = fields.caption.substr(0, kCaptionMax);
    slide.modelPath = fields.modelPath.substr(0, kModelPathMax);
    slides_.push_back(slide);
    lines_.push_back(Count());
    return true;
}

// Swaps slide and label together, so each line keeps its label as it moves. Callers check both
// indexes first.
void DiaporamaEditor::Exchange(int32_t a, int32_t b)
{
    std::swap(slides_[static_cast<size_t>(a)], slides_[static_cast<size_t>(b)]);
    std::swap(lines_[static_cast<size_t>(a)], lines_[static_cast<size_t>(b)]);
}

int32_t DiaporamaEditor::MoveUp(int32_t current)
{
    // The first line cannot go up. Returns the moved line's new index so Refill can reselect it.
    if (current <= 0 || current >= Count()) return -1;
    Exchange(current - 1, current);
    return current - 1;
}

int32_t DiaporamaEditor::MoveDown(int32_t current)
{
    // The last line cannot go down, e.g. with 5 slides a current line of 4 gives -1.
    if (current < 0 || current + 1 >= Count()) return -1;
    Exchange(current, current + 1);
    return current + 1;
}

bool DiaporamaEditor::Delete(int32_t current)
{
    if (current < 0 || current >= Count()) return false;
    for (int32_t i = current; i + 1 < Count(); ++i) Exchange(i, i + 1);
    slides_.pop_back();
    lines_.pop_back();
    return true;
}

namespace {

// A field of the slide's texts: it shows the bytes it is given as letters and
// keeps them with what it showed, so that a text the user leaves as it is gives
// its bytes back exactly; what the user types is taken by the field's rule.
struct KeptEntry {
    int32_t id = 0;
    std::string (*show)(std::string_view bytes) = nullptr;
    std::string (*typed)(std::string_view utf8) = nullptr;
    // bytes is what the field was last set to and shown is its display text; KeptEntryText
    // compares the entry with shown to choose between them.
    std::string bytes, shown;
};

// Everything the dialog procedure needs, passed in through the init message. ok stays false unless
// OK is pressed, which is how RunDiaporamaDialog tells OK from Cancel.
struct EditorState {
    DiaporamaEditor editor;
    SlideFolders folders;
    uint16_t language = plat::kLanguageFrench;
    bool ok = false;
    // The model path is a name; the caption a text of the show's code page, or
    // the model path's text where the show gives the slide none.
    KeptEntry model{1044, plat::DisplayFileName, plat::TextFromFileName};
    KeptEntry caption{1046, plat::DisplayMessageText,
                      [](std::string_view utf8) { return plat::FromUtf8(utf8); }};
};

GtkListBox* List(plat::Window* dialog)
{
    // Control 1043 is the slide list box, whose rows are in line order.
    return GTK_LIST_BOX(plat::DialogItem(dialog, 1043));
}

std::vector<int32_t> Selected(plat::Window* dialog)
{
    // Row indexes of the selected lines, at most 500, sorted ascending so that front() is the
    // topmost selected line.
    std::vector<int32_t> lines;
    GList* rows = gtk_list_box_get_selected_rows(List(dialog));
    for (GList* r = rows; r; r = r->next) {
        lines.push_back(gtk_list_box_row_get_index(GTK_LIST_BOX_ROW(r->data)));
        if (lines.size() >= 500) break;
    }
    // Only the GList is freed; the rows still belong to the list box.
    g_list_free(rows);
    std::sort(lines.begin(), lines.end());
    return lines;
}

// The list's current line: the line with the keyboard focus, else the first selected.
int32_t Current(plat::Window* dialog)
{
    // The focused row wins over the selection, so with several selected lines the move and delete
    // buttons act on the line the keyboard is on. Returns -1 when there is neither.
    GtkWidget* focus = gtk_container_get_focus_child(GTK_CONTAINER(List(dialog)));
    if (focus && GTK_IS_LIST_BOX_ROW(focus)) return gtk_list_box_row_get_index(GTK_LIST_BOX_ROW(focus));
    const std::vector<int32_t> selected = Selected(dialog);
    return selected.empty() ? -1 : selected.front();
}

void Refill(plat::Window* dialog, const EditorState& state, int32_t select)
{
    const DiaporamaEditor& editor = state.editor;
    GtkListBox* list = List(dialog);
    // Held for the whole rebuild, so that the row destruction and the selection below run inside
    // it.
    plat::HandlerBlock quiet(GTK_WIDGET(list), dialog);
    GList* children = gtk_container_get_children(GTK_CONTAINER(list));
    // Every row is destroyed and rebuilt from the editor. gtk_container_add wraps each label in a
    // new GtkListBoxRow, so row index equals line index.
    for (GList* c = children; c; c = c->next) gtk_widget_destroy(GTK_WIDGET(c->data));
    g_list_free(children);
    for (int32_t i = 0; i < editor.Count(); ++i) {
        GtkWidget* label = gtk_label_new(editor.LineText(i, state.language).c_str());
        gtk_label_set_xalign(GTK_LABEL(label), 0);
        gtk_container_add(GTK_CONTAINER(list), label);
    }
    gtk_widget_show_all(GTK_WIDGET(list));
    // A row is selected and focused only for a valid index, which makes Current return that row
    // next; -1 leaves nothing selected.
    if (select >= 0)
        if (GtkListBoxRow* row = gtk_list_box_get_row_at_index(list, select)) {
            gtk_list_box_select_row(list, row);
            gtk_widget_grab_focus(GTK_WIDGET(row));
        }
}

std::string EntryText(plat::Window* dialog, int32_t id)
{
    // The entry holds UTF-8; FromUtf8 turns it back into the bytes the editor stores.
    return plat::FromUtf8(gtk_entry_get_text(GTK_ENTRY(plat::DialogItem(dialog, id))));
}

void SetEntry(plat::Window* dialog, int32_t id, const std::string& bytes)
{
    GtkWidget* entry = plat::DialogItem(dialog, id);
    plat::HandlerBlock quiet(entry, dialog);
    gtk_entry_set_text(GTK_ENTRY(entry), plat::ToUtf8(bytes).c_str());
}

void SetKeptEntry(plat::Window* dialog, KeptEntry& field, const std::string& bytes)
{
    // Remembers both the bytes and the text shown for them, so that KeptEntryText can give the
    // bytes back untouched when the user leaves the field alone.
    field.bytes = bytes;
    field.shown = field.show(bytes);
    GtkWidget* entry = plat::DialogItem(dialog, field.id);
    plat::HandlerBlock quiet(entry, dialog);
    gtk_entry_set_text(GTK_ENTRY(entry), field.shown.c_str());
}

// The bytes it was given while the field shows them unchanged, else what the user typed.
std::string KeptEntryText(plat::Window* dialog, const KeptEntry& field)
{
    const std::string shown = gtk_entry_get_text(GTK_ENTRY(plat::DialogItem(dialog, field.id)));
    // E.g. a caption whose bytes do not survive the trip to UTF-8 and back keeps its original
    // bytes as long as the entry still equals shown. Any edit makes typed convert the new text
    // instead.
    return shown == field.shown ? field.bytes : field.typed(shown);
}

// The tempo field as a signed integer; 0 when empty or not a number.
int32_t TempoField(plat::Window* dialog)
{
    std::string text = EntryText(dialog, 1050);
    // Leading blanks are skipped, and one '+' is stepped over because from_chars accepts only '-'.
    // The rest must parse completely: " +12" gives 12 and "-5" gives -5, while "12 ", "12a", "+"
    // or a value beyond int32 give 0.
    const size_t start = text.find_first_not_of(" \t");
    if (start == std::string::npos) return 0;
    text = text.substr(start);
    int32_t value = 0;
    const char* begin = text.data() + (text[0] == '+' ? 1 : 0);
    const auto [end, error] = std::from_chars(begin, text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return 0;
    return value;
}

SlideFields Fields(plat::Window* dialog, const EditorState& state)
{
    SlideFields fields;
    fields.modelPath = KeptEntryText(dialog, state.model);
    fields.caption = KeptEntryText(dialog, state.caption);
    fields.tempo = TempoField(dialog);
    // The rotation checkbox maps to 1 or 0.
    fields.rotation = plat::ItemChecked(dialog, 1048) ? 1 : 0;
    return fields;
}

intptr_t EditorProc(plat::Window* dialog, plat::MessageId message, uintptr_t wParam, intptr_t lParam)
{
    // The state pointer arrives once, with the init message, and serves the later messages of the
    // same dialog run.
    static EditorState* state = nullptr;
    if (message == plat::kMsgInitDialog) {
        state = reinterpret_cast<EditorState*>(lParam);
        // Fills the list with no line selected.
        Refill(dialog, *state, -1);
        return 1;
    }
    // Past init, only commands are handled: wParam is the control id and lParam the notification.
    if (message != plat::kMsgCommand) return 0;
    DiaporamaEditor& editor = state->editor;
    switch (wParam) {
        case 1043:
            // A selection change reloads every field from the editor, through SetKeptEntry so that
            // the text fields remember what they show. Nothing changes when the selection is
            // empty.
            if (lParam == plat::kNotifySelChange) {
                SlideFields fields;
                if (editor.FieldsFor(Selected(dialog), fields)) {
                    SetKeptEntry(dialog, state->model, fields.modelPath);
                    SetKeptEntry(dialog, state->caption, fields.caption);
                    SetEntry(dialog, 1050, std::to_string(fields.tempo));
                    plat::SetItemChecked(dialog, 1048, fields.rotation != 0);
                }
            }
            break;
        case 1045:
            // Writes the fields into the selected slides. The list is not rebuilt, because the
            // line texts do not change.
            editor.Store(Selected(dialog), Fields(dialog, *state));
            break;
        case 1054:
            // The new slide is appended, and its line, the last one, is reselected.
            if (editor.Add(Fields(dialog, *state))) Refill(dialog, *state, editor.Count() - 1);
            break;
        case 1053: {
            // The browser starts in the folder of the model currently named, and a blank field
            // gives no initial file name. Only the first chosen file is used.
            const std::string model = KeptEntryText(dialog, state->model);
            const plat::FileChooserRequest request =
                SlideModelRequest(state->language, SlideBrowseFolder(state->folders, model),
                                  model.find_first_not_of(' ') == std::string::npos ? std::string() : model);
            std::optional<std::vector<std::string>> chosen = plat::ChooseFilesToOpen(dialog, request);
            if (chosen && !chosen->empty())
                SetKeptEntry(dialog, state->model, SlideModelPathOf(state->folders, chosen->front()));
            break;
        }
        case 1051: {
            const int32_t moved = editor.MoveUp(Current(dialog));
            if (moved >= 0) Refill(dialog, *state, moved);
            break;
        }
        case 1052: {
            const int32_t moved = editor.MoveDown(Current(dialog));
            if (moved >= 0) Refill(dialog, *state, moved);
            break;
        }
        case 1049:
            if (editor.Delete(Current(dialog))) Refill(dialog, *state, -1);
            break;
        case 1:
            // OK first stores the fields into the selection, so edits not yet stored are kept,
            // then marks the run as accepted.
            editor.Store(Selected(dialog), Fields(dialog, *state));
            state->ok = true;
            plat::EndDialog(dialog, 1);
            break;
        case 2:
            plat::EndDialog(dialog, 2);
            break;
        default:
            break;
    }
    return 0;
}

}  // namespace

bool RunDiaporamaDialog(plat::Window* owner, DiapositiveTable& table, int32_t& slideCount,
                        const SlideFolders& folders, uint16_t language)
{
    // Only the first slideCount records are edited, with the count clamped to 0..table.size();
    // e.g. 10 records with a slideCount of 4 give 4 slides.
    DiapositiveTable shown(
        table.begin(),
        table.begin() + std::min<size_t>(table.size(), static_cast<size_t>(std::max(0, slideCount))));
    EditorState state{DiaporamaEditor(shown), folders, language};
    plat::DialogBoxFromTemplate(DialogTemplate(141, language), owner, EditorProc,
                                reinterpret_cast<intptr_t>(&state));
    if (!state.ok) return false;
    // On OK the whole table is replaced by the edited slides, so it ends with exactly Count()
    // records, and slideCount is set to match.
    table = state.editor.Result();
    slideCount = state.editor.Count();
    return true;
}

}  // namespace tessaro
