#pragma once
// The program's start-up up to its event loop, written once for main, the GUI tests and the
// benchmarks, so that they all start the program as it starts.

// Connects to the windowing system (Application->Initialize), sets the core's default number
// format to the decimal and thousands separators of the system locale, and creates the main
// window Form1, still hidden. Passes on what fails: the Exception saying why there is no window
// system, or the EFormError of a main window that cannot be created.
void StartUp();
