#pragma once
// Binding a form, built by uic from its Qt Designer description, to its class by name.

#include <functional>

#include "runtime/errors.h"
#include "toolkit/form.h"

// Runs an event handler: `deliver(handling)` calls `handling` and answers for whatever leaves
// it, since nothing may leave into Qt's frames.
using TDelivery = std::function<void(const std::function<void()>& handling)>;

// A form whose controls or handlers do not fit its class.
class EFormError : public Exception {
  public:
    using Exception::Exception;
};

// Binds `form`, whose controls its constructor has built (uic's setupUi), by name:
//  - each control directly on the form has the properties its own class declares written again
//    through its own writers, which uic's direct calls pass by (a TLabel sizes itself to the
//    caption setText gave it);
//  - each control property the form class publishes, e.g.
//      Q_PROPERTY(TButton* Button1 MEMBER Button1)
//    is set to the control of that name directly on the form, which must be of that class;
//  - each button's dynamic property "OnClick", e.g. "Button1Click", is resolved to the form's
//    invokable method of that name taking the sender, e.g.
//      Q_INVOKABLE void Button1Click(TObject* Sender);
//    and the button's clicks are passed to it through `deliver`, with the button as sender;
//  - last, the form is told it is loaded (TForm::Loaded).
// Throws EFormError naming the fault when a step fails, e.g.
//   `TForm1: no control "Edit3" for its field Edit3`
//   `TForm1: control "Edit3" is not a TEdit`
//   `TForm1: no method "Button2Click" for the OnClick of Button2`.
void BindForm(TForm& form, const TDelivery& deliver);
