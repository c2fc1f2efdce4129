/*
 * Renders the view off screen and writes the picture to image files for two commands, reporting
 * each failure in a message box. The screenshot command opens a save dialog whose filter comes
 * from the remembered extension and whose folder comes from the slide show or model path. The name
 * typed there, not the path returned, decides the format and the remembered extension.
 * TakeSnapshot raises the view's high-quality flag only around RenderViewPicture. SaveSnapshot
 * writes the pixels and sorts failures into a SnapshotResult, which SnapshotFailureText turns into
 * a message. The CAD export puts a white background in place around the snapshot, then hands the
 * BMP over.
 */
#include "tessaro/frame/snapshot.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <utility>

#include "platform/app/message_box.h"
#include "platform/files/codepage.h"
#include "platform/files/file_failure.h"
#include "platform/files/paths.h"
#include "platform/image/image.h"
#include "platform/ui/save_dialog.h"
#include "tessaro/app/frame_context.h"
#include "tessaro/app/handover.h"
#include "tessaro/app/interface_language.h"
#include "tessaro/frame/main_frame.h"
#include "tessaro/frame/viewer_view.h"
#include "tessaro/scene/viewer_doc.h"

namespace tessaro {

namespace {

// Each message holds a French text then an English one; In() with the frame's language picks the
// one shown.
constexpr InterfaceText kExportFailed{"Erreur lors de l'export vers TALV !",
                                      "Error while exporting to TALV!"};
constexpr InterfaceText kNoTempFile{"Impossible de créer le fichier temp !",
                                    "Unable to create the temp file!"};
constexpr InterfaceText kExportDone{"Export vers TALV terminé !", "Export to TALV completed!"};
constexpr InterfaceText kSnapshotFailed{"Impossible d'enregistrer la capture d'écran !",
                                        "Unable to save the screenshot!"};
constexpr InterfaceText kNoFormat{"format inconnu : le nom doit finir par .bmp, .jpg, .png, .tga ou .tiff",
                                  "unknown format: the name must end in .bmp, .jpg, .png, .tga or .tiff"};
constexpr InterfaceText kNotRendered{"l'image n'a pas pu être calculée (pas de contexte OpenGL hors écran)",
                                     "the picture could not be rendered (no off-screen OpenGL context)"};
constexpr InterfaceText kNotEncoded{"l'image n'a pas pu être codée dans ce format",
                                    "the picture could not be encoded in this format"};

// Every box these commands show carries the same title and only an Ok button; the overload below
// first picks the text in the frame's language.
void Box(CMainFrame& frame, const std::string& text)
{
    plat::MessageBox(frame.Window(), text, "Tessaro TALV", plat::BoxButtons::Ok);
}

void Box(CMainFrame& frame, const InterfaceText& text)
{
    Box(frame, std::string(text.In(frame.Language())));
}

}  // namespace

std::optional<SnapshotFormat> SnapshotFormatOf(const std::string& path)
{
    // The extension counts only when the last dot comes after the last separator of either kind:
    // "dir.v2/shot" has its dot at 3 and its slash at 6, so it names no format. A trailing dot
    // gives an empty extension, which matches nothing.
    const size_t slash = path.find_last_of("/\\");
    const size_t dot = path.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return std::nullopt;
    // A name typed in capitals ("SHOT.PNG") names the format as the file
    // system's own names do: without regard to case.
    const std::string extension = path.substr(dot + 1);
    static constexpr std::pair<const char*, SnapshotFormat> kFormats[] = {{"bmp", SnapshotFormat::Bmp},
                                                                          {"jpg", SnapshotFormat::Jpeg},
                                                                          {"png", SnapshotFormat::Png},
                                                                          {"tga", SnapshotFormat::Tga},
                                                                          {"tiff", SnapshotFormat::Tiff}};
    // Only these five spellings match: "x.jpeg" or "x.tif" give none, and the snapshot then fails
    // with NoFormat.
    for (const auto& [name, format] : kFormats)
        if (plat::CompareNoCase(extension, name) == 0) return format;
    return std::nullopt;
}

std::string SnapshotExtensionOf(const std::string& path)
{
    // Takes the last three characters, whatever they are, and lowers ASCII capitals only.
    // "SHOT.TIFF" gives "iff", turned into "tiff"; "shot.jpeg" gives "peg", which
    // SnapshotFilterIndex maps to the BMP filter. A name shorter than three characters is used
    // whole.
    std::string extension = path.size() >= 3 ? path.substr(path.size() - 3) : path;
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    if (extension == "iff") extension = "tiff";
    return extension;
}

// The numbers follow the order of the filters OnSaveScreenshot lists, 1 for BMP up to 5 for TIFF;
// any other text falls back to 1. The caller subtracts 1 to get the dialog's 0-based index.
int32_t SnapshotFilterIndex(const std::string& extension)
{
    if (extension == "tiff") return 5;
    if (extension == "tga") return 4;
    if (extension == "png") return 3;
    if (extension == "jpg") return 2;
    return 1;
}

std::string SnapshotInitialFolder(const std::string& diaporamaFolder, const std::string& documentPath)
{
    // The slide show's folder wins whenever it is non-empty, even when the model path would match
    // a folder below.
    const std::string text = diaporamaFolder.empty() ? documentPath : diaporamaFolder;
    if (text.empty()) return text;
    // The search runs on an upper-cased copy of the same length, so the offset found cuts the
    // original text and the part kept keeps its case: "C:\Proj\Vues3d\a.t" becomes
    // "C:\Proj\Images\". The folder must sit between two equal separators. "VUES3D" is tried
    // before "VUE3D", and the backslash before the slash.
    std::string upper = text;
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return std::toupper(c); });
    for (const char* folder : {"VUES3D", "VUE3D"})
        for (char separator : {'\\', '/'}) {
            const std::string needle = std::string(1, separator) + folder + separator;
            const size_t at = upper.find(needle);
            if (at != std::string::npos) return text.substr(0, at) + separator + "Images" + separator;
        }
    return text;
}

