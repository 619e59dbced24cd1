#pragma once

#include <QString>

namespace imageio {

// The German reason for a failed system call, for the messages the user reads: the causes a
// user can meet in words, any other with its code.
QString systemReason(int errorCode);

} // namespace imageio
