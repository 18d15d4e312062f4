#pragma once
// The cell the canvas writes a text in, measured apart from the canvas with the font's own
// metrics: the application's font with glyphs drawn as whole pixels, the text's advance wide and
// one line of the font high.

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QSize>
#include <QString>
#include <string>

inline QFont CanvasTextFont() {
    QFont font = QGuiApplication::font();
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

inline QSize TextCell(const std::string& text) {
    const QFontMetrics metrics(CanvasTextFont());
    return QSize(metrics.horizontalAdvance(QString::fromStdString(text)), metrics.height());
}
