// The floating-point set-up holds for every click, whatever changed it since the last one: a
// library loaded into the process (an input method, a hook, Direct3D) may lower the x87's
// precision, and the clicks after it would compute in that.
#include <QTest>
#include <cstdint>

#include "runtime/fpu.h"
#include "tests/support/main_window_actions.h"
#include "tests/support/main_window_suite.h"

#if defined(__i386__) || defined(__x86_64__)

namespace {

// The x87 at single precision, the SSE unit rounding toward zero and flushing to zero.
void ChangeTheUnit() {
    const std::uint16_t x87 = 0x007F;
    const std::uint32_t mxcsr = 0xFFC0;
    __asm__ __volatile__("fldcw %0" : : "m"(x87));
    __asm__ __volatile__("ldmxcsr %0" : : "m"(mxcsr));
}

}  // namespace

#else

#include <cfenv>

namespace {

void ChangeTheUnit() {
    std::fesetround(FE_TOWARDZERO);
}

}  // namespace

#endif

class FloatingPointTest : public QObject {
    Q_OBJECT
  private slots:
    void cleanup() { SetFloatingPointEnvironment(); }

    void sameCaptionAfterTheUnitChanged() {
        // Close to the root, where the sign of f depends on the last bits of the cosine.
        ClickSolve("0", "1", "1E-15");
        const QString first = QString::fromStdString(Form1->Label5->Caption());
        QCOMPARE(first, QStringLiteral("0.86547403310161"));
        ChangeTheUnit();
        ClickSolve("0", "1", "1E-15");
        QCOMPARE(QString::fromStdString(Form1->Label5->Caption()), first);
    }
};

int main(int argc, char** argv) {
    return RunOnMainWindow<FloatingPointTest>(argc, argv);
}

#include "floating_point_test.moc"
