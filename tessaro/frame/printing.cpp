/*
 * Prints the view as a single page and previews that page. The view is rendered offscreen on a
 * white background, and the RGB picture is copied into a cairo surface. That surface is drawn
 * scaled and placed by FitPictureToPage, both on the printer's page and on the preview dialog's
 * sheet. PrintView dispatches the four print commands; a failed render or print ends in an error
 * box, while a print the user cancels shows none.
 */
#include "tessaro/frame/printing.h"

#include <cairo.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "platform/app/dialog.h"
#include "platform/app/message_box.h"
#include "platform/files/file_failure.h"
#include "platform/print/printer.h"
#include "tessaro/app/interface_language.h"
#include "tessaro/frame/main_frame.h"
#include "tessaro/frame/snapshot.h"
#include "tessaro/frame/viewer_view.h"
#include "tessaro/scene/viewer_doc.h"

namespace tessaro {

namespace {

constexpr InterfaceText kRenderFailed{"Impossible de préparer l'image de la vue pour l'impression.",
                                      "Unable to prepare the view's picture for printing."};
constexpr InterfaceText kPrintFailed{"L'impression a échoué.", "Printing failed."};

// The name a print of the model bears: its file's name (a print into a file
// proposes it with ".pdf"). A view without a model (after File > New, or a
// model that could not be read) prints under no name, which the printer makes
// neutral: the document still holds the path of the model shown before.
std::string PrintDocumentName(const CViewerView& view)
{
    // The name is empty when there is no document or no loaded model. Otherwise only the part
    // after the last slash or backslash is kept, so ".../models/house.x" gives "house.x"; a path
    // with neither separator is used whole.
    if (view.document == nullptr || !view.document->IsLoaded()) return {};
    const std::string& path = view.document->ModelPath();
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The message of a failed print: a print into a file names the file and the
// cause the system gave.
std::string PrintFailure(int32_t result, uint16_t language)
{
    // The printer's out-of-disk and out-of-memory results map to ENOSPC and ENOMEM. Any other
    // failure uses errno, which PrintPicture clears first, so it stays 0 when nothing set it.
    const int error = result == plat::kPrintOutOfDisk     ? ENOSPC
                      : result == plat::kPrintOutOfMemory ? ENOMEM
                                                          : errno;
    return plat::FileFailureText(kPrintFailed.In(language), plat::LastPrintOutputFile(), error);
}

// The picture as a cairo surface (the caller destroys it).
cairo_surface_t* PictureSurface(const RenderedPicture& picture)
{
    // RGB24 keeps each pixel in a 32-bit word with red in bits 16 to 23, green in 8 to 15 and blue
    // in 0 to 7.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, picture.width, picture.height);
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int32_t y = 0; y < picture.height; ++y) {
        // Cairo rows lie stride bytes apart, which may be more than width * 4, while the source
        // rows are packed at width * 3 bytes.
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * static_cast<size_t>(stride));
        const uint8_t* in =
            picture.rgb.data() + static_cast<size_t>(y) * static_cast<size_t>(picture.width) * 3;
        for (int32_t x = 0; x < picture.width; ++x, in += 3)
            row[x] = (uint32_t{in[0]} << 16) | (uint32_t{in[1]} << 8) | in[2];
    }
    // Cairo is told the pixels were written directly; the flush above must come before writing to
    // them.
    cairo_surface_mark_dirty(surface);
    return surface;
}

void DrawPictureOnPage(cairo_t* cr, const RenderedPicture& picture, int32_t pageWidth, int32_t pageHeight)
{
    const PictureBox box = FitPictureToPage(picture.width, picture.height, pageWidth, pageHeight);
    if (box.width <= 0 || box.height <= 0) return;
    cairo_surface_t* surface = PictureSurface(picture);
    // The transform is saved and restored so that it stays local to this call; the preview calls
    // this inside its own page scaling.
    cairo_save(cr);
    cairo_translate(cr, box.x, box.y);
    // Scaling maps the picture's pixels onto the box, so the rectangle below is given in picture
    // pixels, and bilinear filtering smooths the resize.
    cairo_scale(cr, static_cast<double>(box.width) / picture.width,
                static_cast<double>(box.height) / picture.height);
    cairo_set_source_surface(cr, surface, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
    cairo_rectangle(cr, 0, 0, picture.width, picture.height);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_surface_destroy(surface);
}

std::optional<RenderedPicture> RenderWhite(CViewerView& view, int32_t width, int32_t height)
{
    // The view's clear colour is set to white for this render only. It is restored afterwards
    // whether or not the render succeeded.
    float saved[3];
    std::memcpy(saved, view.clearColour, sizeof saved);
    std::memcpy(view.savedClearColour, saved, sizeof saved);
    view.clearColour[0] = view.clearColour[1] = view.clearColour[2] = 1.0f;
    std::optional<RenderedPicture> picture = RenderViewPicture(view, width, height, false);
    std::memcpy(view.clearColour, saved, sizeof saved);
    return picture;
}

void PrintPicture(CMainFrame& frame)
{
    CViewerView& view = frame.View();
    const plat::PrinterPage page = plat::CurrentPrinterPage();
    std::optional<RenderedPicture> picture = RenderPrintPicture(view, page.width, page.height);
    // The view is marked for redrawing whatever the outcome of the offscreen render.
    view.Invalidate();
    if (!picture) {
        plat::MessageBox(frame.Window(), kRenderFailed.In(frame.Language()), "Tessaro TALV",
                         plat::BoxButtons::Ok, plat::BoxIcon::Error);
        return;
    }
    errno = 0;  // a failure with a cause sets it
    const int32_t result = plat::PrintOnePage(PrintDocumentName(view),
                                              [&picture](cairo_t* cr, const plat::PrinterPage& p) {
                                                  DrawPictureOnPage(cr, *picture, p.width, p.height);
                                              },
                                              {frame.Window(), frame.Language()});
    // A print that the user cancelled is not reported.
    if (result != plat::kPrintOk && result != plat::kPrintUserAbort)
        plat::MessageBox(frame.Window(), PrintFailure(result, frame.Language()), "Tessaro TALV",
                         plat::BoxButtons::Ok, plat::BoxIcon::Error);
}

// Drawing data for the preview. The picture points at ShowPreview's local value, which stays alive
// because the dialog is destroyed before ShowPreview returns.
struct Preview {
    RenderedPicture* picture;
    plat::PrinterPage page;
};

gboolean DrawPreview(GtkWidget* w, cairo_t* cr, gpointer data)
{
    auto* p = static_cast<Preview*>(data);
    const double aw = gtk_widget_get_allocated_width(w), ah = gtk_widget_get_allocated_height(w);
    cairo_set_source_rgb(cr, 0.5, 0.5, 0.5);
    cairo_paint(cr);
    if (p->page.width <= 0 || p->page.height <= 0) return TRUE;
    // The page is fitted inside the area less a 10-pixel margin on each side, then centred. In a
    // 620 x 620 area, a 1000 x 2000 page gets min(0.6, 0.3) = 0.3, giving a 300 x 600 sheet at x
    // 160, y 10.
    const double scale = std::min((aw - 20) / p->page.width, (ah - 20) / p->page.height);
    cairo_translate(cr, (aw - p->page.width * scale) / 2, (ah - p->page.height * scale) / 2);
    cairo_scale(cr, scale, scale);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_rectangle(cr, 0, 0, p->page.width, p->page.height);
    cairo_fill(cr);
    DrawPictureOnPage(cr, *p->picture, p->page.width, p->page.height);
    return TRUE;
}

void ShowPreview(CMainFrame& frame)
{
    CViewerView& view = frame.View();
    // The preview renders at the view's client size; printing from the dialog renders again at a
    // size taken from the page.
    const int32_t width = view.clientWidth, height = view.clientHeight;
    std::optional<RenderedPicture> picture = RenderWhite(view, width, height);
    view.Invalidate();
    if (!picture) {
        plat::MessageBox(frame.Window(), kRenderFailed.In(frame.Language()), "Tessaro TALV",
                         plat::BoxButtons::Ok, plat::BoxIcon::Error);
        return;
    }
    // A sheet of the page's shape, the picture fitted on it as it will print.
    const plat::PrinterPage page = plat::CurrentPrinterPage();
    const uint16_t language = frame.Language();
    GtkWidget* dialog = gtk_dialog_new_with_buttons(
        InterfaceText{"Aperçu avant impression", "Print Preview"}.In(language),
        GTK_WINDOW(plat::WindowWidget(frame.Window())), GTK_DIALOG_MODAL,
        InterfaceText{"_Imprimer...", "_Print..."}.In(language), 1,
        InterfaceText{"_Fermer", "_Close"}.In(language), GTK_RESPONSE_CLOSE, nullptr);
    GtkWidget* area = gtk_drawing_area_new();
    gtk_widget_set_size_request(area, 620, 620);
    Preview preview{&*picture, page};
    g_signal_connect(area, "draw", G_CALLBACK(DrawPreview), &preview);
    gtk_box_pack_start(GTK_BOX(gtk_dialog_get_content_area(GTK_DIALOG(dialog))), area, TRUE, TRUE, 0);
    // The dialog itself is shown by its run, unless nobody may answer it.
    gtk_widget_show(area);
    const gint response = plat::RunToolkitDialog(GTK_DIALOG(dialog));
    gtk_widget_destroy(dialog);
    // Response 1 is the Print... button. The dialog is already destroyed when kCmdPrint opens the
    // printer setup and prints.
    if (response == 1) PrintView(frame, kCmdPrint);
}

}  // namespace

std::optional<RenderedPicture> RenderPrintPicture(CViewerView& view, int32_t pageWidth, int32_t pageHeight)
{
    const PictureSize size = OffscreenPictureSize(pageWidth, pageHeight, view.clientWidth, view.clientHeight);
    return RenderWhite(view, size.width, size.height);
}

void PrintView(CMainFrame& frame, int32_t command)
{
    // kCmdPrint prints only when the printer dialog is accepted, and kCmdPrintSetup only asks.
    // kCmdPrintDirect finishes the default-printer search and prints without asking. Any other
    // command does nothing.
    switch (command) {
        case kCmdPrint:
            if (!plat::ShowPrinterSetupDialog(frame.Window(), PrintDocumentName(frame.View()))) return;
            PrintPicture(frame);
            break;
        case kCmdPrintSetup:
            plat::ShowPrinterSetupDialog(frame.Window(), PrintDocumentName(frame.View()));
            break;
        case kCmdPrintDirect:
            plat::FinishDefaultPrinterSearch();
            PrintPicture(frame);
            break;
        case kCmdPrintPreview:
            ShowPreview(frame);
            break;
        default:
            break;
    }
}

}  // namespace tessaro
