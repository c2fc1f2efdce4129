// What the application asks of its main window. The frame, the layer above the
// application, implements it; the program's application object is made with
// the maker of its main window (the program's main), and hands itself to the
// window as its context (frame_context.h).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace plat {
struct Window;
}

namespace tessaro {

class CScene;
class CViewerDoc;
class FrameContext;

class MainWindow {
   public:
    virtual ~MainWindow() = default;

    virtual plat::Window* Window() const = 0;
    // Shows the window maximised.
    virtual void ActivateFrame() = 0;
    // The document now holds a model read from a file: the information bar,
    // the viewpoint buttons of a model that brings them, the caption, the
    // camera reset and a repaint.
    virtual void ShowModel(CScene& scene, const std::string& caption) = 0;
    // The document was emptied; erase tells whether the repaint erases the
    // background first.
    virtual void ShowEmpty(const std::string& caption, bool erase) = 0;
    // Makes the view's OpenGL context current; false when it has none.
    virtual bool MakeCurrent() = 0;
};

// Makes the main window on the application's context and the document, titled
// and in the language (French or English); null, with error telling why, when
// it cannot.
using MainWindowMaker = std::function<std::unique_ptr<MainWindow>(
    FrameContext& context, CViewerDoc& document, const char* title, uint16_t language, std::string& error)>;

}  // namespace tessaro
