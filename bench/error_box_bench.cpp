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

// The whole click: "Числовой метод" with A holding `text`, read, refused, shown and answered.
// Here the offscreen platform also repaints the main window under the box, with the field,
// which shapes all of its text.
void ClickWithField(benchmark::State& state, const QString& text) {
    Form1->Edit1->setText(text);
    for (auto _ : state) {
        AnswerOkWhenPainted();
        Form1->Button2->click();
    }
    Form1->Edit1->setText(QString());
}

// As full as the field gets (the line edit's 32767 characters).
void BM_ClickFullField(benchmark::State& state) {
    ClickWithField(state, QString(Form1->Edit1->maxLength() - 1, QLatin1Char('7')) + 'x');
}
BENCHMARK(BM_ClickFullField)->Unit(benchmark::kMillisecond)->UseRealTime();

// Texts that are costly to lay out: one character carrying 16,000 combining accents, and
// letters that change direction at every character.
void BM_ClickCombiningMarks(benchmark::State& state) {
    ClickWithField(state, QLatin1Char('1') + QString(16000, QChar(0x0301)));
}
BENCHMARK(BM_ClickCombiningMarks)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ClickAlternatingDirections(benchmark::State& state) {
    QString text;
    for (int i = 0; i < 16383; ++i) text += QStringLiteral("\u05D0a");
    ClickWithField(state, text);
}
BENCHMARK(BM_ClickAlternatingDirections)->Unit(benchmark::kMillisecond)->UseRealTime();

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
