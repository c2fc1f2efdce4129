/*
 * Defines the one shared view table and the current-calque record.
 */
#include "korvane/shell/vues.h"

namespace korvane {

VueTable gVueTable;
CurrentCalque gCurrentCalque;

}  // namespace korvane
