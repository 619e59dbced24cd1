#pragma once

#include <QtGlobal>

#include <array>

namespace stamplog {

// The stamp log is a JSON object: a header (format, version, program, width, height, base,
// seed) and "stamps", one object per placement. Readers refuse a version above their own.
inline constexpr char16_t kFormatName[] = u"tessarium-stamps";
inline constexpr int kFormatVersion = 1;

// A log is read whole before anything uses it; the cap keeps a damaged or hostile file from
// taking all memory (a million stamps need well under this).
inline constexpr qint64 kMaxLogBytes = qint64{256} * 1024 * 1024;

// editor::BlendMode in its order, spelt as the command line takes it.
inline constexpr std::array<const char16_t*, 3> kBlendNames{u"kopie", u"dunkel", u"hell"};

// The parts that wrapped: index + 1 is 1 for x, 2 for y, 3 for both. Nothing wrapped: no field.
inline constexpr std::array<const char16_t*, 3> kWrapNames{u"x", u"y", u"xy"};

} // namespace stamplog
