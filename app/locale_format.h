#pragma once
// The numbers the program reads and writes follow the user's locale.

// Sets the core's default number format to the decimal and thousands separators of the
// system locale. Start-up calls it once, before the main window is created.
void UseLocaleNumberFormat();
