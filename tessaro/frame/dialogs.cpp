/*
 * Runs the program's modal dialogs: about, OpenGL information, render switches, preferences and
 * the texture list. Each is built from a UI template chosen by id and language and driven by a
 * procedure that answers the init and command messages. A dialog's data arrives as the pointer
 * passed with the init message. Later messages don't carry it, so the procedures keep it in a
 * static local. The render and preferences dialogs write values back only when command 1 ends
 * them. The preferences dialog can open the texture list and hosts a CColourPicker, which
 * PreferencesPicker finds again.
 */
#include "tessaro/frame/dialogs.h"

#include <glib/gstdio.h>
#include <gtk/gtk.h>

#include <memory>

#include "platform/app/dialog.h"
#include "platform/app/message_box.h"
#include "platform/app/resources.h"
#include "platform/files/codepage.h"
#include "platform/files/paths.h"
#include "platform/gl/gl_api.h"
#include "platform/ui/file_chooser.h"
#include "tessaro/app/file_open.h"
#include "tessaro/app/frame_context.h"
#include "tessaro/app/interface_language.h"
#include "tessaro/app/viewer_settings.h"
#include "tessaro/frame/colour_picker.h"
#include "tessaro/frame/main_frame.h"
#include "tessaro/frame/picture_preview.h"
#include "tessaro/frame/viewer_view.h"
#include "tessaro/scene/texture_table.h"

