// Watching the modal dialogs of a GUI test: how many came up on screen, and a
// rescue that closes those still up seconds later, so that a dialog nobody
// answers fails the test rather than hangs it.
#pragma once

#include <gtk/gtk.h>

#include <functional>

namespace guitest {

// Runs the main context's events, and only those (the program's queue is left
// as it is), until done() holds or five seconds have passed; returns done().
inline bool RunEventsUntil(const std::function<bool()>& done)
{
    const gint64 deadline = g_get_monotonic_time() + 5 * G_USEC_PER_SEC;
    while (!done() && g_get_monotonic_time() < deadline)
        if (!g_main_context_iteration(nullptr, FALSE)) g_usleep(1000);
    return done();
}

// Counts the modal windows shown while it lives.
class ShownDialogs {
   public:
    ShownDialogs()
    {
        hook_ = g_signal_add_emission_hook(MapSignal(), 0, &ShownDialogs::OnMap, this, nullptr);
    }
    ~ShownDialogs() { g_signal_remove_emission_hook(MapSignal(), hook_); }
    ShownDialogs(const ShownDialogs&) = delete;
    ShownDialogs& operator=(const ShownDialogs&) = delete;
    int Count() const { return count_; }

   private:
    static guint MapSignal() { return g_signal_lookup("map", GTK_TYPE_WIDGET); }
    static gboolean OnMap(GSignalInvocationHint*, guint, const GValue* values, gpointer data)
    {
        auto* object = static_cast<GObject*>(g_value_get_object(&values[0]));
        if (GTK_IS_WINDOW(object) && gtk_window_get_modal(GTK_WINDOW(object)))
            ++static_cast<ShownDialogs*>(data)->count_;
        return TRUE;
    }
    gulong hook_ = 0;
    int count_ = 0;
};

// Eight seconds after it is made, closes every modal window still up as its
// close box does.
class DialogRescue {
   public:
    DialogRescue() { source_ = g_timeout_add(8000, &DialogRescue::Close, this); }
    ~DialogRescue()
    {
        if (source_) g_source_remove(source_);
    }
    DialogRescue(const DialogRescue&) = delete;
    DialogRescue& operator=(const DialogRescue&) = delete;
    bool Used() const { return used_; }

   private:
    static gboolean Close(gpointer data)
    {
        auto* self = static_cast<DialogRescue*>(data);
        self->source_ = 0;
        self->used_ = true;
        GList* windows = gtk_window_list_toplevels();
        for (GList* item = windows; item; item = item->next)
            if (gtk_widget_get_visible(GTK_WIDGET(item->data)) &&
                gtk_window_get_modal(GTK_WINDOW(item->data)))
                gtk_window_close(GTK_WINDOW(item->data));
        g_list_free(windows);
        return G_SOURCE_REMOVE;
    }
    guint source_ = 0;
    bool used_ = false;
};

}  // namespace guitest
