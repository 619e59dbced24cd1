/*
 * Writes a save into a fresh file beside the resolved target and renames it over the target only
 * after closing it, keeping a second link to the old target so it can be put back. resolve() fixes
 * the real file and its permissions before anything is created. The phases finish(), replace(),
 * then keepNew() or restoreOld() run in that order; commit() runs all three for one file, and the
 * destructor removes what was left unfinished.
 */
#include "SaveTarget.h"

#include "LocalPath.h"
#include "SystemReason.h"
#include "errors/UserFacingError.h"

#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace imageio {

namespace {

// Each attempt draws a fresh random name; only EEXIST leads to another try.
constexpr int kNameAttempts = 100;

// Example: /a/b.png gives /a/.b.png.tmp- plus a base-36 random number; with no slash, lastIndexOf
// gives -1, so the prefix is empty and the whole name follows the dot.
QByteArray besideName(const QByteArray& target) {
    const qsizetype slash = target.lastIndexOf('/');
    return target.left(slash + 1) + '.' + target.mid(slash + 1) + ".tmp-" +
           QByteArray::number(QRandomGenerator::global()->generate64(), 36);
}

bool isRegular(int fd) {
    struct stat info {};
    return ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
}

[[noreturn]] void refuse(const QString& path, const QString& reason) {
    throw errors::UserFacingError(
        QStringLiteral("Datei \"%1\" kann nicht erstellt werden. %2").arg(path, reason));
}

struct Resolved {
    QByteArray file;
    bool exists = false;
    unsigned mode = 0;
};

// Replacing whatever the name points at would turn a device, a FIFO or a folder into a file.
Resolved resolve(const QString& path) {
    Resolved target{localPath(path)};
    struct stat link {};
    // lstat succeeds on a dangling link, so only a name with nothing under it reaches ENOENT; the
    // stat below then refuses the dangling link.
    if (::lstat(target.file.constData(), &link) != 0) {
        if (errno != ENOENT) {
            refuse(path, systemReason(errno));
        }
        return target;
    }
    struct stat info {};
    if (::stat(target.file.constData(), &info) != 0 || !S_ISREG(info.st_mode)) {
        refuse(path,
               QStringLiteral("Sie ist keine reguläre Datei (sondern ein Ordner, ein Gerät, "
                              "eine FIFO oder ein Verweis ins Leere) und bleibt unverändert."));
    }
    // The link is swapped for the path it resolves to, so the rename lands on the linked file and
    // the link itself stays.
    if (S_ISLNK(link.st_mode)) {
        char resolved[PATH_MAX];
        if (::realpath(target.file.constData(), resolved) == nullptr) {
            refuse(path, systemReason(errno));
        }
        target.file = resolved;
    }
    target.exists = true;
    // Only the permission bits are kept, for the fchmod of the new file.
    target.mode = info.st_mode & 07777;
    return target;
}

} // namespace

void checkSaveTarget(const QString& path) {
    resolve(path);
}

SaveTarget::SaveTarget(const QString& path) : path_(path) {
    const Resolved resolved = resolve(path);
    target_ = resolved.file;
    targetExists_ = resolved.exists;
    targetMode_ = resolved.mode;
    openBeside();
}

// keepNew first drops any kept old file of a replaced target; discard then closes and unlinks a
// new file that never replaced it.
SaveTarget::~SaveTarget() {
    keepNew();
    discard();
}

void SaveTarget::refuseWithCode(int errorCode) const {
    refuse(path_, systemReason(errorCode));
}

void SaveTarget::openBeside() {
    int error = EEXIST;
    for (int attempt = 0; attempt < kNameAttempts && error == EEXIST; ++attempt) {
        written_ = besideName(target_);
        // A new file takes the user's umask; a replaced one keeps its permissions below.
        fd_ = ::open(written_.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ >= 0) {
            if (targetExists_) {
                ::fchmod(fd_, targetMode_);
            }
            return;
        }
        error = errno;
    }
    written_.clear();
    // A folder the user may not write still lets a writable file in it be written in place.
    if ((error == EACCES || error == EPERM) && targetExists_ && openInPlace()) {
        return;
    }
    refuseWithCode(error);
}

bool SaveTarget::openInPlace() {
    // Non-blocking and checked on the open file: the name may have changed since it was resolved.
    fd_ = ::open(target_.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0) {
        return false;
    }
    // Truncation comes only after the open descriptor proves to be a regular file, so a FIFO or
    // device swapped in under the name is never truncated.
    if (!isRegular(fd_) || ::ftruncate(fd_, 0) != 0) {
        ::close(fd_);
        fd_ = -1;
        return false;
    }
    written_ = target_;
    return true;
}

void SaveTarget::write(const char* data, std::size_t size) {
    // write may take fewer bytes than asked, hence the loop; a return of zero is reported as
    // ENOSPC.
    while (size > 0) {
        const ssize_t done = ::write(fd_, data, size);
        if (done < 0 && errno == EINTR) {
            continue;
        }
        if (done <= 0) {
            refuseWithCode(done < 0 ? errno : ENOSPC);
        }
        data += done;
        size -= std::size_t(done);
    }
}

void SaveTarget::commit() {
    finish();
    replace();
    keepNew();
}

void SaveTarget::finish() {
    // fd_ is cleared before close, so a failed close is not repeated by discard.
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) {
        refuseWithCode(errno);
    }
}

void SaveTarget::replace() {
    if (written_ == target_) {
        written_.clear();
        replaced_ = true;
        return;
    }
    if (targetExists_) {
        old_ = besideName(target_);
        // Where the file system refuses a second link, old_ stays empty and the old target cannot
        // be put back.
        if (::link(target_.constData(), old_.constData()) != 0) {
            old_.clear();
        }
    }
    if (::rename(written_.constData(), target_.constData()) != 0) {
        const int error = errno;
        // Drops the link just made, since the target was never replaced.
        keepNew();
        refuseWithCode(error);
    }
    written_.clear();
    replaced_ = true;
}

void SaveTarget::keepNew() {
    if (!old_.isEmpty()) {
        ::unlink(old_.constData());
        old_.clear();
    }
}

void SaveTarget::restoreOld() {
    if (!replaced_) {
        return;
    }
    if (!old_.isEmpty()) {
        ::rename(old_.constData(), target_.constData());
        old_.clear();
    } else if (!targetExists_) {
        ::unlink(target_.constData());
    }
    replaced_ = false;
}

void SaveTarget::discard() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!written_.isEmpty() && written_ != target_) {
        ::unlink(written_.constData());
    }
}

} // namespace imageio
