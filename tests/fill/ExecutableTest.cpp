/*
 * Runs the built fill program as a child process with no display variables and checks its exit
 * codes, standard output and error, and the files it writes. runProgram starts it through
 * QProcess, while runWithBytes uses posix_spawn so that arguments reach it as raw bytes that need
 * not be valid UTF-8. The tests show three exit codes: 0 for a finished run or help, 2 for refused
 * arguments, and 1 for failures while writing, such as a full standard output or an output path
 * that is not a regular file.
 */
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

namespace {

// The built program, run as a script would: no display at all.
struct Result {
    // The child's exit code as read from QProcess.
    int code;
    QString out;
    QString err;
};

Result runProgram(const QStringList& arguments) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Removing these variables means any need for a window system shows up as a failure instead of
    // quietly using a display.
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    environment.remove("QT_QPA_PLATFORM");
    process.setProcessEnvironment(environment);
    process.start(TESSARIUM_FILL_EXECUTABLE, arguments);
    // Waits up to 120 seconds. A timeout fails the expectation, but whatever was read is still
    // returned.
    EXPECT_TRUE(process.waitForFinished(120000));
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

QString sample(const char* name) {
    // Builds the path of a file in the samples folder given by the build.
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
    // The program prints the seed it used on standard output; the same seed must give
    // byte-identical files.
    EXPECT_EQ(first.out, "Startwert: 2024\n");
    const Result second = runProgram(common + QStringList{"--output", dir.filePath("b.png")});
    ASSERT_EQ(second.code, 0);
    QFile a(dir.filePath("a.png"));
    QFile b(dir.filePath("b.png"));
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    EXPECT_EQ(a.readAll(), b.readAll());
}

TEST(Executable, RefusesInGermanWithAnExitCode) {
    // There is no slot here, and the slot refusal is the one reported, with exit code 2.
    const Result result = runProgram({"--kind", "zufall", "--output", "x.png"});
    EXPECT_EQ(result.code, 2);
    EXPECT_TRUE(result.err.contains("Mindestens ein Stück")) << result.err.toStdString();
}

TEST(Executable, HelpIsGerman) {
    const Result result = runProgram({"--help"});
    EXPECT_EQ(result.code, 0);
    EXPECT_TRUE(result.out.startsWith("Aufruf: tessarium-fill")) << result.out.toStdString();
}

TEST(Executable, VersionAndAnUnwritableStandardOutput) {
    const Result version = runProgram({"--version"});
    EXPECT_EQ(version.code, 0);
    EXPECT_EQ(version.out, "tessarium-fill " TESSARIUM_VERSION "\nLizenz: MIT\n");

    // The seed line is lost: the file could never be made again, so nothing is written.
    QTemporaryDir dir;
    QProcess process;
    // Every write to /dev/full fails, so the seed line cannot be printed. The program exits with
    // 1, names standard output in its error, and writes no file.
    process.setStandardOutputFile("/dev/full");
    process.start(TESSARIUM_FILL_EXECUTABLE, {"--slot", sample("stein-grau.png"), "--size", "32x32",
                                              "--output", dir.filePath("a.png")});
    ASSERT_TRUE(process.waitForFinished(120000));
    EXPECT_EQ(process.exitCode(), 1);
    EXPECT_TRUE(process.readAllStandardError().contains("Standardausgabe"));
    EXPECT_FALSE(QFile::exists(dir.filePath("a.png")));
    process.setArguments({"--help"});
    // start() with no arguments reuses the program and the stored arguments. The standard output
    // redirect still applies, so even the help text fails with exit code 1.
    process.start();
    ASSERT_TRUE(process.waitForFinished(120000));
    EXPECT_EQ(process.exitCode(), 1);
}

// The arguments exactly as bytes, as a shell hands them over; the exit code.
int runWithBytes(const std::vector<QByteArray>& arguments) {
    // The pointers point into the caller's QByteArrays, which outlive the spawn; posix_spawn needs
    // the list to end with nullptr.
    std::vector<char*> argv{const_cast<char*>(TESSARIUM_FILL_EXECUTABLE)};
    for (const QByteArray& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.constData()));
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    // Sends descriptor 1 to /dev/null so the seed line is thrown away.
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int started = posix_spawn(&child, argv[0], &quiet, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    int status = 0;
    // -1 stands for a failed spawn, a failed wait, and, below, a child ended by a signal.
    if (started != 0 || waitpid(child, &status, 0) != child) {
        return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Executable, FileNamesThatAreNotUtf8KeepTheirBytes) {
    QTemporaryDir dir;
    const QByteArray folder = QFile::encodeName(dir.path());
    // These bytes are not valid UTF-8, so the file is made by copying under a plain name and
    // renaming it with raw bytes.
    const QByteArray texture = folder + "/Gr\xf6\xdf"
                                        "e.bmp";
    ASSERT_TRUE(QFile::copy(sample("stein-sand.bmp"), QFile::decodeName(folder + "/t.bmp")));
    ASSERT_EQ(::rename((folder + "/t.bmp").constData(), texture.constData()), 0);
    const QByteArray output = folder + "/bad\xff\xfe.png";
    EXPECT_EQ(
        runWithBytes({"--texture", texture, "--slot", QFile::encodeName(sample("stein-grau.png")),
                      "--seed", "1", "--output", output}),
        0);
    struct stat info {};
    // The output must exist under exactly the bytes given, not under a re-encoded name.
    EXPECT_EQ(::stat(output.constData(), &info), 0) << "written under other bytes";
    EXPECT_EQ(
        runWithBytes({"--texture", texture, "--slot", QFile::encodeName(sample("stein-grau.png")),
                      "--seed", "1", "--repeat", "2", "--output", output}),
        0);
    // The second file of a repeat run gets "-2" before the extension, still under the original
    // bytes.
    EXPECT_EQ(::stat((folder + "/bad\xff\xfe-2.png").constData(), &info), 0);
}

// A device or a FIFO named as the output is refused and left alone, the same as in the window.
TEST(Executable, AnOutputThatIsNoRegularFileIsKept) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath("fifo.png");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // A symbolic link whose target is a device.
    ASSERT_TRUE(QFile::link("/dev/full", dir.filePath("voll.png")));
    for (const QString& output : {fifo, dir.filePath("voll.png")}) {
        const Result result =
            runProgram({"--slot", sample("stein-grau.png"), "--size", "16x16", "--output", output});
        EXPECT_EQ(result.code, 1);
        EXPECT_TRUE(result.err.contains("keine reguläre Datei")) << result.err.toStdString();
        // The error names the path as it was given.
        EXPECT_TRUE(result.err.contains(output)) << result.err.toStdString();
    }
    struct stat info {};
    // lstat checks the name itself without following it, so this shows the FIFO is still there and
    // was not replaced.
    ASSERT_EQ(::lstat(QFile::encodeName(fifo).constData(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    // The link still points to the device, so the program neither replaced it nor wrote through
    // it.
    EXPECT_EQ(QFile::symLinkTarget(dir.filePath("voll.png")), "/dev/full");
}

} // namespace
