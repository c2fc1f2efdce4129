// Direct drawing (off by default): every fill and stroke is sent to cairo as it
// comes, wherever it lies. It is the reference that the usual drawing, which
// batches fills and strokes and leaves out those that touch no pixel, must
// match pixel for pixel.
#pragma once

namespace plat {

void GdiSetDirectDrawing(bool direct);
bool GdiDirectDrawing();

}  // namespace plat
