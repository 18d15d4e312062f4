// An edit field of the main window holding a short text and a 10 MB one: setting the text,
// repainting the field (as the caret's blink does twice a second), pasting the text into the
// empty field with Ctrl+V and typing one character at its end. The field lays out only what it
// shows, so none of these may grow with the text beyond copying it.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QWindow>
#include <string>

#include "app/unit1.h"
#include "bench/main_window_benchmarks.h"

namespace {

void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
           const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(Form1->Edit1, &press);
}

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
        Press(Qt::Key_V, Qt::ControlModifier);
        state.PauseTiming();
        Form1->Edit1->SetText("");
        state.ResumeTiming();
    }
    QGuiApplication::clipboard()->clear();
}

void BM_FieldTypeCharacter(benchmark::State& state) {
    Form1->Edit1->SetText(TextOfLength(state));
    for (auto _ : state) {
        Press(Qt::Key_7, Qt::NoModifier, "7");
        state.PauseTiming();
        Press(Qt::Key_Backspace);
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
