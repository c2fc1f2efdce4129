// Tooltips that a dialog puts away. GTK leaves a tooltip up while a modal
// window (a dialog, a chooser, a message box) takes the pointer's events from
// the window below, so a button's tooltip would stay over the dialog its click
// opened. The widgets here give no tooltip while a modal window is shown, and
// each modal window that appears has the tooltip on show asked again.
#pragma once

typedef struct _GtkWidget GtkWidget;

namespace plat {

// True while a modal window is shown.
bool ModalWindowShown();
// From the first call on, every modal window that appears has the tooltip on
// show asked again (and a widget here then answers with none).
void CloseTooltipsUnderDialogs();
// The widget's own tooltip (its tooltip text) shows only while no modal window
// is shown.
void HideTooltipUnderDialogs(GtkWidget* widget);

}  // namespace plat
