#pragma once
// The program's start-up up to its event loop, written once for main, the GUI tests and the
// benchmarks, so that they all start the program as it starts.

// Connects to the windowing system (Application->Initialize), sets the core's default number
// format to the decimal and thousands separators of the system locale, and creates the main
// window Form1, still hidden. Passes on the EFormError of a main window that cannot be created;
// where there can be no window at all, the process has ended with exit code 1 (Initialize).
void StartUp();
