#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>

namespace imageio {

// The file a save writes, whole or not at all. The target is resolved first: a link to a
// regular file writes through to that file, and anything else that exists under the name (a
// folder, a device, a FIFO, a link to one) is refused and left alone. The bytes go to a new file
// beside the target, which replaces it only on commit(); an unfinished save removes it. Only an
// existing writable file in a folder the user may not write is written in place.
// Every failure throws errors::UserFacingError "Datei "%1" kann nicht erstellt werden. %2" with the
// name as given and the reason.
class SaveTarget {
public:
    explicit SaveTarget(const QString& path);
    ~SaveTarget();
    SaveTarget(const SaveTarget&) = delete;
    SaveTarget& operator=(const SaveTarget&) = delete;

    void write(const char* data, std::size_t size);
    void commit();

    // commit() in two halves, so that several files can be finished first and replace their
    // targets together (SaveBatch). replace() keeps the old target under a name beside it until
    // keepNew() or restoreOld() decides, where the file system allows a second link.
    void finish();
    void replace();
    void keepNew();
    void restoreOld();

private:
    [[noreturn]] void refuseWithCode(int errorCode) const;
    void openBeside();
    bool openInPlace();
    void discard();

    QString path_;       // as the user named it, for messages
    QByteArray target_;  // the file that ends up holding the picture
    QByteArray written_; // the file being written: a new one beside the target, or the target
    QByteArray old_;     // the replaced target, kept until the batch is done
    bool replaced_ = false;
    int fd_ = -1;
    bool targetExists_ = false;
    unsigned targetMode_ = 0;
};

// Throws the refusal SaveTarget gives for a name it will not replace, and nothing else: checked
// before the user is asked about overwriting.
void checkSaveTarget(const QString& path);

} // namespace imageio
