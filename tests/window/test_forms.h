#pragma once
// Forms for the binding's faults and its click delivery, each built by uic from its description
// in tests/window/forms.

#include <QList>

#include "solver/errors.h"
#include "toolkit/controls.h"
#include "toolkit/form.h"

class TProbeForm : public TForm {
    Q_OBJECT
    Q_PROPERTY(TButton* Button1 MEMBER Button1)
  public:
    TProbeForm();
    TButton* Button1 = nullptr;
    QList<TObject*> Senders;
    Q_INVOKABLE void Button1Click(TObject* Sender) {
        Senders << Sender;
        throw EConvertError("probe failed");
    }
};

class TMissingControlForm : public TForm {
    Q_OBJECT
    Q_PROPERTY(TButton* Button9 MEMBER Button9)
  public:
    TMissingControlForm();
    TButton* Button9 = nullptr;
};

class TWrongClassForm : public TForm {
    Q_OBJECT
    Q_PROPERTY(TEdit* Button1 MEMBER Button1)
  public:
    TWrongClassForm();
    TEdit* Button1 = nullptr;
};

class TMissingHandlerForm : public TForm {
    Q_OBJECT
    Q_PROPERTY(TButton* Button1 MEMBER Button1)
  public:
    TMissingHandlerForm();
    TButton* Button1 = nullptr;
    Q_INVOKABLE void Button1Click(int) {}  // not a handler: the sender is missing
};
