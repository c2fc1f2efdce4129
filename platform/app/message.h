// Messages of our window layer: identifiers, the packing of their parameters,
// key codes and key-state flags.
//
// GTK signals become these messages; each is delivered to the window procedure
// of its window (see window.h). Parameters by message:
//   kMsgCreate      lParam = creation parameter (WindowCreate::param)
//   kMsgSize        lParam = PackSize(client width, client height)
//   kMsgPaint       nothing: draw into WindowBackBuffer(window)
//   kMsgClose       nothing: DefWindowProc destroys the window
//   kMsgDestroy     nothing: the window still exists while it is handled
//   mouse buttons   wParam = key state (kMod* flags, the button's own flag set
//   and moves       on down, cleared on up), lParam = PackPoint(x, y) in client
//                   pixels (negative or beyond the client area under capture)
//   kMsgMouseWheel  wParam = PackWheel(delta, key state), delta kWheelDelta per
//                   notch, positive away from the user; lParam = client point
//   kMsgKeyDown/Up  wParam = Key code, lParam = key state (kModShift, kModControl)
//   kMsgChar        wParam = Unicode code point (control characters for Ctrl+letter,
//                   Esc 27, Enter 13, Backspace 8, Tab 9), lParam = key state
//   kMsgTimer       wParam = timer id
//   kMsgCommand     wParam = command or control id, lParam = notification code
//   kMsgInitDialog  sent to a dialog procedure before its dialog is shown
// Identifiers from kMsgUser up are free for the programs.
#pragma once

#include <cstdint>

namespace plat {

using MessageId = uint32_t;

enum : MessageId {
    kMsgNull = 0,
    kMsgCreate,
    kMsgDestroy,
    kMsgSize,
    kMsgPaint,
    kMsgClose,
    kMsgKeyDown,
    kMsgKeyUp,
    kMsgChar,
    kMsgMouseMove,
    kMsgLButtonDown,
    kMsgLButtonUp,
    kMsgLButtonDblClk,
    kMsgMButtonDown,
    kMsgMButtonUp,
    kMsgMButtonDblClk,
    kMsgRButtonDown,
    kMsgRButtonUp,
    kMsgRButtonDblClk,
    kMsgMouseWheel,
    kMsgTimer,
    kMsgCommand,
    kMsgInitDialog,
    kMsgUser = 0x400,
};

// Key state flags of mouse and key messages.
enum : uint32_t {
    kModLeftButton = 0x01,
    kModRightButton = 0x02,
    kModShift = 0x04,
    kModControl = 0x08,
    kModMiddleButton = 0x10,
};

inline constexpr int kWheelDelta = 120;

// Key codes of kMsgKeyDown and kMsgKeyUp. Letters are their upper-case ASCII
// codes ('A'..'Z'), digits of the main keyboard their ASCII codes ('0'..'9').
enum Key : uint32_t {
    kKeyNone = 0,
    kKeyBackspace = 0x08,
    kKeyTab = 0x09,
    kKeyReturn = 0x0D,
    kKeyShift = 0x10,
    kKeyControl = 0x11,
    kKeyAlt = 0x12,
    kKeyPause = 0x13,
    kKeyEscape = 0x1B,
    kKeySpace = 0x20,
    kKeyPageUp = 0x21,
    kKeyPageDown = 0x22,
    kKeyEnd = 0x23,
    kKeyHome = 0x24,
    kKeyLeft = 0x25,
    kKeyUp = 0x26,
    kKeyRight = 0x27,
    kKeyDown = 0x28,
    kKeyInsert = 0x2D,
    kKeyDelete = 0x2E,
    kKeyNumpad0 = 0x60,  // kKeyNumpad0 + n for n = 0..9
    kKeyMultiply = 0x6A,
    kKeyAdd = 0x6B,
    kKeySubtract = 0x6D,
    kKeyDecimal = 0x6E,
    kKeyDivide = 0x6F,
    kKeyF1 = 0x70,  // kKeyF1 + n - 1 for Fn, n = 1..12
    kKeyF12 = 0x7B,
};

// Two signed 32-bit values in one lParam.
inline constexpr intptr_t PackPoint(int32_t x, int32_t y)
{
    return static_cast<intptr_t>(static_cast<uint64_t>(static_cast<uint32_t>(x)) |
                                 (static_cast<uint64_t>(static_cast<uint32_t>(y)) << 32));
}
inline constexpr int32_t PointX(intptr_t lParam)
{
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(lParam)));
}
inline constexpr int32_t PointY(intptr_t lParam)
{
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(lParam) >> 32));
}
inline constexpr intptr_t PackSize(int32_t width, int32_t height)
{
    return PackPoint(width, height);
}

inline constexpr uintptr_t PackWheel(int32_t delta, uint32_t keyState)
{
    return (static_cast<uint64_t>(static_cast<uint32_t>(delta)) << 32) | keyState;
}
inline constexpr int32_t WheelDelta(uintptr_t wParam)
{
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(wParam) >> 32));
}
inline constexpr uint32_t WheelKeyState(uintptr_t wParam)
{
    return static_cast<uint32_t>(wParam);
}

}  // namespace plat
