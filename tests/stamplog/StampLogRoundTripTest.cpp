/*
 * Checks that a stamp log comes back unchanged after encoding and decoding, both from bytes in
 * memory and from a file on disk. It also checks the layout of the encoded text: a header with
 * format, version, base, seed and program, then one stamp object per line, with settings that are
 * off left out. sampleLog builds the same three-stamp log each time it is called, so a result can
 * be compared with a fresh copy.
 */
#include "stamplog/StampLogFormat.h"
#include "stamplog/StampLogReader.h"
#include "stamplog/StampLogWriter.h"

#include "editor/stamps/StampLog.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

using editor::StampLog;
using editor::StampRecord;

namespace {

// A plain stamp and one with every setting on, at the edges of their ranges.
StampLog sampleLog() {
    StampLog log;
    log.width = 640;
    log.height = 480;
    log.base = 0x123456;
    // The largest 64-bit value, so the header check expects all twenty decimal digits of it to
    // survive as text.
    log.seed = std::numeric_limits<std::uint64_t>::max();
    StampRecord plain;
    plain.slot = 0;
    plain.slotFile = "stein.png";
    plain.x = 0;
    plain.y = 479;
    StampRecord full;
    full.slot = 9;
    full.slotFile = "Gräser/\"Moos\" 2.bmp";
    full.orientation = 7;
    full.angle = -359.9;
    full.scale = 0.1 + 0.2 + 99.7; // a double that prints with many digits
    full.shift = {-100, 180, 33.3};
    full.x = 639;
    full.y = 0;
    full.wrap = {true, true};
    full.blend = editor::BlendMode::Copy;
    full.cutOut = StampRecord::CutOut{0x00FF00, 255, 3};
    // A copy of plain that differs only in vertical wrap and blend, so those two settings are
    // checked on their own when written and read back.
    StampRecord wrapsDown = plain;
    wrapsDown.wrap.y = true;
    wrapsDown.blend = editor::BlendMode::Lighter;
    log.stamps = {plain, full, wrapsDown};
    return log;
}

TEST(StampLogRoundTrip, WhatIsWrittenReadsBackTheSame) {
    const StampLog log = sampleLog();
    EXPECT_EQ(stamplog::decodeStampLog(stamplog::encodeStampLog(log), "t.json", 10), log);

    // A log with no stamps at the smallest size, read back with 0 as the last argument, must
    // round-trip as well.
    StampLog empty;
    empty.width = 1;
    empty.height = 1;
    EXPECT_EQ(stamplog::decodeStampLog(stamplog::encodeStampLog(empty), "t.json", 0), empty);
}

TEST(StampLogRoundTrip, OneStampPerLineAndSettingsThatAreOffLeftOut) {
    const QByteArray text = stamplog::encodeStampLog(sampleLog());
    const QList<QByteArray> lines = text.split('\n');
    const auto firstStamp = lines.indexOf("    \"stamps\": [") + 1;
    ASSERT_GT(firstStamp, 0) << text.constData();
    EXPECT_EQ(lines.size(), firstStamp + 3 + 3) << "three stamps, the closing lines, the end";
    const QJsonObject plain =
        QJsonDocument::fromJson(lines.at(firstStamp).chopped(1)).object(); // without its comma
    // QJsonObject lists its keys sorted; the plain stamp has no angle, scale, shift, wrap or
    // cut-out, so those keys are absent while blend and orientation remain.
    EXPECT_EQ(plain.keys(), (QStringList{"blend", "file", "orientation", "slot", "x", "y"}));
    const QJsonObject header = QJsonDocument::fromJson(text).object();
    EXPECT_EQ(header.value("format").toString(), QString::fromUtf16(stamplog::kFormatName));
    EXPECT_EQ(header.value("version").toInt(), stamplog::kFormatVersion);
    // 0x123456 is expected as "563412", its three bytes in reverse order.
    EXPECT_EQ(header.value("base").toString(), "563412");
    EXPECT_EQ(header.value("seed").toString(), "18446744073709551615");
    EXPECT_FALSE(header.value("program").toString().isEmpty());
}

TEST(StampLogRoundTrip, LoadsFromAFile) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath("log.stamps.json");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(stamplog::encodeStampLog(sampleLog()));
    file.close();
    EXPECT_EQ(stamplog::loadStampLog(path, 10), sampleLog());
}

} // namespace
