#include "app/unit1.h"

#include <vector>

#include "app/result_hint.h"
#include "app/steps_table.h"
#include "plot/function_plot.h"
#include "solver/bisection.h"
#include "solver/number_text.h"

double X, Y, A, B, C, E;
int N;

TForm1* Form1 = nullptr;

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
