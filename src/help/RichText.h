#pragma once

class QByteArray;
class QString;
class QTextDocument;

namespace help {

// Replaces the document's content with the rich text. Damaged or hostile input shows what it
// can: the reader never fails, keeps its memory bounded and reads in linear time.
void readRichText(QTextDocument& target, const QByteArray& rtf);

// Reads a rich-text file into the document. Throws errors::UserFacingError with the German text
// the user sees when the file cannot be read; the document is then left as it was.
void loadRichTextFile(QTextDocument& target, const QString& path);

} // namespace help
