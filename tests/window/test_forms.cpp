/*
 * Builds each test form by running its uic-generated setupUi on the form itself, through a
 * temporary Ui object whose own widget pointers are discarded.
 */
#include "tests/window/test_forms.h"

#include "ui_TMISSINGCONTROLFORM.h"
#include "ui_TMISSINGHANDLERFORM.h"
#include "ui_TPROBEFORM.h"
#include "ui_TWRONGCLASSFORM.h"

TProbeForm::TProbeForm() {
    Ui::TProbeForm().setupUi(this);
}

TMissingControlForm::TMissingControlForm() {
    Ui::TMissingControlForm().setupUi(this);
}

TWrongClassForm::TWrongClassForm() {
    Ui::TWrongClassForm().setupUi(this);
}

TMissingHandlerForm::TMissingHandlerForm() {
    Ui::TMissingHandlerForm().setupUi(this);
}
