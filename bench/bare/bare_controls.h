#pragma once
// For uic's code of the main window's description: each of our classes as the Qt widget it
// stands on, so that the bare window has the same widgets, places and captions.

#include <QtCore/QVariant>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QWidget>

using TForm1 = QWidget;
using TImage = QWidget;
using TButton = QPushButton;
using TLabel = QLabel;
using TEdit = QLineEdit;