namespace tessaro {

namespace {

// Where a texture list's label keeps the path of the picture it previews.
constexpr char kPreviewPathKey[] = "preview-path";

// Sets the text within the scope of a HandlerBlock on the entry and dialog; an id with no item is
// skipped.
void SetEntryText(plat::Window* dialog, int32_t id, const std::string& utf8)
{
    if (GtkWidget* entry = plat::DialogItem(dialog, id)) {
        plat::HandlerBlock quiet(entry, dialog);
        gtk_entry_set_text(GTK_ENTRY(entry), utf8.c_str());
    }
}

// The trailing slash lets a bare file name be appended directly, as the texture list and preview
// do with folder + name.
std::string TextureFolderOf(const std::string& programFolder)
{
    return programFolder + "/data/texture/";
}

// Splits at the last '/' or '\\', so "a/b\\c.tga" gives "c.tga"; a path with no separator comes
// back whole.
std::string FileNameOf(const std::string& path)
{
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Reads a file for the texture list's rule: it exists and can be opened.
bool Readable(const std::string& path)
{
    // An empty path is refused before any file test; otherwise the native path must be a regular
    // file that access() reports readable.
    if (path.empty()) return false;
    const std::string native = plat::NativePath(path);
    return g_file_test(native.c_str(), G_FILE_TEST_IS_REGULAR) && g_access(native.c_str(), R_OK) == 0;
}

}  // namespace

// Loads "/tessaro/dialogs/<id>.<tag>.ui" for the language's tag. If that is missing, a non-French
// language falls back to the French template. When neither exists the result is an empty string.
std::string DialogTemplate(int32_t id, uint16_t language)
{
    auto load = [id](uint16_t tag) {
        return plat::LoadResource("/tessaro/dialogs/" + std::to_string(id) + "." + plat::LanguageTag(tag) +
                                  ".ui");
    };
    std::optional<std::string> text = load(language);
    if (!text && language != plat::kLanguageFrench) text = load(plat::kLanguageFrench);
    return text ? *text : std::string();
}

// The dialog's image item 128 gets a 32×32 picture cut from the bitmap strip. If the resource is
// missing or fails to decode, the template's image is left as it is. Commands 1 and 2 both end the
// dialog with their own id as the result.
void RunAboutDialog(plat::Window* owner, uint16_t language)
{
    plat::DialogBoxFromTemplate(
        DialogTemplate(100, language), owner,
        [](plat::Window* dialog, plat::MessageId message, uintptr_t wParam, intptr_t) -> intptr_t {
            if (message == plat::kMsgInitDialog) {
                if (std::optional<std::string> png = plat::LoadResource("/tessaro/bitmaps/128.png")) {
                    // With a null destroy function the stream reads png's bytes in place, so png
                    // must outlive the decode, which it does within this block.
                    GInputStream* in = g_memory_input_stream_new_from_data(
                        png->data(), static_cast<gssize>(png->size()), nullptr);
                    GdkPixbuf* strip = gdk_pixbuf_new_from_stream(in, nullptr, nullptr);
                    g_object_unref(in);
                    if (strip) {
                        // The program's picture: the textured cube, enlarged.
                        GdkPixbuf* cube = gdk_pixbuf_new_subpixbuf(strip, 8 * 16, 0, 16, 16);
                        // Nearest-neighbour scaling doubles the 16×16 cell without blurring its
                        // pixels; the image takes its own reference, so all three pixbufs are
                        // released here.
                        GdkPixbuf* icon = gdk_pixbuf_scale_simple(cube, 32, 32, GDK_INTERP_NEAREST);
                        gtk_image_set_from_pixbuf(GTK_IMAGE(plat::DialogItem(dialog, 128)), icon);
                        g_object_unref(icon);
                        g_object_unref(cube);
                        g_object_unref(strip);
                    }
                }
                // Returning 1 from init lets the dialog keep its default focus handling.
                return 1;
            }
            if (message == plat::kMsgCommand && (wParam == 1 || wParam == 2))
                plat::EndDialog(dialog, static_cast<int32_t>(wParam));
            return 0;
        });
}

// glGetString returns null when there is no current context or the name fails; each null becomes
// an empty string instead of a crash.
OpenGLInfo ReadOpenGLInfo()
{
    auto text = [](GLenum name) {
        const GLubyte* s = glGetString(name);
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string();
    };
    OpenGLInfo info;
    info.vendor = text(GL_VENDOR);
    info.version = text(GL_VERSION);
    info.renderer = text(GL_RENDERER);
    info.extensions = text(GL_EXTENSIONS);
    return info;
}

void RunOpenGLInfoDialog(plat::Window* owner, const OpenGLInfo& info, uint16_t language)
{
    plat::DialogBoxFromTemplate(
        DialogTemplate(133, language), owner,
        [](plat::Window* dialog, plat::MessageId message, uintptr_t wParam, intptr_t lParam) -> intptr_t {
            if (message == plat::kMsgInitDialog) {
                // The OpenGLInfo pointer is valid only during the modal run, because the caller's
                // info outlives DialogBoxFromTemplate.
                const auto* info = reinterpret_cast<const OpenGLInfo*>(lParam);
                SetEntryText(dialog, 1010, info->renderer);
                SetEntryText(dialog, 1008, info->vendor);
                SetEntryText(dialog, 1009, info->version);
                SetEntryText(dialog, 1011, info->extensions);
                return 1;
            }
            if (message == plat::kMsgCommand && (wParam == 1 || wParam == 2))
                plat::EndDialog(dialog, static_cast<int32_t>(wParam));
            return 0;
        },
        reinterpret_cast<intptr_t>(&info));
}

namespace {

// Pairs a check box's id with the RenderSwitches member it shows. Both the init and the commit
// loops read this table, so a new switch needs only one row.
struct SwitchControl {
    int32_t id;
    int32_t RenderSwitches::*value;
};
constexpr SwitchControl kSwitchControls[] = {
    {1000, &RenderSwitches::depthTest},    {1021, &RenderSwitches::culling},
    {1018, &RenderSwitches::statistics},   {1017, &RenderSwitches::cameraPosition},
    {1002, &RenderSwitches::lighting},     {1019, &RenderSwitches::globalAxis},
    {1020, &RenderSwitches::buildingAxis},
};

}  // namespace

// The switches are changed only on command 1, which ends with result 1. Command 2, closing the
// window, or a failed dialog leaves them untouched and returns false.
bool RunRenderConfigDialog(plat::Window* owner, RenderSwitches& switches, uint16_t language)
{
    const std::optional<int32_t> result = plat::DialogBoxFromTemplate(
        DialogTemplate(130, language), owner,
        [](plat::Window* dialog, plat::MessageId message, uintptr_t wParam, intptr_t lParam) -> intptr_t {
            // Holds the caller's RenderSwitches from init on, because command messages carry the
            // command id rather than the pointer.
            static RenderSwitches* values = nullptr;
            if (message == plat::kMsgInitDialog) {
                values = reinterpret_cast<RenderSwitches*>(lParam);
                for (const SwitchControl& c : kSwitchControls)
                    plat::SetItemChecked(dialog, c.id, values->*c.value != 0);
                return 1;
            }
            if (message == plat::kMsgCommand && wParam == 1) {
                for (const SwitchControl& c : kSwitchControls)
                    values->*c.value = plat::ItemChecked(dialog, c.id) ? 1 : 0;
                plat::EndDialog(dialog, 1);
            } else if (message == plat::kMsgCommand && wParam == 2) {
                plat::EndDialog(dialog, 2);
            }
            return 0;
        },
        reinterpret_cast<intptr_t>(&switches));
    return result && *result == 1;
}

// Copies the view's seven flags into a RenderSwitches and copies them back only if the dialog is
// accepted. The view is invalidated either way.
void RunViewRenderSettings(plat::Window* owner, CViewerView& view, uint16_t language)
{
    RenderSwitches s;
    s.depthTest = view.depthTest;
    s.culling = view.culling;
    s.statistics = view.statistics;
    s.cameraPosition = view.cameraPosition;
    s.lighting = view.lighting;
    s.globalAxis = view.globalAxis;
    s.buildingAxis = view.buildingAxis;
    if (RunRenderConfigDialog(owner, s, language)) {
        view.depthTest = s.depthTest;
        view.culling = s.culling;
        view.statistics = s.statistics;
        view.cameraPosition = s.cameraPosition;
        view.lighting = s.lighting;
        view.globalAxis = s.globalAxis;
        view.buildingAxis = s.buildingAxis;
    }
    view.Invalidate();
}

namespace {

constexpr const char* kPickerKey = "tessaro-colour-picker";
// The text ends with a newline so the refused file's display name, appended after it, stands on
// its own line.
constexpr InterfaceText kFloorNotKept{
    "Cette image ne pourrait pas être reprise au prochain lancement : son nom ou son chemin contient "
    "« vide » ou un saut de ligne, ou dépasse 254 caractères. Copiez-la dans le dossier des textures sous un "
    "autre nom, ou choisissez-en une autre.\n",
    "This picture could not be kept for the next start: its name or path holds \"vide\" or a line break, "
    "or is longer than 254 characters. Copy it into the texture folder under another name, or choose "
    "another.\n"};

// Lives on RunPreferencesDialog's stack for the whole modal run. floorName is the pending choice
// that command 1 commits, and picker owns the colour button put into box 1034.
struct PreferencesState {
    CPreferencesDlg* preferences = nullptr;
    std::string textureFolder;
    // The view whose context receives the floor picture.
    CViewerView* view = nullptr;
    uint16_t language = plat::kLanguageFrench;
    std::unique_ptr<CColourPicker> picker;
    std::string floorName;
};

// Only init and command messages are handled. Init fills the controls from the settings, command
// 1059 picks a floor picture, 1040 and 1064 open the texture list, 1 commits and 2 ends without
// writing settings.
intptr_t PreferencesProc(plat::Window* dialog, plat::MessageId message, uintptr_t wParam, intptr_t lParam)
{
    static PreferencesState* state = nullptr;
    if (message == plat::kMsgInitDialog) {
        state = reinterpret_cast<PreferencesState*>(lParam);
        ViewerSettings& s = state->preferences->settings;
        state->floorName = s.floorTextureName;
        // For example, floorTextured 1 gives choice 0 and checks 1060; 0 or any other value gives
        // 1 and checks 1061.
        const int32_t floorChoice = s.floorTextured == 1 ? 0 : 1;  // |textured - 1|
        plat::SetItemChecked(dialog, floorChoice == 0 ? 1060 : 1061, true);
        // Language 0 checks 1056 and every other value checks 1057; command 1 maps them back to 0
        // and 1.
        plat::SetItemChecked(dialog, s.language == 0 ? 1056 : 1057, true);
        state->picker = std::make_unique<CColourPicker>(state->language);
        state->picker->SetColour(static_cast<uint32_t>(s.floorColour));
        gtk_container_add(GTK_CONTAINER(plat::DialogItem(dialog, 1034)), state->picker->Widget());
        // Stores the raw picker pointer on the box so PreferencesPicker can reach it from the
        // dialog alone; the unique_ptr in state keeps ownership.
        g_object_set_data(G_OBJECT(plat::DialogItem(dialog, 1034)), kPickerKey, state->picker.get());
        gtk_widget_show_all(plat::DialogItem(dialog, 1034));
        // The preview starts on the picture named by the saved setting, resolved against the
        // texture folder.
        ShowPicturePreview(plat::DialogItem(dialog, 1058),
                           FloorTexturePath(state->textureFolder, s.floorTextureName),
                           PreviewRule::LongerSideTo128);
        return 1;
    }
    if (message != plat::kMsgCommand) return 0;
    switch (wParam) {
        case 1059: {
            plat::FileChooserRequest request;
            request.title = kOpenTitle.In(state->language);
            request.language = state->language;
            request.start = plat::NativePath(state->textureFolder);
            request.filters = {{"texture TGA (*.tga)", "*.tga"},
                               {"texture BMP (*.bmp)", "*.bmp"},
                               {"texture JPEG (*.jpg)", "*.jpg"},
                               {"texture PNG (*.png)", "*.png"},
                               {"texture TIFF (*.tiff)", "*.tiff"}};
            // The chooser opens in the texture folder with one filter per supported picture type.
            std::optional<std::vector<std::string>> chosen = plat::ChooseFilesToOpen(dialog, request);
            // A cancelled chooser or an empty selection changes nothing; only the first chosen
            // file is used.
            if (chosen && !chosen->empty()) {
                // A picture whose name or path would not be read back at the
                // next start is refused, and the user told why.
                std::optional<std::string> kept = FloorNameToKeep(state->textureFolder, chosen->front());
                // When FloorNameToKeep gives no name, the user gets a warning and both the preview
                // and floorName keep their previous values.
                if (!kept) {
                    plat::MessageBox(dialog,
                                     std::string(kFloorNotKept.In(state->language)) +
                                         plat::DisplayFileName(chosen->front()),
                                     "Tessaro TALV", plat::BoxButtons::Ok, plat::BoxIcon::Warning);
                    break;
                }
                ShowPicturePreview(plat::DialogItem(dialog, 1058), chosen->front(),
                                   PreviewRule::LongerSideTo128);
                // Only the pending name changes here; the settings are written on command 1, so
                // command 2 discards the choice.
                state->floorName = *kept;
            }
            break;
        }
        case 1040:  // "Textures Liens"
        case 1064:  // "Link textures"
            RunTexturesDialog(dialog, state->textureFolder, state->language);
            break;
        // Writes language, floor mode and floor name from the controls. The picker's colour is
        // stored only for a plain floor; a textured floor keeps its old colour.
        case 1: {
            ViewerSettings& s = state->preferences->settings;
            s.language = plat::ItemChecked(dialog, 1056) ? 0 : 1;
            s.floorTextured = plat::ItemChecked(dialog, 1060) ? 1 : 0;
            s.floorTextureName = state->floorName;
            if (!s.floorTextured) {
                s.floorColour = static_cast<int32_t>(state->picker->GetColour());
            } else {
                // The floor's slot holds the picture's whole path, as the start-up
                // gives it, so that the Textures list finds it from any folder.
                gTextureTable.paths[0] = FloorTexturePath(state->textureFolder, s.floorTextureName);
                // LoadTexture needs the view's GL context current. If MakeCurrent fails, slot 0's
                // path is still updated but the texture is not reloaded.
                if (state->view->MakeCurrent()) LoadTexture(gTextureTable.names[0], gTextureTable.paths[0]);
            }
            plat::EndDialog(dialog, 1);
            break;
        }
        case 2:
            plat::EndDialog(dialog, 2);
            break;
        default:
            break;
    }
    return 0;
}

}  // namespace

// Returns null when box 1034 is missing or holds no picker yet, for example before the init
// message has run.
CColourPicker* PreferencesPicker(plat::Window* dialog)
{
    GtkWidget* box = plat::DialogItem(dialog, 1034);
    return box ? static_cast<CColourPicker*>(g_object_get_data(G_OBJECT(box), kPickerKey)) : nullptr;
}

// The state lives on this stack frame through the modal call, so the procedure's pointer to it is
// valid until the dialog ends. Only result 1 counts as accepted.
bool RunPreferencesDialog(CMainFrame& frame)
{
    PreferencesState state;
    state.preferences = &frame.Context().preferences;
    state.textureFolder = TextureFolderOf(frame.Context().ProgramFolder);
    state.view = &frame.View();
    state.language = frame.Language();
    const std::optional<int32_t> result =
        plat::DialogBoxFromTemplate(DialogTemplate(144, state.language), frame.Window(), PreferencesProc,
                                    reinterpret_cast<intptr_t>(&state));
    return result && *result == 1;
}

// Lists each texture slot whose path is a readable file and shows a preview of the selected row.
// The folder pointer passed as lParam is kept in a static for the selection messages.
void RunTexturesDialog(plat::Window* owner, const std::string& textureFolder, uint16_t language)
{
    plat::DialogBoxFromTemplate(
        DialogTemplate(146, language), owner,
        [](plat::Window* dialog, plat::MessageId message, uintptr_t wParam, intptr_t lParam) -> intptr_t {
            static const std::string* folder = nullptr;
            if (message == plat::kMsgInitDialog) {
                folder = reinterpret_cast<const std::string*>(lParam);
                GtkWidget* list = plat::DialogItem(dialog, 1063);
                plat::HandlerBlock quiet(list, dialog);
                // Unreadable or empty slots get no row, so a row's position need not match its
                // slot index.
                for (int32_t i = 0; i < kTextureSlots; ++i) {
                    const std::string& path = gTextureTable.paths[i];
                    if (!Readable(path)) continue;
                    // The label shows the name; the picture it previews stays beside it:
                    // the picture of that name in the texture folder, but for the
                    // floor's, which is the one its setting names, wherever it lies.
                    const std::string name = FileNameOf(path);
                    const std::string preview = i == 0 ? path : *folder + name;
                    GtkWidget* label = gtk_label_new(plat::DisplayFileName(name).c_str());
                    // g_free is the destroy function, so each label frees its copy of the preview
                    // path when the label is destroyed.
                    g_object_set_data_full(G_OBJECT(label), kPreviewPathKey, g_strdup(preview.c_str()),
                                           g_free);
                    gtk_label_set_xalign(GTK_LABEL(label), 0);
                    gtk_container_add(GTK_CONTAINER(list), label);
                }
                gtk_widget_show_all(list);
                ShowPicturePreview(plat::DialogItem(dialog, 1058), *folder + "1000.tga",
                                   PreviewRule::LongerSideTo128);
                return 1;
            }
            // The list reports a selection change as a command from item 1063 with
            // kNotifySelChange in lParam.
            if (message == plat::kMsgCommand && wParam == 1063 && lParam == plat::kNotifySelChange) {
                GtkListBoxRow* row =
                    gtk_list_box_get_selected_row(GTK_LIST_BOX(plat::DialogItem(dialog, 1063)));
                // A null row, when the selection is cleared, leaves the current preview shown.
                if (row) {
                    GtkWidget* label = gtk_bin_get_child(GTK_BIN(row));
                    const auto* preview =
                        static_cast<const char*>(g_object_get_data(G_OBJECT(label), kPreviewPathKey));
                    // A label without a stored path is skipped rather than passing null to the
                    // preview.
                    if (preview)
                        ShowPicturePreview(plat::DialogItem(dialog, 1058), preview,
                                           PreviewRule::LongerSideTo128);
                }
            } else if (message == plat::kMsgCommand && (wParam == 1 || wParam == 2)) {
                plat::EndDialog(dialog, static_cast<int32_t>(wParam));
            }
            return 0;
        },
        reinterpret_cast<intptr_t>(&textureFolder));
}

}  // namespace tessaro
