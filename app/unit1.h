#pragma once
// The main window: the solver's fields and result, the plot's surface, and their two buttons.

#include "toolkit/controls.h"
#include "toolkit/form.h"
#include "toolkit/image.h"

// Working values of the handlers, program-wide and zero at start: X, Y, N for the plot,
// A, B, C, E for the solver.
extern double X, Y, A, B, C, E;
extern int N;

// Built by uic from its description (resources/forms/TFORM1.ui); BindForm sets every field to
// the control of its name and binds each button's stored OnClick to the method of that name.
class TForm1 : public TForm {
    Q_OBJECT
    Q_PROPERTY(TButton* Button1 MEMBER Button1)
    Q_PROPERTY(TButton* Button2 MEMBER Button2)
    Q_PROPERTY(TEdit* Edit1 MEMBER Edit1)
    Q_PROPERTY(TEdit* Edit2 MEMBER Edit2)
    Q_PROPERTY(TEdit* Edit3 MEMBER Edit3)
    Q_PROPERTY(TImage* Image1 MEMBER Image1)
    Q_PROPERTY(TLabel* Label1 MEMBER Label1)
    Q_PROPERTY(TLabel* Label2 MEMBER Label2)
    Q_PROPERTY(TLabel* Label3 MEMBER Label3)
    Q_PROPERTY(TLabel* Label4 MEMBER Label4)
    Q_PROPERTY(TLabel* Label5 MEMBER Label5)
  public:
    TForm1();

    TButton* Button1 = nullptr;
    TButton* Button2 = nullptr;
    TEdit* Edit1 = nullptr;
    TEdit* Edit2 = nullptr;
    TEdit* Edit3 = nullptr;
    TImage* Image1 = nullptr;
    TLabel* Label1 = nullptr;
    TLabel* Label2 = nullptr;
    TLabel* Label3 = nullptr;
    TLabel* Label4 = nullptr;
    TLabel* Label5 = nullptr;

    // "график": draws the plot on Image1.
    Q_INVOKABLE void Button1Click(TObject* Sender);

    // "Числовой метод": reads A, B, E from Edit1, Edit2, Edit3 (each stored before the next is
    // read), bisects, keeps the final ends in A, B and the last midpoint in C, and writes the
    // root into Label5, with the iterations and the final ends as its hint (ResultHint) and the
    // iterations step by step as its detail to copy (StepsTable). A
    // field that is not a number raises EConvertError, a value beyond the binary64 range
    // EOverflow; the variables of the fields before it keep their new values, the rest and
    // Label5 (caption, hint and steps) their old ones.
    //   Edit1 "0", Edit2 "1", Edit3 "0.001" -> A 0.865234375, B 0.8671875, Label5 "0.8662109375"
    Q_INVOKABLE void Button2Click(TObject* Sender);
};

extern TForm1* Form1;
