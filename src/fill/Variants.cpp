#include "Variants.h"

#include "FillError.h"
#include "Generator.h"

#include "errors/UserFacingError.h"
#include "imageio/PictureSaver.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace fill {

namespace {

void writeOne(editor::TextureSession& session, std::uint64_t seed, const QString& path) {
    generate(session, seed);
    imageio::savePicture(session.texture(), path);
}

// The message of a failed variant, kept until every thread has ended.
QString failureOf(const editor::TextureSession& start, std::uint64_t seed, const QString& path) {
    try {
        editor::TextureSession variant = start.copyWithoutHistory();
        writeOne(variant, seed, path);
        return {};
    } catch (const errors::UserFacingError& error) {
        return error.message();
    } catch (const std::bad_alloc&) {
        return QStringLiteral("Zu wenig Speicher für \"%1\".").arg(path);
    }
}

} // namespace

QString variantPath(const QString& output, int number) {
    const QFileInfo info(output);
    const QString name = QStringLiteral("%1-%2").arg(info.completeBaseName()).arg(number);
    const QString file = info.suffix().isEmpty() ? name : name + u'.' + info.suffix();
    return info.path() == u"." && !output.startsWith(u"./") ? file
                                                            : QDir(info.path()).filePath(file);
}

void writeVariants(const FillJob& job, editor::TextureSession& session, std::uint64_t seed) {
    if (job.repeat <= 1) {
        writeOne(session, seed, job.outputPath);
        return;
    }
    std::vector<QString> failures(std::size_t(job.repeat));
    std::atomic<int> next{0};
    const auto work = [&] {
        for (int k = next++; k < job.repeat; k = next++) {
            failures[std::size_t(k)] =
                failureOf(session, seed + std::uint64_t(k), variantPath(job.outputPath, k + 1));
        }
    };
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::jthread> workers;
    for (unsigned t = 0; t < std::min<unsigned>(cores, unsigned(job.repeat)); ++t) {
        workers.emplace_back(work);
    }
    workers.clear();
    for (const QString& failure : failures) {
        if (!failure.isEmpty()) {
            throw FillError(failure);
        }
    }
}

} // namespace fill
