#include "app/unit1.h"

#include <vector>

#include "app/result_hint.h"
#include "app/steps_table.h"
#include "plot/function_plot.h"
#include "solver/bisection.h"
#include "solver/number_text.h"
// uic names setupUi's argument after the form, as the global Form1 is named.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
#include "ui_TFORM1.h"
#pragma GCC diagnostic pop

double X, Y, A, B, C, E;
int N;

TForm1* Form1 = nullptr;

TForm1::TForm1() {
    Ui::TForm1().setupUi(this);
}

void TForm1::Button1Click(TObject* /*Sender*/) {
    DrawFunctionPlot(Image1->Canvas(), X, Y, N);
    Image1->SetDescription(PlotDescription(Image1->width(), Image1->height()));
}

void TForm1::Button2Click(TObject* /*Sender*/) {
    A = StoreReal(StrToFloat(Edit1->Text()));
    B = StoreReal(StrToFloat(Edit2->Text()));
    E = StoreReal(StrToFloat(Edit3->Text()));
    std::vector<BisectionStep> steps;
    const BisectionResult result =
        BisectStepByStep(A, B, E, [&steps](const BisectionStep& step) { steps.push_back(step); });
    const bool sameSignAtEnds = SameSignAtEnds(A, B);
    A = result.A;
    B = result.B;
    C = result.C;
    // Every text before any is shown: the hint and the steps always belong to the caption shown.
    const std::string root = FloatToStr(result.Root);
    const std::string hint = ResultHint(result, sameSignAtEnds);
    const std::string table = StepsTable(steps);
    Label5->SetCaption(root);
    Label5->SetHint(hint);
    Label5->SetCopyDetail(table);
}
