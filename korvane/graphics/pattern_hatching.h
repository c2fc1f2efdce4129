// Pattern hatching of the drawing layer.
#pragma once

namespace korvane {

// New-plan state: the motif state word 0.
void ResetMotifState();

}  // namespace korvane
