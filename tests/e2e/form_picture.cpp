// The main window after a solve, as the Linux build draws it: its client area written to a PNG,
// which the browser's page is held against caption by caption, and the result label's place and
// size printed as "Label5 X Y WIDTH HEIGHT".
// Usage: form_picture OUTPUT A B E   (run offscreen)
#include <QTimer>
#include <cstdio>

#include "app/start_up.h"
#include "tests/support/main_window_actions.h"
#include "toolkit/application.h"

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: form_picture OUTPUT A B E\n");
        return 2;
    }
    StartUp();
    int status = 1;
    QTimer::singleShot(0, [&] {
        ClickSolve(argv[2], argv[3], argv[4]);
        const QRect result = Form1->Label5->geometry();
        std::printf("Label5 %d %d %d %d\n", result.x(), result.y(), result.width(),
                    result.height());
        status = Form1->grab().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
        Application->Terminate();
    });
    Application->Run();
    return status;
}
