#pragma once
// Keys the whole program answers the same way in every window.

namespace velmira {

// Enter (main or keypad) on a focused, enabled push or tool button presses it, in every window
// of the program, as Space does. Installed once on the application; later calls do nothing.
void EnterNaPrzyciskach();

}  // namespace velmira
