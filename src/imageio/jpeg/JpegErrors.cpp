/*
 * Implements JpegErrors' callbacks, finding the object from cinfo->err, which works because
 * manager is its first member.
 */
#include "JpegErrors.h"

namespace imageio {

namespace {

JpegErrors& errorsOf(j_common_ptr cinfo) {
    return *reinterpret_cast<JpegErrors*>(cinfo->err);
}

} // namespace

void* JpegErrors::owner(j_common_ptr cinfo) {
    return errorsOf(cinfo).context;
}

QString JpegErrors::message() const {
    return QStringLiteral("JPEG-Fehler #%1").arg(manager.msg_code);
}

void JpegErrors::exitToCaller(j_common_ptr cinfo) {
    // Never returns; the caller's setjmp sees 1.
    std::longjmp(errorsOf(cinfo).jump, 1);
}

void JpegErrors::ignoreMessage(j_common_ptr, int) {}

} // namespace imageio
