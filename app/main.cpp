/*
 * Runs start-up, then the event loop; a std::exception from start-up is reported on stderr and
 * becomes EXIT_FAILURE.
 */
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "app/start_up.h"
#include "toolkit/application.h"

int main() {
    try {
        StartUp();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s\n", Application->Title().c_str(), error.what());
        return EXIT_FAILURE;
    }
    Application->Run();
    return 0;
}
