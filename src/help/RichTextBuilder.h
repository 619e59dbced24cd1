#pragma once

#include "help/ColorTable.h"
#include "help/RtfState.h"

#include <QString>
#include <QTextCursor>

#include <cstddef>

class QTextCharFormat;
class QTextDocument;

namespace help {

// Writes characters and paragraph ends into a document, one text run per change of format.
// Stops taking input at a fixed amount, so a hostile document cannot exhaust memory.
class RichTextBuilder {
public:
    RichTextBuilder(QTextDocument& target, const ColorTable& colors);

    bool full() const;
    void append(char16_t unit, const CharState& chars);
    void endParagraph(const GroupState& state);
    void finish(const GroupState& state);

private:
    void alignBlock(Qt::Alignment alignment);
    void appendUnit(char16_t unit);
    void flush();
    QTextCharFormat charFormat(const CharState& chars) const;

    QTextCursor cursor_;
    const ColorTable& colors_;
    QString pending_;
    CharState pendingChars_;
    Qt::Alignment blockAlignment_; // of the block being written
    std::size_t units_ = 0;
};

} // namespace help
