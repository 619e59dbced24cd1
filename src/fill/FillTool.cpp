/*
 * Runs the command-line program from arguments to exit code. runFillTool parses the arguments,
 * refuses a bad output extension before any work, and either prints help or version or hands the
 * job to runJob. runJob checks for file clashes, then either replays a stamp log or opens the
 * session, checks the log limit, prints the seed and writes the variants. Every error is caught
 * there and turned into one German line on `err` and exit code 1 or 2.
 */
#include "FillTool.h"

#include "CommandLine.h"
#include "DistinctFiles.h"
#include "JobSession.h"
#include "LogLimit.h"
#include "Replay.h"
#include "Variants.h"

#include "editor/paint/Resample.h"
#include "editor/raster/SizeLimit.h"
#include "errors/UserFacingError.h"
#include "imageio/facade/PictureSaver.h"
#include "imageio/files/SystemReason.h"

#include <chrono>
#include <random>
#include <system_error>

namespace fill {

namespace {

constexpr int kDone = 0;
constexpr int kFailed = 1;
constexpr int kRefused = 2;

std::uint64_t freshSeed() {
    std::random_device device;
    const auto now = static_cast<std::uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count());
    // The clock's ticks are XORed with one device draw shifted into the upper 32 bits and another
    // in the lower, so the seed does not rest on the clock alone.
    return now ^ (std::uint64_t{device()} << 32) ^ device();
}

QString tooLargeStamp() {
    return QStringLiteral(
               "Ein gedrehtes oder vergrößertes Stück wäre größer als erlaubt (höchstens "
               "%1 Pixel je Seite und %2 Megapixel). --scale verkleinern.")
        .arg(editor::kMaxSide)
        .arg(editor::kMaxPixels / (1024 * 1024));
}

int fail(QTextStream& err, const QString& message, int code) {
    err << "tessarium-fill: " << message << Qt::endl;
    return code;
}

// Whether everything printed so far reached the output: a lost seed could not remake the file.
bool printed(QTextStream& out) {
    out.flush();
    return out.status() == QTextStream::Ok;
}

int runJob(const FillJob& job, QTextStream& out, QTextStream& err) {
    try {
        checkDistinctFiles(job);
        if (job.replay) {
            replayJob(job);
            return kDone;
        }
        checkTargets(job);
        editor::TextureSession session = openJob(job);
        checkLogFits(job, session.texture().width(), session.texture().height());
        // The seed is printed before any file is written, so the seed behind the files is known
        // even if writing fails; variant n then uses this seed plus n − 1.
        const std::uint64_t seed = job.seed.value_or(freshSeed());
        out << "Startwert: " << QString::number(seed) << Qt::endl;
        if (!printed(out)) {
            return fail(err, QStringLiteral("Die Standardausgabe lässt sich nicht schreiben."),
                        kFailed);
        }
        writeVariants(job, session, seed);
        return kDone;
    } catch (const JobRefused& error) {
        return fail(err, error.message(), kRefused);
    } catch (const errors::UserFacingError& error) {
        return fail(err, error.message(), kFailed);
    } catch (const editor::ResultTooLarge&) {
        return fail(err, tooLargeStamp(), kFailed);
    } catch (const std::bad_alloc&) {
        return fail(err, QStringLiteral("Zu wenig Speicher für \"%1\".").arg(job.outputPath),
                    kFailed);
    } catch (const std::system_error& error) {
        return fail(err, imageio::systemReason(error.code().value()), kFailed);
    }
}

} // namespace

int runFillTool(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    CommandLine line;
    try {
        line = parseCommandLine(arguments);
        if (!line.helpWanted && !line.versionWanted) {
            // Refused before any work, so a wrong name costs no fill.
            imageio::checkSaveExtension(line.job.outputPath);
        }
    } catch (const errors::UserFacingError& error) {
        // A parse or extension error exits with 2 and a pointer to the help.
        fail(err, error.message(), kRefused);
        err << "Hilfe: tessarium-fill --help" << Qt::endl;
        return kRefused;
    }
    if (line.helpWanted || line.versionWanted) {
        out << (line.helpWanted ? helpText() : versionText());
        return printed(out)
                   ? kDone
                   : fail(err, QStringLiteral("Die Standardausgabe lässt sich nicht schreiben."),
                          kFailed);
    }
    return runJob(line.job, out, err);
}

} // namespace fill
