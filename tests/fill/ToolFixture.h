#pragma once

#include "editor/raster/Bitmap.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// A private folder with two small pieces, and the tool run in-process on it.
class ToolTest : public ::testing::Test {
protected:
    void SetUp() override;

    QString path(const QString& name) const { return dir.filePath(name); }
    // Runs the tool; keeps what it printed.
    int run(const QStringList& arguments);
    QByteArray bytesOf(const QString& name) const;
    editor::Bitmap pictureOf(const QString& name) const;
    // The two pieces as --slot arguments.
    QStringList pieceArgs() const;

    QTemporaryDir dir;
    QString out;
    QString err;
};
