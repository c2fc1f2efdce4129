// Fonts set up on a thread of their own: fontconfig first, then Pango's font
// map, warmed by a text box drawn off screen.
#include "platform/gdi/font_set_up.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "platform/app/threads.h"
#include "platform/gdi/text_box.h"

namespace plat {

namespace {

struct FontSetUp {
    std::mutex mutex;
    std::condition_variable changed;
    bool started = false;
    bool fontconfigReady = false;
    bool done = false;
    std::atomic<bool> settled{false};  // finished and joined, or never started
    std::thread::id starter;
    std::thread worker;
    PangoFontMap* fontMap = nullptr;  // the prepared map, until the starter takes it

    ~FontSetUp()
    {
        // A program that ends before its first text still waits for the thread.
        if (worker.joinable()) worker.join();
    }
};

FontSetUp& State()
{
    static FontSetUp state;
    return state;
}

// A text box in that face drawn off screen: Pango's font map, the face's font
// set, its font file and shaper are ready afterwards.
void WarmTextBox(const std::string& face)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 64, 32);
    cairo_t* cr = cairo_create(surface);
    TextBox box;
    box.right = 64.0;
    box.bottom = 32.0;
    box.style = kTextBoxNoBackground | kTextBoxCentred;
    box.height = 15;
    box.face = face;
    box.text = "A\u00E90";
    PaintTextBox(cr, box);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

void SetUpFonts(FontSetUp& s, const std::string& textBoxFace)
{
    FcInit();
    {
        std::lock_guard lock(s.mutex);
        s.fontconfigReady = true;
    }
    s.changed.notify_all();

    // This thread's default map is the new one while it warms it; the thread's
    // end drops that default, and the starter takes the map.
    PangoFontMap* map = pango_cairo_font_map_new();
    pango_cairo_font_map_set_default(PANGO_CAIRO_FONT_MAP(map));
    WarmTextBox(textBoxFace);
    {
        std::lock_guard lock(s.mutex);
        s.fontMap = map;
        s.done = true;
    }
    s.changed.notify_all();
}

void EndWithoutMap(FontSetUp& s) noexcept
{
    {
        std::lock_guard lock(s.mutex);
        s.fontconfigReady = true;
        s.done = true;
    }
    s.changed.notify_all();
}

}  // namespace

void StartFontSetUp(const char* textBoxFace)
{
    FontSetUp& s = State();
    std::lock_guard lock(s.mutex);
    if (s.started || s.settled.load()) return;
    // Without a thread (the system refused one) nothing is set up ahead: the
    // first texts set up what they need, as when no set-up was started. A set-up
    // that fails on its thread (memory run out) is over, without a map: the
    // waiters go on, and the texts set up what they need.
    s.started = StartThread(
        s.worker, "font set-up", [&s, face = std::string(textBoxFace)] { SetUpFonts(s, face); },
        [&s](std::exception_ptr) { EndWithoutMap(s); });
    s.starter = std::this_thread::get_id();
}

void AwaitFontConfig()
{
    FontSetUp& s = State();
    if (s.settled.load(std::memory_order_acquire)) return;
    std::unique_lock lock(s.mutex);
    if (!s.started || std::this_thread::get_id() == s.worker.get_id()) return;
    s.changed.wait(lock, [&] { return s.fontconfigReady; });
}

void FinishFontSetUp()
{
    FontSetUp& s = State();
    if (s.settled.load(std::memory_order_acquire)) return;
    std::unique_lock lock(s.mutex);
    if (s.settled.load()) return;
    if (!s.started) {
        // Nothing to wait for from now on: a later start does nothing either.
        s.settled.store(true, std::memory_order_release);
        return;
    }
    if (std::this_thread::get_id() == s.worker.get_id()) return;  // the set-up's own texts
    s.changed.wait(lock, [&] { return s.done; });
    s.worker.join();
    if (s.fontMap != nullptr) {
        if (std::this_thread::get_id() == s.starter)
            pango_cairo_font_map_set_default(PANGO_CAIRO_FONT_MAP(s.fontMap));
        g_object_unref(s.fontMap);
        s.fontMap = nullptr;
    }
    s.settled.store(true, std::memory_order_release);
}

}  // namespace plat
