#include "Variants.h"

#include "Generator.h"

#include "errors/UserFacingError.h"
#include "imageio/facade/PictureSaver.h"
#include "imageio/files/SaveTarget.h"
#include "stamplog/StampLogWriter.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <exception>
#include <thread>
#include <vector>

namespace fill {

namespace {

// The picture and, when `logPath` is given, the log of the stamps that made it, as one step:
// neither is left behind without the other.
void writeOne(editor::TextureSession& session, std::uint64_t seed, const QString& path,
              const QString& logPath) {
    generate(session, seed);
    imageio::SaveBatch batch;
    imageio::savePictureInto(session.texture(), path, batch);
    if (!logPath.isEmpty()) {
        editor::StampLog log = session.stampLog();
        log.seed = seed;
        stamplog::saveStampLogInto(log, logPath, batch);
    }
    batch.commit();
}

// What made a variant fail, kept until every thread has ended and then thrown as a single run
// throws it, so it reaches the user with the same message and exit code.
std::exception_ptr failureOf(const editor::TextureSession& start, std::uint64_t seed,
                             const QString& path, const QString& logPath) {
    try {
        editor::TextureSession variant = start.copyWithoutHistory();
        writeOne(variant, seed, path, logPath);
        return {};
    } catch (const std::bad_alloc&) {
        return std::make_exception_ptr(
            errors::UserFacingError(QStringLiteral("Zu wenig Speicher für \"%1\".").arg(path)));
    } catch (...) {
        return std::current_exception();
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

void checkTargets(const FillJob& job) {
    const auto check = [&job](const QString& path) {
        if (path.isEmpty()) {
            return;
        }
        if (job.repeat <= 1) {
            imageio::checkSaveTarget(path);
            return;
        }
        for (int k = 1; k <= job.repeat; ++k) {
            imageio::checkSaveTarget(variantPath(path, k));
        }
    };
    check(job.outputPath);
    check(job.logPath);
}

void writeVariants(const FillJob& job, editor::TextureSession& session, std::uint64_t seed) {
    if (job.repeat <= 1) {
        writeOne(session, seed, job.outputPath, job.logPath);
        return;
    }
    std::vector<std::exception_ptr> failures(std::size_t(job.repeat));
    std::atomic<int> next{0};
    const auto work = [&] {
        for (int k = next++; k < job.repeat; k = next++) {
            const QString logPath =
                job.logPath.isEmpty() ? QString() : variantPath(job.logPath, k + 1);
            failures[std::size_t(k)] = failureOf(session, seed + std::uint64_t(k),
                                                 variantPath(job.outputPath, k + 1), logPath);
        }
    };
    // The variants share the thread budget: one fill each while they outnumber it, the spare
    // threads making pieces otherwise.
    const int parallel = std::clamp(job.threads, 1, job.repeat);
    session.setFillThreads(std::max(1, job.threads / parallel));
    std::vector<std::jthread> workers;
    for (int t = 0; t < parallel; ++t) {
        workers.emplace_back(work);
    }
    workers.clear();
    for (const std::exception_ptr& failure : failures) {
        if (failure) {
            std::rethrow_exception(failure);
        }
    }
}

} // namespace fill
