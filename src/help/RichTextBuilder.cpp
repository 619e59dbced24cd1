#include "help/RichTextBuilder.h"

#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextDocument>

namespace help {

namespace {

// Characters plus paragraphs; a real help document has a few ten thousand.
constexpr std::size_t kMaxUnits = std::size_t{1} << 18;

// Control characters, the document model's own object and frame markers, and non-characters
// are left out.
bool isShowable(char16_t unit) {
    if (unit < 0x20) {
        return unit == u'\t';
    }
    return unit != 0xFFFC && !(unit >= 0xFDD0 && unit <= 0xFDEF) && unit < 0xFFFE;
}

QTextBlockFormat blockFormat(Qt::Alignment alignment) {
    QTextBlockFormat format;
    format.setAlignment(alignment);
    return format;
}

} // namespace

RichTextBuilder::RichTextBuilder(QTextDocument& target, const ColorTable& colors)
    : cursor_(&target), colors_(colors) {
    cursor_.beginEditBlock(); // one layout at the end instead of one per run
}

bool RichTextBuilder::full() const {
    return units_ >= kMaxUnits;
}

void RichTextBuilder::append(char16_t unit, const CharState& chars) {
    if (full() || !isShowable(unit)) {
        return;
    }
    if (chars != pendingChars_) {
        flush();
        pendingChars_ = chars;
    }
    appendUnit(unit);
    ++units_;
}

void RichTextBuilder::endParagraph(const GroupState& state) {
    if (full()) {
        return;
    }
    flush();
    alignBlock(state.alignment);
    cursor_.insertBlock(QTextBlockFormat(), charFormat(state.chars));
    blockAlignment_ = {};
    ++units_;
}

void RichTextBuilder::finish(const GroupState& state) {
    flush();
    alignBlock(state.alignment);
    cursor_.endEditBlock();
}

// Setting a block format is costly, so only a changed alignment is set.
void RichTextBuilder::alignBlock(Qt::Alignment alignment) {
    if (alignment != blockAlignment_) {
        cursor_.setBlockFormat(blockFormat(alignment));
        blockAlignment_ = alignment;
    }
}

// A lone surrogate half becomes the replacement character, so the layout never sees one.
void RichTextBuilder::appendUnit(char16_t unit) {
    const bool openHigh = !pending_.isEmpty() && pending_.back().isHighSurrogate();
    if (openHigh && !QChar::isLowSurrogate(unit)) {
        pending_.back() = QChar::ReplacementCharacter;
    }
    if (!openHigh && QChar::isLowSurrogate(unit)) {
        unit = QChar::ReplacementCharacter;
    }
    pending_.append(QChar(unit));
}

void RichTextBuilder::flush() {
    if (pending_.isEmpty()) {
        return;
    }
    if (pending_.back().isHighSurrogate()) {
        pending_.back() = QChar::ReplacementCharacter;
    }
    cursor_.insertText(pending_, charFormat(pendingChars_));
    pending_.clear();
}

QTextCharFormat RichTextBuilder::charFormat(const CharState& chars) const {
    QTextCharFormat format;
    format.setFontWeight(chars.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(chars.italic);
    format.setFontUnderline(chars.underline);
    if (chars.halfPoints > 0) {
        format.setFontPointSize(chars.halfPoints / 2.0);
    }
    if (const QColor color = colors_.at(chars.color); color.isValid()) {
        format.setForeground(color);
    }
    return format;
}

} // namespace help
