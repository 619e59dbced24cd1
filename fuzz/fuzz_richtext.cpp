#include "help/RichText.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QTextDocument>

#include <cstddef>
#include <cstdint>

namespace {

// Reads the input and lays it out as the help viewer would.
void readAndLayOut(const QByteArray& rtf) {
    QTextDocument document;
    help::readRichText(document, rtf);
    document.setTextWidth(400);
    (void)document.size();
}

} // namespace

// The layout needs fonts, hence a GUI application, but never a display. The font database is
// filled once here, so its lasting caches are not taken for leaks of the first input.
extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz_richtext";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* application = new QGuiApplication(argc, argv);
    (void)application;
    readAndLayOut(R"({\rtf1 a{\b b}{\i c}{\b\i d}{\fs40 e}\u8364?\'e4})");
    return 0;
}

// Fontconfig keeps its font patterns for the life of the process.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    readAndLayOut(
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    return 0;
}
