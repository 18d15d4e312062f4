// A monkey on the main window: 10,000 random clicks, texts and keys with a fixed seed, every
// error box answered OK. Nothing may crash or hang, every box must show a message the solver
// can raise, and Label5 must always show "Label5" or, as FloatToStr writes it, the root the plain
// bisection finds for the three fields.
#include <QApplication>
#include <QTest>
#include <random>
#include <string>

// Ahead of unit1.h, whose globals A, B, C and E the plain bisection's names would shadow.
// clang-format off
#include "solver/plain_bisection.h"
// clang-format on
#include "app/unit1.h"
#include "solver/number_text.h"
#include "tests/support/form_places.h"
#include "tests/support/gui_actions.h"
#include "tests/support/main_window_suite.h"
#include "toolkit/application.h"

namespace {

class Monkey {
  public:
    explicit Monkey(std::uint32_t seed) : random_(seed) {}

    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

    std::string Digits(int most) {
        std::string digits;
        for (int n = 1 + Below(most); n > 0; --n) digits += static_cast<char>('0' + Below(10));
        return digits;
    }

    // A number in the user's format most of the time, sometimes out of range, sometimes junk.
    QString Text() {
        static const char* const kExtremes[] = {"1e400",
                                                "-1e400",
                                                "1e5000",
                                                "1e-400",
                                                "1e-9999",
                                                "-1e308",
                                                "1e308",
                                                "5e-324",
                                                "0",
                                                "-0",
                                                "1.7976931348623159e308",
                                                "1e2147483648",
                                                "0e99999999999",
                                                "6e-17",
                                                "-1"};
        static const char* const kJunk[] = {"abc",    "+", "1e", "e5",  "Inf",   "NaN",
                                            "0x10",   " ", ".",  "--1", "1 5",   "1,000.5",
                                            "\u00A0", "я", "½",  "\t",  "1.5.2", "+-"};
        const std::string decimal = DecimalSeparator();
        switch (Below(10)) {
            case 0:
                return kExtremes[Below(std::size(kExtremes))];
            case 1:
                return QString::fromUtf8(kJunk[Below(std::size(kJunk))]);
            case 2:
                return QString::fromStdString(std::string(300, '9'));
            case 3: {
                std::string junk;
                for (int n = 1 + Below(12); n > 0; --n) junk += "0123456789+-eE., \t"[Below(18)];
                return QString::fromStdString(junk);
            }
            default: {
                std::string number = Below(3) == 0 ? "-" : "";
                number += Digits(4);
                if (Below(2)) number += decimal + Digits(8);
                if (Below(3) == 0) number.append("e").append(Below(2) ? "-" : "").append(Digits(3));
                return QString::fromStdString(number);
            }
        }
    }

    void Act() {
        enum Action {
            Solve,
            Plot,
            Retype,
            TypeOn,
            Tab,
            Backtab,
            Enter,
            Escape,
            Space,
            Erase,
            Point
        };
        // Weighted so that all three fields hold numbers often enough for results to show.
        static const double kWeights[] = {4, 1, 6, 1, 2, 1, 2, 1, 1, 1, 1};
        std::discrete_distribution<int> action(std::begin(kWeights), std::end(kWeights));
        QWidget* focused = QApplication::focusWidget() ? QApplication::focusWidget() : Form1;
        TEdit* edits[] = {Form1->Edit1, Form1->Edit2, Form1->Edit3};
        switch (action(random_)) {
            case Solve:
                QTest::mouseClick(Form1->Button2, Qt::LeftButton);
                break;
            case Plot:
                QTest::mouseClick(Form1->Button1, Qt::LeftButton);
                break;
            case Retype: {
                TEdit* edit = edits[Below(3)];
                QTest::mouseClick(edit, Qt::LeftButton);
                if (Below(4) != 0) QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
                TypeText(edit, Text());
                break;
            }
            case TypeOn:
                TypeText(focused, Text());
                break;
            case Tab:
                QTest::keyClick(focused, Qt::Key_Tab);
                break;
            case Backtab:
                QTest::keyClick(focused, Qt::Key_Backtab, Qt::ShiftModifier);
                break;
            case Enter:
                QTest::keyClick(focused, Below(2) ? Qt::Key_Return : Qt::Key_Enter);
                break;
            case Escape:
                QTest::keyClick(focused, Qt::Key_Escape);
                break;
            case Space:
                QTest::keyClick(focused, Qt::Key_Space);
                break;
            case Erase:
                QTest::keyClick(focused, Qt::Key_Backspace);
                break;
            default:
                QTest::mouseClick(
                    Form1, Qt::LeftButton, {},
                    QPoint(Below(FormPlace("Form1").width()), Below(FormPlace("Form1").height())));
        }
    }

  private:
    static std::string DecimalSeparator() {
        std::u32string separator(1, DefaultFormatSettings().DecimalSeparator);
        return QString::fromUcs4(separator.data(), 1).toStdString();
    }

    std::mt19937 random_;
};

}  // namespace

class MonkeyTest : public QObject {
    Q_OBJECT
  private slots:
    void tenThousandRandomEvents() {
        QVERIFY(QTest::qWaitForWindowActive(Form1));
        const TFormatSettings& settings = DefaultFormatSettings();
        // Every error box answered with Enter, OK being the default button.
        BoxWatcher answerer(PressKey(Qt::Key_Return), BoxWatcher::Every);
        Monkey monkey(20240229);
        int newResults = 0;
        std::string shown = "Label5";
        for (int event = 0; event < 10000; ++event) {
            monkey.Act();
            QVERIFY2(!Application->Terminated(), "an error box was cancelled or the window closed");
            const std::string caption = Form1->Label5->Caption();
            if (caption == "Label5" || caption == shown) continue;
            // A new result, of the fields as they stand: nothing since the solve has changed them.
            shown = caption;
            const auto field = [&settings](TEdit* edit) {
                return StoreReal(StrToFloat(edit->Text(), settings));
            };
            const BisectionResult expected =
                PlainBisect(field(Form1->Edit1), field(Form1->Edit2), field(Form1->Edit3));
            QCOMPARE(QString::fromStdString(caption),
                     QString::fromStdString(FloatToStr(expected.Root, settings)));
            ++newResults;
        }
        // The run must have reached both results and error boxes for its checks to mean anything.
        QVERIFY(newResults > 100);
        QVERIFY(!answerer.Texts.empty());
        const QString overflow = "Floating point overflow.";
        for (const QString& text : answerer.Texts) {
            const QString message = text.section('\n', 0, 0);
            QVERIFY2(message == overflow ||
                         (message.startsWith('"') && message.endsWith("\" is an invalid float.")),
                     qPrintable(message));
        }
    }
};

int main(int argc, char** argv) {
    return RunOnMainWindow<MonkeyTest>(argc, argv);
}

#include "monkey_test.moc"
