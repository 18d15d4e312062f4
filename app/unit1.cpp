#include "app/unit1.h"

#include "app/result_hint.h"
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
    const BisectionResult result = Bisect(A, B, E);
    A = result.A;
    B = result.B;
    C = result.C;
    // Both texts before either is shown: the hint always belongs to the caption shown.
    const std::string root = FloatToStr(result.Root);
    const std::string hint = ResultHint(result);
    Label5->SetCaption(root);
    Label5->SetHint(hint);
}
