#include <cstdlib>
#include <exception>
#include <iostream>

#include "app/start_up.h"
#include "toolkit/application.h"

int main() {
    try {
        StartUp();
    } catch (const std::exception& error) {
        std::cerr << "bisection: " << error.what() << '\n';
        return EXIT_FAILURE;
    }
    Application->Run();
    return 0;
}
