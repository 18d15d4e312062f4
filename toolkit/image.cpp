#include "toolkit/image.h"

TImage::TImage(QWidget* parent) : QWidget(parent) {}
