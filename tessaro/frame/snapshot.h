// Pictures of the view: the snapshot command (a high-quality frame saved as
// BMP, JPEG, PNG, TGA or TIFF) and the CAD export (a high-quality frame on a
// white background saved as BMP in the program's "images" folder and handed
// over to the planning package). Both render off screen into a framebuffer at
// the view's size, so covered or hidden windows give the same picture.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "tessaro/render/gl_renderer.h"
#include "tessaro/scene/interface_text.h"

namespace tessaro {

class CMainFrame;
class CViewerView;

enum class SnapshotFormat { Bmp, Jpeg, Png, Tga, Tiff };

// The format named by the text after the path's last "." ("bmp", "jpg", "png",
// "tga", "tiff", in any case); none for any other.
std::optional<SnapshotFormat> SnapshotFormatOf(const std::string& path);
// The remembered extension of a chosen path: its last three characters in small
// letters, "iff" becoming "tiff".
std::string SnapshotExtensionOf(const std::string& path);
// The 1-based filter of the dialog for the remembered extension.
int32_t SnapshotFilterIndex(const std::string& extension);
// The folder the dialog opens: the slide show's folder, else the model's path;
// a path under a "VUES3D" or "VUE3D" folder (any case) proposes the sibling
// folder "Images".
std::string SnapshotInitialFolder(const std::string& diaporamaFolder, const std::string& documentPath);
// The folder the dialog is opened in, one that exists, as a whole native path:
// the folder SnapshotInitialFolder proposes when it exists, else the model's
// own folder (or the nearest folder above it that exists); never the working
// folder, which a dialog without a start folder would show.
std::string SnapshotStartFolder(const std::string& diaporamaFolder, const std::string& documentPath);
// The export's picture name: the model file's name without its last extension,
// "sans_nom" without a model path.
std::string ExportImageName(const std::string& documentPath);

// The view rendered off screen at width x height (high quality: the eight-pass
// frame; always without overlays); none when no off-screen context can be made.
std::optional<RenderedPicture> RenderViewPicture(CViewerView& view, int32_t width, int32_t height,
                                                 bool highQuality);
// What became of a snapshot: saved, or why not.
struct SnapshotResult {
    enum Problem {
        None,
        NoFormat,     // the name's extension is none of the five
        NotRendered,  // no off-screen picture could be made
        NotEncoded,   // the imaging kit could not encode the picture
        NotWritten,   // the file could not be written: error tells why
    };
    Problem problem = None;
    int error = 0;
    bool Saved() const { return problem == None; }
};
// Saves a rendered picture into path in the format (none: NoFormat).
SnapshotResult SaveSnapshot(const RenderedPicture& picture, const std::string& path,
                            std::optional<SnapshotFormat> format);
// The high-quality snapshot of the view at its size into a file, in the format.
SnapshotResult TakeSnapshot(CViewerView& view, const std::string& path, std::optional<SnapshotFormat> format);
// The message of a snapshot that was not saved: the headline, the file and why,
// in the language.
std::string SnapshotFailureText(const InterfaceText& headline, const std::string& path,
                                const SnapshotResult& result, uint16_t language);

// The commands.
void OnSaveScreenshot(CMainFrame& frame);
void ExportToCAD(CMainFrame& frame);

}  // namespace tessaro
