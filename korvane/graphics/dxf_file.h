// The DXF export file (version AC1009): its line forms, the fixed HEADER,
// TABLES and BLOCKS sections and the entity records that the drawing layer
// writes in the DXF output mode.
//
// The export streams the file into a temporary file beside it, a buffer of
// about a megabyte at a time, so its memory stays the same whatever the plan's
// size; the temporary file replaces the file only when the export ends well, so
// a failed export never leaves a half-written drawing under its name. The
// header's extents are written in fields of a fixed width, so that the extents
// widened once every entity is known are written over them in place when the
// export ends. Without a file the text is kept in memory (Finish). Every value
// is a line after its group code line; group codes are three characters
// right-justified, reals ten characters with two decimals, colours six
// characters, through the program's fixed-width number writer (no locale).
// Lines end with CR LF, as CAD programs on every system read them. Texts keep
// their code-page bytes; control characters in them become blanks.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "korvane/graphics/dxf_output.h"

namespace plat {
class ReplacingFile;
}

namespace korvane {

// The file implements the drawing layer's DXF output: its LINE and TEXT entities.
class DxfExportFile : public DxfOutput {
   public:
    DxfExportFile();
    ~DxfExportFile() override;
    DxfExportFile(DxfExportFile&&) noexcept;
    DxfExportFile& operator=(DxfExportFile&&) noexcept;

    // Streams the file to path from here on (call before anything is written).
    // False when its temporary file cannot be made; Error() tells why.
    bool StreamTo(std::string_view path);
    // Writes what is left and puts the file in place. False on any failure of
    // the stream, with the system's error number in Error().
    bool Commit();
    int Error() const { return error_; }

    // Line forms.
    void GroupCode(int32_t code);
    void Literal(std::string_view text);  // the characters as they are
    void Real(float value);               // 10 characters, 2 decimals
    void Colour(int32_t value);           // 6 characters
    void Pair(int32_t code, std::string_view literal);
    void PairReal(int32_t code, float value);
    // Pairs of reals in one piece.
    void PairReals(std::initializer_list<std::pair<int32_t, float>> pairs);
    void PairColour(int32_t code, int32_t value);

    // Entities on a layer (trailing blanks are not part of the name; an empty
    // name is layer "0"). Angles are in degrees, counter-clockwise.
    void WriteLine(std::string_view layer, int32_t colour, float x1, float y1, float x2, float y2) override;
    // A LINE drawn with the line type "TIRET" or "AXE"; no colour group.
    void WriteLineType(std::string_view lineType, std::string_view layer, float x1, float y1, float x2,
                       float y2);
    // style "STANDARD", "ROMANT" or "ITALICT"; the text is cp1252 (or cp1251)
    // bytes, written without its trailing blanks (the padding of the plan's
    // fixed-width fields); a text of blanks only is not written.
    void WriteText(std::string_view layer, std::string_view style, float x, float y, float height,
                   int32_t rotationDegrees, std::string_view text) override;
    // lineType empty for a solid circle or arc, else "TIRET" or "AXE".
    void WriteCircle(std::string_view lineType, std::string_view layer, float cx, float cy, float radius);
    void WriteArc(std::string_view lineType, std::string_view layer, float cx, float cy, float radius,
                  float startDegrees, float endDegrees);

    // Writes the header's $EXTMIN and $EXTMAX as the box from (xMin, yMin) to
    // (xMax, yMax), each number with two decimals and a 0 before the point
    // below 1, right-adjusted in ten characters. The file widens them when it is
    // finished to cover every entity written, so that a CAD program's zoom to
    // extents shows all of it.
    void WriteExtents(float xMin, float yMin, float xMax, float yMax);
    // Marks the place of the LAYER table's end and its entry count: layers used by
    // entities but missing from the table are defined there when the file is
    // finished, so that every entity's layer exists.
    void MarkLayerTable(size_t countLine, size_t end);
    // The finished text of a file kept in memory.
    std::string Finish() const;
    // Text written so far and not yet streamed (the layer table not yet completed).
    const std::string& Contents() const { return contents_; }
    // Bytes written so far, streamed or not.
    size_t Size() const { return streamed_ + contents_.size(); }

   private:
    // A box that grows to cover the points added (points that are not finite are left out).
    struct Box {
        float xMin = 0, yMin = 0, xMax = 0, yMax = 0;
        bool Covers(const Box& other) const
        {
            return other.xMin >= xMin && other.yMin >= yMin && other.xMax <= xMax && other.yMax <= yMax;
        }
        void Add(float x, float y);
        // Adds both ends of a segment.
        void AddSegment(float x1, float y1, float x2, float y2);
    };
    // The extents' group codes and values in the header's form.
    static std::string ExtentsText(const Box& box);
    // Whether the entities reach past the extents written in the header.
    bool ExtentsGrew() const;
    // Whether entities use layers that the LAYER table does not hold.
    bool LayersMissing() const;
    // Whether the head written so far must change: layers to add or extents to widen.
    bool HeadChanges() const;
    // Widens the extents by a text's box.
    void AddTextExtents(float x, float y, float height, int32_t rotationDegrees, size_t count);

    // The lines of one real written lately: the ends of a polyline's segments
    // come twice (one LINE ends where the next begins) and a drawing's
    // coordinates repeat, so most reals of a large file are written from here.
    struct RealLine {
        uint32_t bits = 0;  // the float's
        bool known = false;
        char text[12];  // ten characters and the line end
    };
    static constexpr size_t kRealLines = 64;

    // The written name of an entity's layer, noted among the used layers.
    const std::string& WrittenLayerName(std::string_view layer);
    void Layer(std::string_view layer);
    // The group code line and the real's line at out; answers their length.
    size_t PutPair(char* out, int32_t code, float value);
    // Streams the buffer once it holds a megabyte.
    void Drain(bool always = false);
    // The file's text up to the end of the LAYER table's entries, the table
    // completed with the layers used but missing from it and the extents
    // widened to cover every entity.
    std::string CompletedHead(std::string_view head) const;

    std::string contents_;
    std::unique_ptr<plat::ReplacingFile> stream_;
    std::string head_;     // a streamed file's text up to the LAYER table's end
    size_t streamed_ = 0;  // bytes already streamed
    int error_ = 0;
    std::vector<std::string> usedLayers_;
    std::string lastLayer_, lastLayerName_;      // the layer of the last entity, as given and as written
    size_t layerCountLine_ = std::string::npos;  // offset in the file of the LAYER table's count value line
    size_t layerTableEnd_ = std::string::npos;   // offset in the file of its "  0" "ENDTAB"
    size_t extentsBegin_ = std::string::npos;    // offsets in the file of the extents' text
    size_t extentsEnd_ = std::string::npos;
    Box writtenExtents_, extents_;  // as the header gives them; as the entities need them
    RealLine realLines_[kRealLines];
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
