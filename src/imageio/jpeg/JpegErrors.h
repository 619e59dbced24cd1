#pragma once

#include <QString>

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace imageio {

// libjpeg's error manager for one compression or decompression: warnings are dropped, and an
// error jumps back to `jump`, which the caller's one libjpeg-driving function has set.
struct JpegErrors {
    jpeg_error_mgr manager{}; // first member: libjpeg hands back &manager as cinfo->err
    std::jmp_buf jump{};
    void* context = nullptr;

    // Call before jpeg_create_*; `context` is handed back by owner().
    template <class Info> void install(Info& cinfo, void* ownerContext) {
        cinfo.err = jpeg_std_error(&manager);
        manager.error_exit = exitToCaller;
        manager.emit_message = ignoreMessage;
        context = ownerContext;
    }

    static void* owner(j_common_ptr cinfo);

    // "JPEG-Fehler #n" with libjpeg's number for the last error.
    QString message() const;

private:
    [[noreturn]] static void exitToCaller(j_common_ptr cinfo);
    static void ignoreMessage(j_common_ptr cinfo, int level);
};

} // namespace imageio
