/*
 * Defines the single, zero-initialised instances of the view table and the shown-calque block that
 * vues.h declares.
 */
#include "korvane/base/vues.h"

namespace korvane {

VueTable gVueTable;
CurrentCalque gCurrentCalque;

}  // namespace korvane
