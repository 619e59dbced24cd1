#include "DistinctFiles.h"

#include "FillError.h"
#include "Variants.h"

#include "imageio/files/LocalPath.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <sys/stat.h>

#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace fill {

namespace {

struct JobFile {
    QString option; // as the command line names it, for the message
    QString path;
    bool written = false;
    // Where the name leads: the resolved path, and for a file that exists its device and inode.
    QString resolved;
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
};

// The name with every link and "." or ".." resolved, as far as the folders exist.
QString resolvedPath(const QString& path) {
    const QFileInfo info(path);
    if (info.exists()) {
        return info.canonicalFilePath();
    }
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return folder.isEmpty() ? QDir::cleanPath(info.absoluteFilePath())
                            : QDir(folder).filePath(info.fileName());
}

JobFile identify(const char* option, const QString& path, bool written) {
    JobFile file{QString::fromLatin1(option), path, written, resolvedPath(path)};
    struct stat info {};
    if (::stat(imageio::localPath(path).constData(), &info) == 0) {
        file.exists = true;
        file.device = info.st_dev;
        file.inode = info.st_ino;
    }
    return file;
}

// The files the job writes: one, or the numbered variants of a repeat.
void addWritten(std::vector<JobFile>& files, const char* option, const QString& path, int repeat) {
    if (path.isEmpty()) {
        return;
    }
    if (repeat <= 1) {
        files.push_back(identify(option, path, true));
        return;
    }
    for (int k = 1; k <= repeat; ++k) {
        files.push_back(identify(option, variantPath(path, k), true));
    }
}

std::vector<JobFile> filesOf(const FillJob& job) {
    std::vector<JobFile> files;
    const int repeat = job.replay ? 1 : job.repeat;
    addWritten(files, "--output", job.outputPath, repeat);
    addWritten(files, "--log", job.logPath, repeat);
    if (!job.texturePath.isEmpty()) {
        files.push_back(identify("--texture", job.texturePath, false));
    }
    for (const QString& slot : job.slotPaths) {
        files.push_back(identify("--slot", slot, false));
    }
    if (job.replay) {
        files.push_back(identify("--replay", job.replay->logPath, false));
    }
    return files;
}

} // namespace

void checkDistinctFiles(const FillJob& job) {
    const std::vector<JobFile> files = filesOf(job);
    QHash<QString, std::size_t> byPath;
    std::map<std::pair<dev_t, ino_t>, std::size_t> byInode;
    // Written files come first, so the first of a pair is written whenever either is.
    for (std::size_t k = 0; k < files.size(); ++k) {
        const JobFile& file = files[k];
        std::optional<std::size_t> earlier;
        if (const auto it = byPath.constFind(file.resolved); it != byPath.constEnd()) {
            earlier = *it;
        } else if (const auto at = byInode.find({file.device, file.inode});
                   file.exists && at != byInode.end()) {
            earlier = at->second;
        }
        if (earlier && files[*earlier].written) {
            const JobFile& first = files[*earlier];
            throw JobRefused(QStringLiteral("%1 \"%2\" und %3 \"%4\" sind dieselbe Datei; die "
                                            "eine würde die andere ersetzen.")
                                 .arg(first.option, first.path, file.option, file.path));
        }
        byPath.insert(file.resolved, k);
        if (file.exists) {
            byInode.emplace(std::pair{file.device, file.inode}, k);
        }
    }
}

} // namespace fill
