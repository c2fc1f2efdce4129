// What the frame and its view get of the application, handed to them when they
// are made: the application's state they show and change (the settings, the
// slide show, the snapshot's remembered format, the font lists) and the
// application's commands they forward (the File menu, the recent files, the
// slides, the OpenGL resources of a new context). The application object,
// CTessaroApp (tessaro_app.h), is the program's context.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/gl/gl_api.h"
#include "tessaro/app/diaporama.h"
#include "tessaro/app/viewer_settings.h"

namespace tessaro {

class FrameContext {
   public:
    virtual ~FrameContext() = default;

    // The document commands of the File menu, a dropped file and a recent
    // file: open a path as the document (false when it was refused), empty
    // the document, choose a file to open.
    virtual bool OpenDocumentFile(const std::string& path) = 0;
    virtual void OnFileNew() = 0;
    virtual void OnFileOpen() = 0;
    // Opens a file the user named (chosen by File > Open, taken from the recent
    // files, dropped on the window): a slide show on screen ends first, so that
    // the file is shown as itself, without the show's caption and buttons.
    bool OpenNamedFile(const std::string& path)
    {
        DiaporamaMode = 0;
        DiaporamaStarting = 0;
        return OpenDocumentFile(path);
    }
    // The recently-used files, newest first, as the File menu lists them.
    virtual const std::vector<std::string>& RecentFiles() const = 0;

    // Empties the document and opens the current slide's model.
    virtual bool ShowDiaporamaSlide() = 0;
    // The slide on show, or null when there is none.
    const DiapositiveRecord* CurrentSlide() const
    {
        if (!slides || currentSlide < 0 || currentSlide >= static_cast<int32_t>(slides->size()))
            return nullptr;
        return &(*slides)[static_cast<size_t>(currentSlide)];
    }

    // Builds the font lists and loads the textures and the sky in the OpenGL
    // context that is current (a new one: the view's or an off-screen one);
    // CreateFontLists builds the font lists only.
    virtual void InitGLResources() = 0;
    virtual void CreateFontLists() = 0;

    // The viewer settings and the overlay text colour: the view starts from
    // them and writes its display choices back; the preferences edit them.
    CPreferencesDlg preferences;
    // The program folder: the textures and the information bar's pictures are
    // under it.
    std::string ProgramFolder;
    // The folder Tessaro writes in (writable_folder.h): "viewer.ini", the
    // hand-over folder "vue3d" and the CAD export's "images" are under it.
    std::string WritableFolder;
    // The extension of the last snapshot saved, proposed by the next one.
    std::string SnapshotExtension;

    // The slide show's flags: a show is running; the main window closes when
    // the show wraps from its last slide to the first; the show has not shown
    // its first slide yet (while set, or outside shows, a model read resets
    // the camera; between slides the camera keeps its place).
    int32_t DiaporamaMode = 0;
    int32_t CloseAfterLastSlide = 0;
    int32_t DiaporamaStarting = 0;
    // The slide show: the table (null until a slide-show file was read), its
    // slide count, the slide on show, the file's folder and version, and
    // whether the show draws the ground as a grid.
    std::unique_ptr<DiapositiveTable> slides;
    int32_t slideCount = 0;
    int32_t currentSlide = 0;
    std::string DiaporamaFolder;
    int32_t DiaporamaVersion = 0;
    int32_t SlideShowGround = 0;

    // The base names of the small and large fonts' display lists (0 until built).
    GLuint smallFontLists = 0;
    GLuint largeFontLists = 0;
};

}  // namespace tessaro
