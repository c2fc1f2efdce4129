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

// The generator settings of a dressing proposal, as the file gives them: the 31
// words and two lists of five of its settings group (word k is words[k]), and,
// in the older layout, nine further words and the package-number switch after
// them. The readers also send the words that have a home of their own there
// (the panel system, the family and offset words, the composition count, the
// panel widths); the accessory generators read the rest from here.
struct DressingSettings {
    int32_t words[32];
    int32_t list1[6];
    int32_t list2[6];
    int32_t further[10];
};
extern DressingSettings gDressingSettings;

}  // namespace korvane
