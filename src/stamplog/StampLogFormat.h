#pragma once

#include <QtGlobal>

#include <array>

namespace stamplog {

// The stamp log is a JSON object: a header (format, version, program, width, height, base,
// seed) and "stamps", one object per placement. Readers refuse a version above their own.
inline constexpr char16_t kFormatName[] = u"tessarium-stamps";
inline constexpr int kFormatVersion = 1;

// The one size limit of a log, kept by the writer and the reader alike, so that every log the
// program writes can be read back, and a damaged or hostile file cannot take all memory.
inline constexpr qint64 kMaxLogBytes = qint64{256} * 1024 * 1024;
// The shortest entry the writer writes, with the line break and indent before it:
// {"slot":0,"file":"","orientation":0,"x":0,"y":0,"blend":"hell"}
inline constexpr qint64 kLeastStampBytes = 73;
// More stamps than this cannot fit into kMaxLogBytes; a fill stops keeping its log there.
inline constexpr qint64 kMaxLogStamps = kMaxLogBytes / kLeastStampBytes;

// editor::BlendMode in its order, spelt as the command line takes it.
inline constexpr std::array<const char16_t*, 3> kBlendNames{u"kopie", u"dunkel", u"hell"};

// The parts that wrapped: index + 1 is 1 for x, 2 for y, 3 for both. Nothing wrapped: no field.
inline constexpr std::array<const char16_t*, 3> kWrapNames{u"x", u"y", u"xy"};

} // namespace stamplog
