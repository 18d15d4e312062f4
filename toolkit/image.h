#pragma once

#include <QWidget>

// A picture control. Until something draws on it, it paints nothing of its own.
class TImage : public QWidget {
    Q_OBJECT
public:
    explicit TImage(QWidget* parent = nullptr);
};
