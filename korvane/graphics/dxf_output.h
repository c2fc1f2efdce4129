// Where the drawing layer's DXF output goes in the DXF output mode: the entity
// writer of the DXF export file implements this interface and is put in place
// by the export driver for the duration of an export. Without one, DXF output
// is dropped.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace korvane {

class DxfOutput {
   public:
    virtual ~DxfOutput() = default;
    // A LINE on the layer (trailing blanks removed), with its ACI colour (0: no colour group).
    virtual void WriteLine(std::string_view layer, int32_t colour, float x1, float y1, float x2,
                           float y2) = 0;
    // A LINE drawn with the line type "TIRET" or "AXE", without a colour group.
    virtual void WriteLineType(std::string_view lineType, std::string_view layer, float x1, float y1,
                               float x2, float y2) = 0;
    // A CIRCLE or an ARC (angles in degrees, counter-clockwise); lineType empty
    // for a solid one, else "TIRET" or "AXE". No colour group.
    virtual void WriteCircle(std::string_view lineType, std::string_view layer, float cx, float cy,
                             float radius) = 0;
    virtual void WriteArc(std::string_view lineType, std::string_view layer, float cx, float cy, float radius,
                          float startDegrees, float endDegrees) = 0;
    // A TEXT: style "STANDARD", "ROMANT" or "ITALICT", rotation in whole degrees.
    virtual void WriteText(std::string_view layer, std::string_view style, float x, float y, float height,
                           int32_t rotationDegrees, std::string_view text) = 0;
};

// The current DXF output (null when none).
DxfOutput* CurrentDxfOutput();
// Puts an output in place (null removes it); answers the previous one.
DxfOutput* SetDxfOutput(DxfOutput* output);

// The current DXF layer name without its trailing blanks.
std::string_view DxfLayerName();

// A file or folder name in the programs' form (plat::TextFromFileName) as the
// text of a TEXT entity: cp1252, as the file's texts are, where cp1252 has the
// letter, and "\U+XXXX", the DXF notation of a Unicode letter, where it lacks
// it ("\U+0141\xF3d\U+017A" for "Łódź"). A letter beyond U+FFFF and what
// shows as no letter (an undefined byte, a control byte) become '?'; a backslash
// that would start such a notation is itself written "\U+005C".
std::string DxfTextOfName(std::string_view name);

}  // namespace korvane
