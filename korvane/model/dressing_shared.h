// What the two layouts of the dressing reader share: the error boxes, the seam
// to a new drawing, the homes of the generator settings, the studies list, and
// the end of a reading (references checked, package texts).
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace korvane {

// The one error box of a failed reading, with the French text in every
// interface language: the text, the file being read (when a file is, see
// ReadHabillage) and the cause when one is given, never cut.
void ShowDressingError(std::string_view text, std::string_view cause = {});
void DressingNewDrawing();
// A reading that could not get as far as the proposal's views (a file that
// cannot be opened, is empty or is cut short in its head) leaves nothing to
// show: the proposal number goes back to 0, which tells the callers that
// nothing was read, so that none reads it again (and tells it again) to show
// a view.
void DressingNothingRead();
// words[1..31], list1[1..5], list2[1..5] of the generator settings into
// gDressingSettings and their homes. False when a count among them (the
// compositions, the panel widths) is beyond its table.
bool StoreDressingSettings(const int32_t* words, const int32_t* list1, const int32_t* list2);
// The study found in the studies list gives the client and site names.
void LookupDressingStudy();
// The five extra words of dimension d as the "INFOCOTE" sections give them.
void StoreCoteExtraWords(int32_t d, const int32_t* words);
// Ends a reading: package blocks and nested blocks that name no block read are
// dropped, as are nested blocks that would close a cycle; after a complete
// read, numbers (when not empty: one per package, from 1) become the package
// texts.
void FinishDressing(bool complete, const std::vector<int32_t>& numbers);
// Elements coded "1/2V" that belong to no block of a package become "COUP".
void MarkLooseHalfWalls();

}  // namespace korvane
