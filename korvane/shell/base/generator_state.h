// State words of the accessory generators that the shell resets and the
// generators read: the display word and the two reals of the package move.
#pragma once

#include <cstdint>

namespace korvane {

struct GeneratorState {
    int32_t displayWord = 0;  // 1 after a new plan and after the single-view filter
    float colisMoveX = 0.0f;  // the two reals of the package move
    float colisMoveY = 0.0f;
    int32_t settingsWord = 0;  // the generators' settings word that a plan file carries
    int32_t familyWord1 = 0;   // the two family words of the dressing files' settings,
    int32_t familyWord2 = 0;   // read by the formwork piece counts
};

extern GeneratorState gGeneratorState;

}  // namespace korvane
