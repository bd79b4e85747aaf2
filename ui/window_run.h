#pragma once

class TForm1;

namespace kestran {

// Shows the window and runs the application's event loop until it ends.
// Meanwhile an end signal (interrupt, terminate, hang-up; Ctrl+C on a
// console) is a close of the window like any other: with no save running
// it closes the window, during a save the window closes once the save has
// written, read back and reported the set. Then the program ends by that
// signal, with its usual status. The end of the desktop session during a
// save is held off the way Qt lets a program do so, and closes the window
// once the save ends. Returns the event loop's status otherwise.
int runWindow(TForm1 &window);

}  // namespace kestran
