// Controls of template dialogs by control id: the texts of edits and static
// texts, and list boxes. A list box is a GtkTreeView with single or browse
// selection over a GtkListStore whose first column holds the texts; in fixed
// height mode it lays out only the rows on show, so long lists fill fast.
// Setting a control from code never notifies the dialog procedure (see
// platform/app/dialog.h).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

struct Window;

// Edits (GtkEntry), static texts (GtkLabel) and buttons: UTF-8 texts.
void SetItemText(Window* dialog, int32_t id, std::string_view utf8);
std::string GetItemText(Window* dialog, int32_t id);
// The most characters an edit takes (0: no limit).
void LimitItemText(Window* dialog, int32_t id, int32_t characters);
// Gives an edit the keyboard focus with its text selected.
void FocusItem(Window* dialog, int32_t id);

// List boxes. Indexes count from 0; -1 means none.
void ListBoxReset(Window* dialog, int32_t id);
int32_t ListBoxAddString(Window* dialog, int32_t id, std::string_view utf8);  // the new index
// Appends many texts at once, as fast as a long list needs; the list is left
// without selection.
void ListBoxAddStrings(Window* dialog, int32_t id, const std::vector<std::string>& utf8);
void ListBoxDeleteString(Window* dialog, int32_t id, int32_t index);
int32_t ListBoxCount(Window* dialog, int32_t id);
std::string ListBoxText(Window* dialog, int32_t id, int32_t index);
void ListBoxSetSelection(Window* dialog, int32_t id, int32_t index);
int32_t ListBoxSelection(Window* dialog, int32_t id);

}  // namespace plat