std::string SnapshotStartFolder(const std::string& diaporamaFolder, const std::string& documentPath)
{
    std::string folder = plat::FullPath(SnapshotInitialFolder(diaporamaFolder, documentPath));
    // When the proposal is empty or does not exist, the search starts again from the model's whole
    // path.
    if (folder.empty() || !plat::DirectoryExists(folder)) {
        folder = plat::FullPath(documentPath);
        // The model's folder, or the nearest one above it that is still there.
        do {
            // Each pass drops the last component, so the first pass removes the file name:
            // "/home/u/Vue3d/x.t" tests "/home/u/Vue3d" first. A path with no slash left, or only
            // the leading one, ends at "/".
            const size_t slash = folder.rfind('/');
            folder = slash == std::string::npos || slash == 0 ? std::string("/") : folder.substr(0, slash);
        } while (folder != "/" && !plat::DirectoryExists(folder));
    }
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    // The folder comes back without trailing slashes, except for the root "/" itself.
    return folder;
}

std::string ExportImageName(const std::string& documentPath)
{
    if (documentPath.empty()) return "sans_nom";
    const size_t slash = documentPath.find_last_of("/\\");
    // Either separator ends the folder part, and only the last dot is cut: "/a/house.v2.t" gives
    // "house.v2".
    const std::string name = slash == std::string::npos ? documentPath : documentPath.substr(slash + 1);
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(0, dot);
}

