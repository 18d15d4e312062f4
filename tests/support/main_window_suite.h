#pragma once
// Runs a QtTest suite inside the application's own loop, on the main window as Run shows it:
// the program's start-up and exit sequence stay the real ones.

#include <QTest>
#include <QTimer>

#include "app/start_up.h"
#include "toolkit/application.h"

template <class Suite>
int RunOnMainWindow(int argc, char** argv) {
    StartUp();
    Suite suite;
    int status = 1;
    QTimer::singleShot(0, [&] {
        status = QTest::qExec(&suite, argc, argv);
        Application->Terminate();
    });
    Application->Run();
    return status;
}
