#pragma once
// Building a form from its stored description.

#include <functional>

#include "runtime/errors.h"
#include "toolkit/form.h"

// Runs an event handler: `deliver(handling)` calls `handling` and answers for whatever leaves
// it, since nothing may leave into Qt's frames.
using TDelivery = std::function<void(const std::function<void()>& handling)>;

// A form whose description is missing, unreadable or does not fit its class.
class EFormError : public Exception {
  public:
    using Exception::Exception;
};

// Fills `form` from its stored description ":/forms/<CLASS>.ui", CLASS being the form's class
// name in capitals (TForm1 reads ":/forms/TFORM1.ui"): a Qt Designer description compiled at
// build time (bisection_add_forms, form_description.h). Then it binds the form by name:
//  - the description's root must be of the form's class; its properties are set on `form`;
//  - each child is created as one of our controls (TButton, TEdit, TLabel, TImage) with the
//    widget that holds it in the description as its parent and owner (`form` for the controls
//    directly on it), and its stored properties are set in stored order;
//  - each control property the form class publishes, e.g.
//      Q_PROPERTY(TButton* Button1 MEMBER Button1)
//    is set to the child of that name, which must be of that class;
//  - each child's dynamic property "OnClick", e.g. "Button1Click", is resolved to the form's
//    invokable method of that name taking the sender, e.g.
//      Q_INVOKABLE void Button1Click(TObject* Sender);
//    and the button's clicks are passed to it through `deliver`, with the button as sender.
// Throws EFormError naming the fault when any step fails, e.g.
//   `TForm1: no control "Edit3" for its field Edit3`
//   `TForm1: no method "Button2Click" for the OnClick of Button2`.
void LoadForm(TForm& form, const TDelivery& deliver);
