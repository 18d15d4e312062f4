// The plot as the user gets it: "график" on the main window, its picture on screen.
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

#include "app/unit1.h"
#include "tests/support/main_window_actions.h"
#include "tests/support/main_window_suite.h"
#include "toolkit/application.h"

namespace {

constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kWhite = 0xFFFFFFFF;

// What the window shows where Image1 lies.
QImage ImageArea() {
    return Form1->grab(Form1->Image1->geometry()).toImage().convertToFormat(QImage::Format_RGB32);
}

void SolveForTheRoot() {
    ClickSolve("0", "1", "0.001");
    QCOMPARE(Form1->Label5->Caption(), std::string("0.8662109375"));
}

}  // namespace

class PlotWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void beforeAnyPlotTheWindowBackgroundShows();
    void noPictureToCopyBeforeAPlot();
    void clickDrawsThePlotOnScreen();
    void copiesThePictureShown();
    void solvingLeavesThePictureAsItWas();
    void pictureSurvivesHidingAndShowing();
    void secondClickGivesTheSamePicture();

  private:
    QImage first_shown_;  // the picture after the first click, checked by hand-derived pixels
};

void PlotWindowTest::beforeAnyPlotTheWindowBackgroundShows() {
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
    SolveForTheRoot();
    QVERIFY(Form1->Image1->Picture() == nullptr);
    QImage background(500, 400, QImage::Format_RGB32);
    background.fill(Form1->palette().color(QPalette::Window));
    QVERIFY(ImageArea() == background);
}

void PlotWindowTest::noPictureToCopyBeforeAPlot() {
    QCOMPARE(ChooseFromMenu(Form1->Image1, 0), QStringList{});
}

void PlotWindowTest::clickDrawsThePlotOnScreen() {
    X = Y = 0;
    N = 0;
    QTest::mouseClick(Form1->Button1, Qt::LeftButton);
    QVERIFY(Form1->Image1->Picture() != nullptr);
    first_shown_ = ImageArea();
    // Column 250 + 50·x, row 200 − 10·y: f(2) = 8 − cos 2 = 8.416 lands on (350, 116), and the
    // root 0.8655 on column 293, which the curve passes on row 200 between rows 201 and 199.
    const struct {
        int column, row;
        QRgb colour;
        const char* what;
    } pixels[] = {
        {0, 0, kBlack, "frame, top-left"},
        {499, 399, kBlack, "frame, bottom-right"},
        {499, 0, kBlack, "frame, top-right"},
        {0, 399, kBlack, "frame, bottom-left"},
        {1, 1, kWhite, "inside the frame"},
        {30, 200, kBlack, "horizontal axis"},
        {30, 199, kWhite, "above that axis"},
        {250, 30, kBlack, "vertical axis"},
        {249, 30, kWhite, "left of that axis"},
        {350, 116, kBlack, "curve at x = 2"},
        {350, 120, kWhite, "below it"},
        {292, 201, kBlack, "curve before the root"},
        {293, 201, kWhite, "below the root"},
        {293, 199, kWhite, "above the root"},
        {294, 199, kBlack, "curve after the root"},
    };
    for (const auto& pixel : pixels)
        QVERIFY2(first_shown_.pixel(pixel.column, pixel.row) == pixel.colour, pixel.what);
    // The handler's variables keep the last sample, f of it (worked out in high precision) and
    // the last vertical tick; to the last bit, as QCOMPARE would not tell 3.001 from the first.
    QVERIFY(X == 3.0009999999995611);
    QVERIFY(Y == 28.01714212257686);
    QCOMPARE(N, 400);
}

// The one item puts on the clipboard the pixels on screen, at the size shown.
void PlotWindowTest::copiesThePictureShown() {
    QGuiApplication::clipboard()->setText("before");
    QCOMPARE(ChooseFromMenu(Form1->Image1, 0), QStringList{"Копировать график"});
    const QImage copied = QGuiApplication::clipboard()->image();
    QCOMPARE(copied.size(), QSize(500, 400));
    QVERIFY(copied.convertToFormat(QImage::Format_RGB32) == first_shown_);
}

void PlotWindowTest::solvingLeavesThePictureAsItWas() {
    SolveForTheRoot();
    QVERIFY(ImageArea() == first_shown_);
}

void PlotWindowTest::pictureSurvivesHidingAndShowing() {
    Form1->hide();
    QCoreApplication::processEvents();
    Form1->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
    QVERIFY(ImageArea() == first_shown_);
}

void PlotWindowTest::secondClickGivesTheSamePicture() {
    const TBitmap* first = Form1->Image1->Picture();
    QTest::mouseClick(Form1->Button1, Qt::LeftButton);
    QCOMPARE(Form1->Image1->Picture(), first);
    QVERIFY(ImageArea() == first_shown_);
}

int main(int argc, char** argv) {
    return RunOnMainWindow<PlotWindowTest>(argc, argv);
}

#include "plot_window_test.moc"
