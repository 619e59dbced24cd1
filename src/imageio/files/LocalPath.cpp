/*
 * Converts file names between the system's bytes and QString without loss. Valid UTF-8 sequences
 * decode normally, and each other byte is stored as a lone surrogate at U+DC00 plus that byte.
 * localPath reverses this by encoding the text runs as UTF-8 and putting escaped units back as raw
 * bytes. pathExists hands those bytes to lstat.
 */
#include "LocalPath.h"

#include <sys/stat.h>

namespace imageio {

namespace {

constexpr char16_t kEscapeBase = 0xDC00;

// The length of the valid UTF-8 sequence at `at`, or 0.
int validSequenceAt(const QByteArray& bytes, qsizetype at) {
    const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(at);
    // ASCII is always valid, so only bytes 0x80 to 0xFF are ever escaped.
    if (lead < 0x80) {
        return 1;
    }
    // 0xC0, 0xC1, 0xF5 to 0xFF and stray continuation bytes 0x80 to 0xBF start no sequence and
    // give 0.
    const int length = lead >= 0xC2 && lead <= 0xDF   ? 2
                       : lead >= 0xE0 && lead <= 0xEF ? 3
                       : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                      : 0;
    // A sequence cut short by the end of the name is escaped byte by byte.
    if (length == 0 || at + length > bytes.size()) {
        return 0;
    }
    for (int k = 1; k < length; ++k) {
        if ((byte(at + k) & 0xC0) != 0x80) {
            return 0;
        }
    }
    const unsigned char second = byte(at + 1);
    // Overlong forms, surrogates and values beyond U+10FFFF are not valid UTF-8.
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) ||
        (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second > 0x8F)) {
        return 0;
    }
    return length;
}

bool isEscapedByte(char16_t unit) {
    return unit >= kEscapeBase + 0x80 && unit <= kEscapeBase + 0xFF;
}

} // namespace

QString pathFromLocal(const QByteArray& bytes) {
    QString text;
    text.reserve(bytes.size());
    for (qsizetype at = 0; at < bytes.size();) {
        const int length = validSequenceAt(bytes, at);
        if (length == 0) {
            // A Latin-1 0xE9 not followed by continuation bytes becomes U+DCE9.
            text.append(QChar(kEscapeBase + static_cast<unsigned char>(bytes[at])));
            ++at;
            continue;
        }
        text.append(QString::fromUtf8(bytes.constData() + at, length));
        at += length;
    }
    return text;
}

QByteArray localPath(const QString& path) {
    QByteArray bytes;
    bytes.reserve(path.size());
    qsizetype start = 0; // the text since the last escaped byte
    for (qsizetype at = 0; at < path.size(); ++at) {
        const char16_t unit = path[at].unicode();
        // A low surrogate after a high one is half of a character, not a byte.
        if (isEscapedByte(unit) && (at == 0 || !path[at - 1].isHighSurrogate())) {
            // The text since the previous escape is encoded in one piece, so surrogate pairs
            // inside it stay together.
            bytes.append(QStringView(path).mid(start, at - start).toUtf8());
            // U+DCE9 minus U+DC00 gives back the byte 0xE9.
            bytes.append(static_cast<char>(unit - kEscapeBase));
            start = at + 1;
        }
    }
    // The trailing run; with no escapes this is the whole path as UTF-8.
    bytes.append(QStringView(path).mid(start).toUtf8());
    return bytes;
}

bool pathExists(const QString& path) {
    // lstat examines a link itself rather than its target, so a dangling link still counts.
    struct stat info {};
    return ::lstat(localPath(path).constData(), &info) == 0;
}

} // namespace imageio
