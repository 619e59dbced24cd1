#pragma once

#include "help/RichText.h"

#include <QByteArray>
#include <QStringList>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

// Reads rich text into a document and looks at the result as the viewer would show it.
class RichTextFixture : public ::testing::Test {
protected:
    void read(const QByteArray& rtf) { help::readRichText(document, rtf); }

    // The text of every paragraph, special spaces and separators kept as they are.
    QStringList paragraphs() const {
        QStringList result;
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            result << block.text();
        }
        return result;
    }

    QString text() const { return paragraphs().join(u'\n'); }

    // The format of the first character of the first occurrence of needle.
    QTextCharFormat formatOf(const QString& needle) {
        const QTextCursor found = document.find(needle, 0, QTextDocument::FindCaseSensitively);
        EXPECT_FALSE(found.isNull())
            << "no " << needle.toStdString() << " in " << text().toStdString();
        QTextCursor cursor(&document);
        cursor.setPosition(found.selectionStart() + 1);
        return cursor.charFormat();
    }

    QTextDocument document;
};
