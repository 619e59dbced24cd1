/*
 * Checks the fill executable against recorded SHA-256 digests: each Recorded row names a case, its
 * arguments and the expected hex digest. runToBmp starts the executable in its own process with an
 * offscreen platform, adds --output, and hashes the BMP it wrote. The test runs every row in turn
 * into one temporary folder.
 */
#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Outputs of the built tool recorded once, as BMP, so that any change to the fill, the
// placement, the blend modes or the random draws shows up as a changed file. A new setting
// that is off must leave every one of these bytes alone.
struct Recorded {
    // name is shown by SCOPED_TRACE when a row fails; sha256 is the lower-case hex digest of the
    // whole output file.
    const char* name;
    QStringList arguments;
    const char* sha256;
};

// Joins the sample folder given by TESSARIUM_SAMPLES at build time with a file name.
QString sample(const char* name) {
    return QStringLiteral(TESSARIUM_SAMPLES "/") + QString::fromUtf8(name);
}

// Three sample pieces shared by most rows.
QStringList stones() {
    return {"--slot", sample("stein-grau.png"), "--slot", sample("stein-sand.bmp"),
            "--slot", sample("brett-eiche.png")};
}

const std::vector<Recorded>& recordings() {
    // Built on first call and kept, so every call returns the same table.
    static const std::vector<Recorded> table{
        {"frei", stones() + QStringList{"--size", "160x120", "--seed", "1"},
         "2695a8bb8a0e94f654daa92d5f89fe96e8135fd298db5d0e8f08915185f65d70"},
        {"rest", stones() + QStringList{"--kind", "rest", "--size", "128x96", "--seed", "2"},
         "dd870afa7de4ceeb999556adde87bea2147ab21bae0348ac86ccbb0bb07ea77c"},
        {"zufall kopie",
         stones() + QStringList{"--kind", "zufall", "--steps", "40", "--blend", "kopie", "--size",
                                "150x150", "--seed", "3"},
         "d9bee4f2d0c8e6415be77233b5a6a3a9c14880a533b9e062d72073d7b0cb9c52"},
        {"mirror hell",
         stones() + QStringList{"--mirror", "--blend", "hell", "--base", "202020", "--size",
                                "128x128", "--seed", "4"},
         "31f553f9ae21f13b359e8851825efb2afaa12be8980be95980542aa60d7f9a8c"},
        {"rotate dunkel",
         stones() +
             QStringList{"--rotate", "--blend", "dunkel", "--size", "140x100", "--seed", "5"},
         "e21b29ca31f2c4163e18beef7f123d05f351964082f8bbefc74dafeefee5d506"},
        {"no-wrap",
         stones() + QStringList{"--no-wrap", "--rotate", "--size", "100x100", "--seed", "6"},
         "5c78df94afa141825f0067c7605712603c421323ed74f79ea8c2052c9480e9eb"},
        {"black base",
         stones() + QStringList{"--base", "000000", "--size", "128x128", "--seed", "7"},
         "5d297b94fd4e90e32b535789273f07f2d61451e2fed48201b743b59efeae67f7"},
        {"coloured base rest",
         stones() + QStringList{"--base", "336699", "--blend", "kopie", "--kind", "rest",
                                "--mirror", "--size", "96x96", "--seed", "8"},
         "453f85bf3128e2f17e28751385bbc238d48945f6ff6d67fac46e813f90518b22"},
        {"given texture",
         QStringList{"--texture", sample("stein-rot.png"), "--slot", sample("blatt-herbst.bmp"),
                     "--kind", "zufall", "--steps", "12", "--rotate", "--seed", "9"},
         "aea75f57d72e23e6bcf6376457d3a7dceee3fe926a39adaac14a43731a91a7f4"},
        {"piece larger than texture",
         QStringList{"--slot", sample("stein-sand.bmp"), "--size", "40x30", "--kind", "zufall",
                     "--steps", "5", "--seed", "10"},
         "55b786eb49b714e96b85b777ba6041caf408598648f032d4eb052fd5c82b6259"},
    };
    return table;
}

QByteArray runToBmp(const QStringList& arguments, const QString& output) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // With DISPLAY removed and the offscreen platform, the tool runs without a display server.
    environment.remove("DISPLAY");
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    process.setProcessEnvironment(environment);
    process.start(TESSARIUM_FILL_EXECUTABLE, arguments + QStringList{"--output", output});
    // Waits up to 120000 ms; a timeout fails the test, but the output is still hashed if present.
    EXPECT_TRUE(process.waitForFinished(120000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    QFile file(output);
    // A missing output yields an empty hash, which matches no recorded digest, so the row fails.
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex();
}

TEST(RecordedOutput, SameSeedGivesTheRecordedBytes) {
    QTemporaryDir dir;
    int index = 0;
    for (const Recorded& recorded : recordings()) {
        SCOPED_TRACE(recorded.name);
        // Each row gets its own file, out1.bmp, out2.bmp and so on, so no row reads another's
        // output.
        const QString output = dir.filePath(QStringLiteral("out%1.bmp").arg(++index));
        const QByteArray hash = runToBmp(recorded.arguments, output);
        // EXPECT rather than ASSERT, so every row is checked even after one fails.
        EXPECT_EQ(hash.toStdString(), recorded.sha256);
    }
}

} // namespace
