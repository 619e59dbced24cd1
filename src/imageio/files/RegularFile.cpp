#include "RegularFile.h"

#include "LocalPath.h"
#include "SystemReason.h"
#include "errors/UserFacingError.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace imageio {

namespace {

[[noreturn]] void refuse(const QFile& file, const QString& reason) {
    throw errors::UserFacingError(
        QStringLiteral("Datei %1 kann nicht geöffnet werden. %2").arg(file.fileName(), reason));
}

// Why the open descriptor cannot be read as a picture file; empty for a regular file.
QString reasonAgainst(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        return systemReason(errno);
    }
    if (S_ISDIR(info.st_mode)) {
        return systemReason(EISDIR);
    }
    return S_ISREG(info.st_mode) ? QString() : QStringLiteral("Keine reguläre Datei");
}

} // namespace

void openRegularFile(QFile& file) {
    // Non-blocking, so that opening a FIFO returns at once; the type is then read from the open
    // descriptor, which no rename between a check and the open can swap.
    const int fd =
        ::open(localPath(file.fileName()).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        refuse(file, systemReason(errno));
    }
    if (const QString reason = reasonAgainst(fd); !reason.isEmpty()) {
        ::close(fd);
        refuse(file, reason);
    }
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        refuse(file, file.errorString());
    }
}

} // namespace imageio