std::optional<RenderedPicture> RenderViewPicture(CViewerView& view, int32_t width, int32_t height,
                                                 bool highQuality)
{
    // A zero or negative size is refused before any off-screen buffer is asked for.
    if (width <= 0 || height <= 0) return std::nullopt;
    // EndOffscreen is only reached after BeginOffscreen succeeded, so every begun off-screen pass
    // is ended.
    if (!view.BeginOffscreen(width, height)) return std::nullopt;
    if (highQuality)
        view.RenderAntialiased();
    else
        view.RenderFrame(false);
    RenderedPicture picture = view.EndOffscreen();
    // A picture of another size, or one without pixels, counts as a failed rendering. Callers can
    // therefore rely on width x height RGB pixels.
    if (picture.width != width || picture.height != height || picture.rgb.empty()) return std::nullopt;
    return picture;
}

SnapshotResult SaveSnapshot(const RenderedPicture& picture, const std::string& path,
                            std::optional<SnapshotFormat> format)
{
    if (!format) return {SnapshotResult::NoFormat};
    // The pixels are read as three bytes each, with rows packed tightly width x 3 bytes apart: a
    // picture 640 pixels wide has rows of 1920 bytes.
    plat::Image image = plat::Image::FromPixels(picture.width, picture.height, 3, picture.rgb.data(),
                                                static_cast<size_t>(picture.width) * 3);
    if (image.IsEmpty()) return {SnapshotResult::NotEncoded};
    // Bmp only gives kind a value before the switch; each of the five formats sets it in its own
    // case.
    plat::ImageFormat kind = plat::ImageFormat::Bmp;
    switch (*format) {
        case SnapshotFormat::Bmp:
            kind = plat::ImageFormat::Bmp;
            break;
        case SnapshotFormat::Jpeg:
            kind = plat::ImageFormat::Jpeg;
            break;
        case SnapshotFormat::Png:
            kind = plat::ImageFormat::Png;
            break;
        case SnapshotFormat::Tga:
            kind = plat::ImageFormat::Tga;
            break;
        case SnapshotFormat::Tiff:
            kind = plat::ImageFormat::Tiff;
            break;
    }
    if (image.Save(path, kind)) return {};
    // The imaging kit leaves errno 0 when it had nothing to write.
    const int error = errno;
    return error != 0 ? SnapshotResult{SnapshotResult::NotWritten, error}
                      : SnapshotResult{SnapshotResult::NotEncoded};
}

SnapshotResult TakeSnapshot(CViewerView& view, const std::string& path, std::optional<SnapshotFormat> format)
{
    // The picture takes the window's current client size, so the file has the size the window
    // shows.
    const int32_t width = view.clientWidth, height = view.clientHeight;
    // The high-quality flag is set only for this render. It is cleared before the result is
    // checked, so a failed rendering still leaves the view in normal mode; Invalidate then has the
    // window redrawn.
    view.highQuality = 1;
    std::optional<RenderedPicture> picture = RenderViewPicture(view, width, height, true);
    view.highQuality = 0;
    view.Invalidate();
    if (!picture) return {SnapshotResult::NotRendered};
    return SaveSnapshot(*picture, path, format);
}

std::string SnapshotFailureText(const InterfaceText& headline, const std::string& path,
                                const SnapshotResult& result, uint16_t language)
{
    const char* cause = "";
    switch (result.problem) {
        case SnapshotResult::None:
            break;
        case SnapshotResult::NoFormat:
            cause = kNoFormat.In(language);
            break;
        case SnapshotResult::NotRendered:
            cause = kNotRendered.In(language);
            break;
        case SnapshotResult::NotEncoded:
            cause = kNotEncoded.In(language);
            break;
        case SnapshotResult::NotWritten:
            // A write failure is described from its error number instead of a cause text, so the
            // system's reason reaches the message.
            return plat::FileFailureText(headline.In(language), path, result.error);
    }
    return plat::FileFailureText(headline.In(language), path, cause);
}

