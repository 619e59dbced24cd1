#pragma once

namespace help {

// The Windows code page the help document is written in, one byte to one UTF-16 unit.
char16_t cp1252ToUnicode(unsigned char byte);

} // namespace help
