#pragma once

namespace kestran {

// What screen readers learn about the window's own kinds of control: the
// profile spinner is a spin box that steps on "increase" and "decrease", a
// picture that is a link says so and follows it on "press", and the editor's
// window is a window, named by its title. Qt's own controls need nothing
// here: a label that is a box's buddy names that box.
// Runs before the window's controls are made: an accessibility object that
// Qt built before it is Qt's plain one for good. Safe to call more than once.
void installAccessibleControls();

}  // namespace kestran
