// The commands of a window, each declared once: its id, the name of its
// action, its French and English menu texts, its accelerator, its tool-bar
// button, what it does and when it is enabled or checked. The menus, the tool
// bar, the accelerators, the window's OnCommand and the update of the check
// marks all read the window's table (the view's and the frame's).
#pragma once

#include <cstdint>
#include <span>

#include "platform/app/resources.h"
#include "tessaro/app/interface_language.h"

typedef struct _GSimpleAction GSimpleAction;
typedef struct _GSimpleActionGroup GSimpleActionGroup;

namespace tessaro {

// Whether a command can run now and the check mark it shows.
struct CommandState {
    bool enabled = true;
    bool checkable = false;
    bool checked = false;
};

// A menu item's text in each language, an underscore before the mnemonic; a
// null English text keeps the item out of the English menu (null French: the
// command has no menu item, only its accelerator or button).
using MenuText = InterfaceText;

// A tool-bar button: its picture in the strip of buttons (-1: none; the bar
// shows its buttons in picture order), its tips, and whether a separator comes
// before it. A button whose command shows a check mark may show another
// picture and tip while it is checked (-1 and null: the same).
struct ToolButton {
    constexpr ToolButton() = default;
    constexpr ToolButton(int32_t picture, MenuText tip, bool groupStart = false, int32_t checkedPicture = -1,
                         MenuText checkedTip = {})
        : picture(picture),
          tip(tip),
          groupStart(groupStart),
          checkedPicture(checkedPicture),
          checkedTip(checkedTip)
    {
    }

    int32_t picture = -1;
    MenuText tip;
    bool groupStart = false;
    int32_t checkedPicture = -1;
    MenuText checkedTip;
};

template <class Target>
struct Command {
    int32_t id;
    const char* action;  // the GAction's name in the window's group
    MenuText menu;
    const char* accelerator;  // GTK's form ("<Control>o"), or null
    ToolButton button;
    void (*run)(Target&);
    CommandState (*state)(const Target&);  // null: always enabled, no check mark
};

// The entry of an id in a table, or null.
template <class Target>
const Command<Target>* FindCommand(std::span<const Command<Target>> table, int32_t id)
{
    for (const Command<Target>& command : table)
        if (command.id == id) return &command;
    return nullptr;
}

template <class Target>
CommandState StateOf(const Command<Target>& command, const Target& target)
{
    return command.state ? command.state(target) : CommandState{};
}

// A new action for a command in its state: a boolean stateful one when the
// command shows a check mark (the caller owns the reference).
GSimpleAction* NewCommandAction(const char* name, const CommandState& state);
// Brings the group's action of the name up to the state: enabled flag and
// check mark.
void ApplyCommandState(GSimpleActionGroup* group, const char* name, const CommandState& state);

}  // namespace tessaro
