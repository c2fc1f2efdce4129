// The program's application object, whose main window is the main frame.
#include "tessaro/app/tessaro_app.h"
#include "tessaro/frame/main_frame.h"
#include "tessaro/scene/viewer_doc.h"

namespace tessaro {

namespace {

std::unique_ptr<MainWindow> MakeMainFrame(CViewerDoc& document, const char* title, uint16_t language,
                                          std::string& error)
{
    auto frame = std::make_unique<CMainFrame>();
    if (!frame->Create(title, language)) {
        error = frame->Error();
        return nullptr;
    }
    frame->View().document = &document;
    return frame;
}

}  // namespace

CTessaroApp theApp(MakeMainFrame);

CMainFrame* TheMainFrame()
{
    return static_cast<CMainFrame*>(theApp.Frame());
}

}  // namespace tessaro
