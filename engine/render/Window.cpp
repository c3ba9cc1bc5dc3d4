/*
 * Holds the process's current window control, which falls back to an inert default on null.
 */
#include "engine/render/Window.h"

namespace eng {

namespace {
WindowControl g_inert;
WindowControl* g_current = &g_inert;
}  // namespace

WindowControl& window() { return *g_current; }
void set_window(WindowControl* w) { g_current = w ? w : &g_inert; }

}  // namespace eng
