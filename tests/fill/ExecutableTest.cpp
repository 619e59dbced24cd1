#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The built program, run as a script would: no display at all.
struct Result {
    int code;
    QString out;
    QString err;
};

Result runProgram(const QStringList& arguments) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    environment.remove("QT_QPA_PLATFORM");
    process.setProcessEnvironment(environment);
    process.start(TESSARIUM_FILL_EXECUTABLE, arguments);
    EXPECT_TRUE(process.waitForFinished(120000));
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

QString sample(const char* name) {
    return QStringLiteral(TESSARIUM_SAMPLES "/") + QString::fromUtf8(name);
}

TEST(Executable, FillsFromTheSamplesWithoutADisplayTheSameTwice) {
    QTemporaryDir dir;
    const QStringList common{"--slot",   sample("stein-grau.png"),
                             "--slot",   sample("stein-sand.bmp"),
                             "--size",   "128x128",
                             "--rotate", "--seed",
                             "2024"};
    const Result first = runProgram(common + QStringList{"--output", dir.filePath("a.png")});
    ASSERT_EQ(first.code, 0) << first.err.toStdString();
    EXPECT_EQ(first.out, "Startwert: 2024\n");
    const Result second = runProgram(common + QStringList{"--output", dir.filePath("b.png")});
    ASSERT_EQ(second.code, 0);
    QFile a(dir.filePath("a.png"));
    QFile b(dir.filePath("b.png"));
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    EXPECT_EQ(a.readAll(), b.readAll());
}

TEST(Executable, RefusesInGermanWithAnExitCode) {
    const Result result = runProgram({"--kind", "zufall", "--output", "x.png"});
    EXPECT_EQ(result.code, 2);
    EXPECT_TRUE(result.err.contains("Mindestens ein Stück")) << result.err.toStdString();
}

TEST(Executable, HelpIsGerman) {
    const Result result = runProgram({"--help"});
    EXPECT_EQ(result.code, 0);
    EXPECT_TRUE(result.out.startsWith("Aufruf: tessarium-fill")) << result.out.toStdString();
}

} // namespace
