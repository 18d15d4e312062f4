// Prints what the numeric core and the plot give for a fixed set of inputs: the numbers read
// from texts, as stored and as written back, the texts of binary64 and extended values, the
// bisections, the 6001 samples of the plot with their pixels and labels, and a digest of the
// drawn picture, followed by its labels' text cells. Two builds that print the same lines compute
// the same bits; tools/arm64.sh compares the x86 build's lines with those of the ARM build under
// emulation. The cells tell where another font may draw other pixels; given a file name, the
// picture is also saved there as PNG, for a look at the pixels beyond them.
//
// The extended values of the model function come last, under their own heading: there the
// correctly rounded cosine of the software type may differ from the x87 library's in the last
// bit, which no stored Y may show.

#include <QCryptographicHash>
#include <QGuiApplication>
#include <QImage>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "plot/function_plot.h"
#include "runtime/fpu.h"
#include "solver/bisection.h"
#include "solver/bit_cast.h"
#include "solver/extended.h"
#include "solver/number_text.h"
#include "tests/support/text_cell.h"

namespace {

const TFormatSettings kPoint{U'.', U','};
const TFormatSettings kComma{U',', U'\u00A0'};

// The value's bits as sign, binary exponent and 64-bit significand: the same text for the same
// extended value whatever long double is.
std::string Bits(long double value) {
    const Extended extended(value);
    if (ext::isnan(extended)) return "nan";
    if (ext::isinf(extended)) return extended > 0 ? "+inf" : "-inf";
    int exponent = 0;
    const Extended fraction = ext::frexp(ext::fabs(extended), &exponent);
    const auto significand = static_cast<std::uint64_t>(ext::ldexp(fraction, 64));
    char text[64];
    std::snprintf(text, sizeof text, "%c%016" PRIx64 "p%d", ext::signbit(extended) ? '-' : '+',
                  significand, exponent);
    return text;
}

std::string Bits(double value) {
    return Bits(static_cast<long double>(value));
}

// One line per text: the value read (or why not), the binary64 value stored, its texts.
void Read(const std::string& text) {
    std::printf("read \"%s\":", text.c_str());
    try {
        const long double value = StrToFloat(text, kPoint);
        std::printf(" %s %s", Bits(value).c_str(), FloatToStr(value, kPoint).c_str());
        const double stored = StoreReal(value);
        std::printf(" stored %s %s %s", Bits(stored).c_str(), FloatToStr(stored, kPoint).c_str(),
                    FloatToStr(stored, kComma).c_str());
    } catch (const Exception& error) {
        std::printf(" %s", error.what());
    }
    std::printf("\n");
}

std::vector<std::string> Texts() {
    std::vector<std::string> texts = {"0",
                                      "1",
                                      "0.001",
                                      "0.0001",
                                      "0.000001",
                                      "1e-9",
                                      "1e-10",
                                      "1e-15",
                                      "6e-17",
                                      "-1",
                                      "2",
                                      "0.1",
                                      "-10",
                                      "10",
                                      "-1e308",
                                      "1e308",
                                      "0.25",
                                      "0.5",
                                      "5",
                                      "-5",
                                      "0.9",
                                      "0.01",
                                      "-3",
                                      "-2",
                                      "100",
                                      "200",
                                      "1e20",
                                      " 0.5 ",
                                      "+.5e+1",
                                      "5.",
                                      "1E3",
                                      "007",
                                      "-0",
                                      "1,000.5",
                                      "1.5.2",
                                      "",
                                      "abc",
                                      "1e400",
                                      "1e-400",
                                      "1.7976931348623158e308",
                                      "1.7976931348623159e308",
                                      "1e5000",
                                      "1e-9999",
                                      "1e4931",
                                      "1.18e4932",
                                      "123e-4940",
                                      "2.5e-4950",
                                      "4.9e-324",
                                      "2.4703282292062327e-324",
                                      "2.4703282292062328e-324",
                                      "0.8654740331016144",
                                      std::string(255, '1'),
                                      std::string(256, '1')};
    std::mt19937_64 bits(1);
    for (int i = 0; i < 3000; ++i) {
        std::string text = bits() % 2 ? "-" : "";
        const int digits = 1 + static_cast<int>(bits() % 25);
        for (int d = 0; d < digits; ++d) text += static_cast<char>('0' + bits() % 10);
        if (bits() % 2) {
            const auto point = static_cast<std::ptrdiff_t>(text.size() - bits() % (digits + 1));
            text.insert(text.begin() + point, '.');
        }
        if (bits() % 2)
            text.append("e").append(std::to_string(static_cast<int>(bits() % 700) - 350));
        if (bits() % 50 == 0)
            text.append("e").append(std::to_string(static_cast<int>(bits() % 10000) - 5000));
        texts.push_back(text);
    }
    return texts;
}

void Write() {
    std::mt19937_64 bits(2);
    for (int i = 0; i < 3000; ++i) {
        const std::uint64_t pattern = bits();
        const double value = BitCast<double>(pattern);
        if (!std::isfinite(value)) continue;
        std::printf("write %016" PRIx64 ": %s %s\n", pattern, FloatToStr(value, kPoint).c_str(),
                    FloatToStr(static_cast<long double>(value), kComma).c_str());
        // An extended value that no double holds, of a magnitude a caption can show.
        const Extended extended = ext::ldexp(Extended(pattern | std::uint64_t{1} << 63),
                                             static_cast<int>(bits() % 200) - 164);
        std::printf("write extended %s: %s\n", Bits(static_cast<long double>(extended)).c_str(),
                    FloatToStr(static_cast<long double>(extended), kPoint).c_str());
    }
}

void Solve(double A, double B, double E) {
    const BisectionResult result = Bisect(A, B, E);
    std::printf("bisect %s %s %s: %d %s %s %s %s %s\n", Bits(A).c_str(), Bits(B).c_str(),
                Bits(E).c_str(), result.Iterations, Bits(result.A).c_str(), Bits(result.B).c_str(),
                Bits(result.C).c_str(), Bits(result.Root).c_str(),
                FloatToStr(result.Root, kPoint).c_str());
}

void Bisections() {
    const double worked[][3] = {
        {0, 1, 0.001},          {0, 1, 0.0001}, {0, 1, 0.000001},
        {0, 1, 1e-9},           {0, 1, 1e-10},  {0, 1, 1e-15},
        {0, 1, 6e-17},          {-1, 2, 0.1},   {-10, 10, 0.001},
        {-1e308, 1e308, 0.001}, {0, 1, 0},      {-1.7976931348623157e308, 0, 0}};
    for (const auto& row : worked) Solve(row[0], row[1], row[2]);
    std::mt19937_64 bits(3);
    const auto end = [&bits] {
        return std::ldexp(static_cast<double>(bits() >> 11), -53) * (bits() % 2 ? 4 : -4);
    };
    for (int i = 0; i < 300; ++i) {
        const double A = end(), B = end();
        Solve(A, B, std::ldexp(1.0, -static_cast<int>(bits() % 60)));
    }
}

void PrintLabelCell(const PlotPixel& corner, const std::string& text) {
    const QSize cell = TextCell(text);
    std::printf("picture label %s at %d %d size %d %d\n", text.c_str(), corner.column, corner.row,
                cell.width(), cell.height());
}

QImage Plot(std::vector<double>& sampleXs) {
    double X = 0, Y = 0;
    SampleModelFunction(X, Y, [&sampleXs](double x, double y) {
        const PlotPixel pixel = CurvePixel(x, y);
        std::printf("sample %s %s: %d %d\n", Bits(x).c_str(), Bits(y).c_str(), pixel.column,
                    pixel.row);
        sampleXs.push_back(x);
    });
    for (int n = 100; n <= 500; n += 100) std::printf("label %s\n", HorizontalTickLabel(n).c_str());
    for (int row = 300; row >= 0; row -= 100)
        std::printf("label %s\n", VerticalTickLabel(row).c_str());
    QImage surface(500, 400, QImage::Format_RGB32);  // Image1's size in the form
    surface.fill(Qt::gray);
    TCanvas canvas(surface, [] {});
    int N = 0;
    DrawFunctionPlot(canvas, X, Y, N);
    QCryptographicHash digest(QCryptographicHash::Sha256);
    for (int row = 0; row < surface.height(); ++row) {
        digest.addData(QByteArrayView(surface.constScanLine(row), surface.width() * 4));
    }
    std::printf("picture %s\n", digest.result().toHex().constData());
    for (int n = 100; n <= surface.width(); n += 100)
        PrintLabelCell(HorizontalTickLabelCorner(n), HorizontalTickLabel(n));
    for (int row = surface.height() - 100; row >= 0; row -= 100)
        PrintLabelCell(VerticalTickLabelCorner(row), VerticalTickLabel(row));
    return surface;
}

}  // namespace

int main(int argc, char** argv) {
    SetFloatingPointEnvironment();
    QGuiApplication application(argc, argv);
    for (const std::string& text : Texts()) Read(text);
    Write();
    Bisections();
    std::vector<double> sampleXs;
    const QImage picture = Plot(sampleXs);
    std::printf("== model function, extended\n");
    for (const double x : sampleXs) std::printf("f %s\n", Bits(ModelFunction(x)).c_str());
    if (argc > 1 && !picture.save(argv[1], "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
