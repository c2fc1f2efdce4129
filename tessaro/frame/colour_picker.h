// `CColourPicker`: a button that shows a colour and, when clicked, drops down a
// pop-up grid of 40 named colours (8 columns, 5 rows), an optional default box
// above it and an "Autres..." box below it that opens the system's colour
// chooser. Arrow keys move through the cells with wrap-around, Enter and Space
// choose, Escape cancels; each cell has its colour's name as tool tip.
//
// Colours are COLORREF values (0x00BBGGRR); kPickerDefaultColour is the
// default colour. The pop-up's rules (cells, keys, the chosen cell) are in
// ColourPickerGrid, tested without a window.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/app/resources.h"

typedef struct _GtkWidget GtkWidget;

namespace tessaro {

inline constexpr uint32_t kPickerDefaultColour = 0xFF000000;
inline constexpr int32_t kPickerColourCount = 40;
inline constexpr int32_t kCellNone = -1;
inline constexpr int32_t kCellCustom = -2;
inline constexpr int32_t kCellDefault = -3;

// The picker's notifications to its parent.
enum PickerMessage : int32_t {
    kPickerSelChange = 2025,
    kPickerDropDown = 2026,
    kPickerCloseUp = 2027,
    kPickerSelEndOk = 2028,
    kPickerSelEndCancel = 2029,
};

struct PickerColour {
    uint8_t red, green, blue;
    const char* name;
};
extern const PickerColour kPickerColours[kPickerColourCount];

inline constexpr uint32_t ColourRef(uint8_t r, uint8_t g, uint8_t b)
{
    return static_cast<uint32_t>(r) | (static_cast<uint32_t>(g) << 8) | (static_cast<uint32_t>(b) << 16);
}
uint32_t PickerColourRef(int32_t index);

enum class PickerKey { Up, Down, Left, Right };

struct ColourPickerGrid {
    bool hasDefault = false;
    bool hasCustom = true;
    static constexpr int32_t kColumns = 8;
    static constexpr int32_t kRows = 5;

    // The cell an arrow key moves to from cell (none moves to cell 0).
    int32_t Move(int32_t cell, PickerKey key) const;
    // The cell drawn as chosen for an initial colour.
    int32_t InitialCell(uint32_t colour) const;
    // The colour a cell stands for (the default colour for the default box, the
    // initial colour for the custom box and none).
    uint32_t CellColour(int32_t cell, uint32_t initial) const;
};

class CColourPicker {
   public:
    // The custom box's text and the system colour dialog's title speak the language.
    explicit CColourPicker(uint16_t language = plat::kLanguageFrench);
    ~CColourPicker();
    CColourPicker(const CColourPicker&) = delete;
    CColourPicker& operator=(const CColourPicker&) = delete;

    GtkWidget* Widget() const { return button_; }
    uint32_t GetColour() const { return colour_; }
    void SetColour(uint32_t colour);
    std::string defaultText;
    std::string customText;  // "Autres..." ("Other..." in English)
    bool trackSelection = false;

    // The parent's notifications (message, colour).
    std::function<void(int32_t message, uint32_t colour)> notify;
    // The system colour dialog (tests replace it): the chosen colour, none on cancel.
    std::function<std::optional<uint32_t>(uint32_t initial)> chooseOther;

    // The pop-up while it is open (tests drive it), and its current and chosen cells.
    GtkWidget* Popup() const { return popup_; }
    int32_t CurrentCell() const { return current_; }
    int32_t ChosenCell() const { return chosen_; }
    // Opens the pop-up below the button; handles a key of the pop-up.
    void DropDown();
    void OnPopupKey(unsigned keyval);
    // Ends the selection with the current cell (ok) or cancels it.
    void EndSelection(bool ok);

   private:
    void ClosePopup();
    void MoveTo(int32_t cell);

    GtkWidget* button_ = nullptr;
    GtkWidget* popup_ = nullptr;
    GtkWidget* area_ = nullptr;
    uint32_t colour_ = kPickerDefaultColour;
    uint32_t initial_ = 0;
    int32_t current_ = kCellNone;
    int32_t chosen_ = kCellNone;
    ColourPickerGrid grid_;

    friend struct PickerPainter;
};

// The system's colour chooser (no alpha) on an initial colour, titled in the
// language; none on cancel.
std::optional<uint32_t> ChooseSystemColour(GtkWidget* parent, uint32_t initial, uint16_t language);

}  // namespace tessaro
