// An edit field of the main window holding a short text and a 10 MB one: setting the text,
// repainting the field (as the caret's blink does twice a second), pasting the text into the
// empty field and typing one character at its end. Qt's line edit lays out its whole text again
// on every change and shapes it once more on every paint, so each of these grows with the text.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QWindow>
#include <string>

#include "app/unit1.h"
#include "bench/main_window_benchmarks.h"

namespace {

std::string TextOfLength(benchmark::State& state) {
    return std::string(static_cast<std::size_t>(state.range(0)), '7');
}

void BM_FieldSetText(benchmark::State& state) {
    const std::string text = TextOfLength(state);
    for (auto _ : state) {
        Form1->Edit1->SetText(text);
        state.PauseTiming();
        Form1->Edit1->SetText("");
        state.ResumeTiming();
    }
}

void BM_FieldRepaint(benchmark::State& state) {
    while (!Form1->windowHandle()->isExposed()) QApplication::processEvents();  // else no paint
    Form1->Edit1->SetText(TextOfLength(state));
    for (auto _ : state) Form1->Edit1->repaint();
    Form1->Edit1->SetText("");
}

void BM_FieldPaste(benchmark::State& state) {
    QGuiApplication::clipboard()->setText(QString::fromStdString(TextOfLength(state)));
    for (auto _ : state) {
        Form1->Edit1->paste();
        state.PauseTiming();
        Form1->Edit1->SetText("");
        state.ResumeTiming();
    }
    QGuiApplication::clipboard()->clear();
}

void BM_FieldTypeCharacter(benchmark::State& state) {
    Form1->Edit1->SetText(TextOfLength(state));
    Form1->Edit1->end(false);
    for (auto _ : state) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_7, Qt::NoModifier, "7");
        QApplication::sendEvent(Form1->Edit1, &press);
        state.PauseTiming();
        Form1->Edit1->backspace();
        state.ResumeTiming();
    }
    Form1->Edit1->SetText("");
}

constexpr int kShort = 8;
constexpr int k10MB = 10 << 20;

BENCHMARK(BM_FieldSetText)->Arg(kShort)->Arg(k10MB)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FieldRepaint)->Arg(kShort)->Arg(k10MB)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FieldPaste)->Arg(kShort)->Arg(k10MB)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FieldTypeCharacter)
    ->Arg(kShort)
    ->Arg(k10MB)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    return RunBenchmarksOnMainWindow(argc, argv);
}