void OnSaveScreenshot(CMainFrame& frame)
{
    CViewerView& view = frame.View();
    // Without a loaded model the command does nothing and shows no dialog.
    if (!view.ModelLoaded()) return;
    plat::SaveFileRequest request;
    request.title =
        InterfaceText{"Enregistrer capture d'écran sous", "Save Screenshot As"}.In(frame.Language());
    request.language = frame.Language();
    request.filters = {{"image BMP (*.bmp)", "*.bmp"},
                       {"image JPEG (*.jpg)", "*.jpg"},
                       {"image PNG (*.png)", "*.png"},
                       {"image TGA (*.tga)", "*.tga"},
                       {"image TIFF (*.tiff)", "*.tiff"}};
    FrameContext& context = frame.Context();
    // A remembered "png" gives filter 3, so the dialog opens on its third filter, index 2.
    request.filterIndex = SnapshotFilterIndex(context.SnapshotExtension) - 1;
    request.initialFolder = SnapshotStartFolder(context.DiaporamaFolder, view.document->ModelPath());
    // A name typed without extension takes the chosen filter's (the default "bmp").
    request.complete = [](const std::string& chosen, int32_t filter) {
        static const char* const kExtensions[] = {"bmp", "jpg", "png", "tga", "tiff"};
        // The filter index is clamped to 0 to 4, so an index outside the table still picks one of
        // the five extensions.
        return plat::NameWithExtension(chosen, kExtensions[std::clamp(filter, 0, 4)]);
    };
    // A name typed that stands for a file spelt otherwise ("shot.png" for
    // "SHOT.PNG") writes that file, in the format of the name typed.
    std::string typed;
    // The dialog gives the path to write, and fills typed with the name as the user typed it; when
    // no name comes back the command ends.
    const std::optional<std::string> chosen = plat::AskSaveFileName(frame.Window(), request, nullptr, &typed);
    if (!chosen) return;
    const std::string& path = *chosen;
    // The extension is remembered from the typed name before the snapshot is taken, so it is kept
    // even when saving fails.
    context.SnapshotExtension = SnapshotExtensionOf(typed);
    // The file is written at the dialog's path, but in the format that the typed name asks for.
    const SnapshotResult result = TakeSnapshot(view, path, SnapshotFormatOf(typed));
    if (!result.Saved()) Box(frame, SnapshotFailureText(kSnapshotFailed, path, result, frame.Language()));
}

void ExportToCAD(CMainFrame& frame)
{
    CViewerView& view = frame.View();
    if (!view.ModelLoaded()) return;
    const std::string& folder = frame.Context().WritableFolder;
    // The image goes into "images" under the program's writable folder, named after the model with
    // ".bmp"; both subfolders are created before anything is written.
    const std::string imagePath = folder + "/images/" + ExportImageName(view.document->ModelPath()) + ".bmp";
    plat::MakeDirectories(folder + "/images");
    plat::MakeDirectories(folder + "/vue3d");
    // The current clear colour is copied so that it can be put back: the white background is for
    // the exported picture only.
    const float saved[3] = {view.clearColour[0], view.clearColour[1], view.clearColour[2]};
    view.SetBackgroundColour(1, 1, 1);
    const SnapshotResult result = TakeSnapshot(view, imagePath, SnapshotFormat::Bmp);
    // The colour is restored before the result is looked at, so a failed export never leaves the
    // view white.
    view.SetBackgroundColour(saved[0], saved[1], saved[2]);
    if (!result.Saved()) {
        Box(frame, SnapshotFailureText(kExportFailed, imagePath, result, frame.Language()));
        return;
    }
    if (!HandOverPicture(folder, imagePath)) {
        // errno is kept straight after the failed hand-over, before the message boxes can change
        // it. Two boxes follow: first the file failure naming the staging file, then the export
        // failure.
        const int error = errno;
        Box(frame,
            plat::FileFailureText(kNoTempFile.In(frame.Language()), HandOverFilesOf(folder).staging, error));
        Box(frame, kExportFailed);
        return;
    }
    // Success is reported only once the picture was both saved and handed over.
    Box(frame, kExportDone);
}

}  // namespace tessaro
