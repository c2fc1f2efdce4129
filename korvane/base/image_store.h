// The raster pictures placed in the plan on show: the picture record of the plan
// model (ImageRecord), the picture area that holds the picture count and the
// current record, and the growable store of the plan's pictures (ImageStore),
// through which the plan code exchanges pictures one at a time by number.
#pragma once

#include <cstdint>
#include <type_traits>

namespace korvane {

inline constexpr int32_t kImageNameChars = 100;

// 128 bytes, the plan model's layout.
struct ImageRecord {
    int32_t frameFlag;               // a frame is drawn around the picture when not 0
    int32_t calque;                  // drawn when equal to the number on show, or always when that is 0
    int32_t state;                   // drawn only when above 0
    float x1, y1;                    // one corner of the box, plan units
    float x2, y2;                    // the opposite corner
    char fileName[kImageNameChars];  // blank padded
};
static_assert(sizeof(ImageRecord) == 128);
static_assert(std::is_trivially_copyable_v<ImageRecord>);

// The picture area of the plan model: the picture count, then the current record.
struct ImageArea {
    int32_t count;
    ImageRecord current;
};

extern ImageArea gImageArea;

// Copies picture n (numbered from 1) into the current record. A number that was
// never stored loads an empty record (state 0). Answers 1.
int32_t GetImage(int32_t n);
// Stores the current record as picture n, growing the store (new entries zero
// filled). Numbers below 0 store nothing. Answers 1.
int32_t PutImage(int32_t n);
// Picture count 0, the store emptied and freed, every cached picture destroyed,
// and the current record cleared.
void ClearImages();
// The current record as an empty picture (every field 0), as a picture never
// stored loads.
void ClearCurrentImage();

// Number of entries in the store (the highest stored number + 1; 0 when empty).
int32_t ImageStoreSize();

}  // namespace korvane
