// The DXF export file (version AC1009): its line forms, the fixed HEADER,
// TABLES and BLOCKS sections and the entity records that the drawing layer
// writes in the DXF output mode.
//
// The file is built in memory and written whole when the export ends, so a
// failed export never leaves a half-written drawing under its name. Every value
// is a line after its group code line; group codes are three characters
// right-justified, reals ten characters with two decimals, colours six
// characters, through the program's fixed-width number writer (no locale).
// Lines end with CR LF, as CAD programs on every system read them. Texts keep
// their code-page bytes; control characters in them become blanks.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "korvane/graphics/dxf_output.h"

namespace korvane {

// The file implements the drawing layer's DXF output: its LINE and TEXT entities.
class DxfExportFile : public DxfOutput {
   public:
    DxfExportFile();

    // Line forms.
    void GroupCode(int32_t code);
    void Literal(std::string_view text);  // the characters as they are
    void Real(float value);               // 10 characters, 2 decimals
    void Colour(int32_t value);           // 6 characters
    void Pair(int32_t code, std::string_view literal);
    void PairReal(int32_t code, float value);
    void PairColour(int32_t code, int32_t value);

    // Entities on a layer (trailing blanks are not part of the name; an empty
    // name is layer "0"). Angles are in degrees, counter-clockwise.
    void WriteLine(std::string_view layer, int32_t colour, float x1, float y1, float x2, float y2) override;
    // A LINE drawn with the line type "TIRET" or "AXE"; no colour group.
    void WriteLineType(std::string_view lineType, std::string_view layer, float x1, float y1, float x2,
                       float y2);
    // style "STANDARD", "ROMANT" or "ITALICT"; the text is cp1252 (or cp1251) bytes.
    void WriteText(std::string_view layer, std::string_view style, float x, float y, float height,
                   int32_t rotationDegrees, std::string_view text) override;
    // lineType empty for a solid circle or arc, else "TIRET" or "AXE".
    void WriteCircle(std::string_view lineType, std::string_view layer, float cx, float cy, float radius);
    void WriteArc(std::string_view lineType, std::string_view layer, float cx, float cy, float radius,
                  float startDegrees, float endDegrees);

    // Marks the place of the LAYER table's end and its entry count: layers used by
    // entities but missing from the table are defined there when the file is
    // finished, so that every entity's layer exists.
    void MarkLayerTable(size_t countLine, size_t end);
    // The finished text of the file.
    std::string Finish() const;
    // Text written so far (the layer table not yet completed).
    const std::string& Contents() const { return contents_; }
    size_t Size() const { return contents_.size(); }

   private:
    void Layer(std::string_view layer);

    std::string contents_;
    std::vector<std::string> usedLayers_;
    size_t layerCountLine_ = std::string::npos;  // offset of the LAYER table's count value line
    size_t layerTableEnd_ = std::string::npos;   // offset of its "  0" "ENDTAB"
};

// The layers of the LAYER table, in order.
struct DxfLayerEntry {
    const char* name;
    const char* colourLine;  // the colour line exactly as written
    const char* lineType;
};
inline constexpr int32_t kDxfLayerCount = 14;
extern const DxfLayerEntry kDxfLayers[kDxfLayerCount];

// The fixed sections, in this order. They take the sheet size from PlanFlags and
// the scale factor f from PlanSettings; the line-type lengths are written as
// L / (10 f), that is L times the scale in plan units.
void WriteDxfHeader(DxfExportFile& file);
void WriteDxfTables(DxfExportFile& file);
void WriteDxfVport(DxfExportFile& file);
void WriteDxfBlocks(DxfExportFile& file);

// The export in progress: while it lasts the drawing layer is in its DXF output
// mode and writes its entities into the file; EndDxfOutput puts the screen
// output back, whatever happened.
void BeginDxfOutput(DxfExportFile& file);
void EndDxfOutput();
DxfExportFile* CurrentDxfExportFile();

}  // namespace korvane
