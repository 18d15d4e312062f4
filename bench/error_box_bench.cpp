// The error box for a 10 MB text, from the error to the box closed by OK: building its text,
// laying it out, showing and painting it, and closing it; and the whole click that raises it
// for a field as full as it gets. A short message beside it is the floor.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTimer>
#include <string>

#include "app/unit1.h"
#include "bench/main_window_benchmarks.h"
#include "solver/errors.h"
#include "toolkit/application.h"
#include "toolkit/message_dialog.h"

namespace {

// Answers the next box with OK once it has painted.
void AnswerOkWhenPainted() {
    QTimer::singleShot(0, [] {
        auto* box = qobject_cast<TMessageDialog*>(QApplication::activeModalWidget());
        box->repaint();
        box->accept();
    });
}

// Raises the conversion error for a field holding `length` characters.
void ErrorBoxOfText(benchmark::State& state, std::size_t length) {
    const std::string message = '"' + std::string(length, '7') + "\" is an invalid float";
    for (auto _ : state) {
        AnswerOkWhenPainted();
        Application->HandleException(EConvertError(message));
    }
}

// The whole click: "Числовой метод" with A full (the line edit's 32767 characters), read,
// refused, shown and answered. Here the offscreen platform also repaints the main window under
// the box, with the field, which shapes all of its text.
void BM_ClickFullField(benchmark::State& state) {
    Form1->Edit1->SetText(std::string(std::size_t(Form1->Edit1->maxLength()) - 1, '7') + "x");
    for (auto _ : state) {
        AnswerOkWhenPainted();
        Form1->Button2->click();
    }
    Form1->Edit1->SetText("");
}
BENCHMARK(BM_ClickFullField)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ErrorBox10MB(benchmark::State& state) {
    ErrorBoxOfText(state, 10u << 20);
}
BENCHMARK(BM_ErrorBox10MB)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ErrorBoxShort(benchmark::State& state) {
    ErrorBoxOfText(state, 3);
}
BENCHMARK(BM_ErrorBoxShort)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

// Over the main window, as the box is shown there.
int main(int argc, char** argv) {
    return RunBenchmarksOnMainWindow(argc, argv);
}
