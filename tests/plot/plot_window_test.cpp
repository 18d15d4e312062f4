// The plot as the user gets it: "график" on the main window, its picture on screen.
#include <QTest>

#include "app/unit1.h"
#include "plot/function_plot.h"
#include "tests/support/main_window_suite.h"
#include "toolkit/application.h"

namespace {

// What the window shows where Image1 lies.
QImage ImageArea() {
    return Form1->grab(Form1->Image1->geometry()).toImage().convertToFormat(QImage::Format_RGB32);
}

QImage ExpectedPlot() {
    QImage surface(500, 400, QImage::Format_RGB32);
    TCanvas canvas(surface, [] {});
    double x = 0, y = 0;
    int n = 0;
    DrawFunctionPlot(canvas, x, y, n);
    return surface;
}

void ClickSolve() {
    Form1->Edit1->SetText("0");
    Form1->Edit2->SetText("1");
    Form1->Edit3->SetText("0.001");
    QTest::mouseClick(Form1->Button2, Qt::LeftButton);
    QCOMPARE(Form1->Label5->Caption(), std::string("0.8662109375"));
}

}  // namespace

class PlotWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void beforeAnyPlotTheWindowBackgroundShows();
    void clickDrawsThePlotOnScreen();
    void solvingLeavesThePictureAsItWas();
    void pictureSurvivesHidingAndShowing();
    void secondClickGivesTheSamePicture();
};

void PlotWindowTest::beforeAnyPlotTheWindowBackgroundShows() {
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
    ClickSolve();
    QVERIFY(Form1->Image1->Picture() == nullptr);
    QImage background(500, 400, QImage::Format_RGB32);
    background.fill(Form1->palette().color(QPalette::Window));
    QVERIFY(ImageArea() == background);
}

void PlotWindowTest::clickDrawsThePlotOnScreen() {
    X = Y = 0;
    N = 0;
    QTest::mouseClick(Form1->Button1, Qt::LeftButton);
    QVERIFY(Form1->Image1->Picture() != nullptr);
    const QImage expected = ExpectedPlot();
    QVERIFY(Form1->Image1->Picture()->Image() == expected);
    QVERIFY(ImageArea() == expected);
    QVERIFY(X > 3.0009 && X < 3.0011);
    QVERIFY(Y == static_cast<double>(ModelFunction(X)));
    QCOMPARE(N, 400);
}

void PlotWindowTest::solvingLeavesThePictureAsItWas() {
    ClickSolve();
    QVERIFY(ImageArea() == ExpectedPlot());
}

void PlotWindowTest::pictureSurvivesHidingAndShowing() {
    Form1->hide();
    QCoreApplication::processEvents();
    Form1->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
    QVERIFY(ImageArea() == ExpectedPlot());
}

void PlotWindowTest::secondClickGivesTheSamePicture() {
    const TBitmap* first = Form1->Image1->Picture();
    QTest::mouseClick(Form1->Button1, Qt::LeftButton);
    QCOMPARE(Form1->Image1->Picture(), first);
    QVERIFY(ImageArea() == ExpectedPlot());
}

int main(int argc, char** argv) {
    return RunOnMainWindow<PlotWindowTest>(argc, argv);
}

#include "plot_window_test.moc"
