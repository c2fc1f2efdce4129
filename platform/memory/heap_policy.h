// How the C heap hands freed memory back to the system. A software OpenGL
// renderer allocates a frame's working memory (tens of megabytes for a large
// model: the transformed vertices, the binned triangles) and frees it when the
// frame is drawn; with the heap's default policy the freed top of the heap goes
// back to the system after each frame and is faulted in again, page by page, at
// the next one, which can cost more than the drawing itself.
#pragma once

#include <cstddef>

namespace plat {

// Keeps up to bytes of freed memory at the top of the heap for the next
// allocations instead of handing it back to the system. Blocks above the
// heap's mapping size are still mapped and unmapped one by one. Call once,
// before the program starts drawing.
void KeepFreedHeapTop(size_t bytes);

// Lets the threads share at most count heaps. The C heap gives a thread that
// allocates a heap of its own, each reserving 64 MB of address space: the
// renderer's and the toolkit's twenty-odd threads reserve over a gigabyte that
// they never use, and under a limit on the address space the program's own
// threads then cannot be made. Call first, before any thread is started.
void LimitThreadHeaps(int count);

}  // namespace plat
