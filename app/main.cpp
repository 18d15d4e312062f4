#include <cstdlib>
#include <exception>
#include <iostream>

#include "app/locale_format.h"
#include "app/unit1.h"
#include "toolkit/application.h"

int main() {
    try {
        Application->Initialize();
        UseLocaleNumberFormat();
        Application->CreateForm(Form1);
    } catch (const std::exception& error) {
        std::cerr << "bisection: " << error.what() << '\n';
        return EXIT_FAILURE;
    }
    Application->Run();
    return 0;
}
