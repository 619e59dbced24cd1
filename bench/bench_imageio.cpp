// Loading and saving a 4096 × 4096 texture against the libraries' own work on the same file:
// each pair runs in this process, and the summary prints our time as a ratio to the baseline.
#include "imageio/facade/PictureLoader.h"
#include "imageio/facade/PictureSaver.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include "RatioReport.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <jpeglib.h>
#include <png.h>
#include <unistd.h>

namespace {

// Every RGB buffer and the whole raw row data come to 4096 × 4096 × 3 = 50,331,648 bytes, and the
// row offsets below assume rows exactly kSide pixels wide.
constexpr int kSide = 4096;

// Gradients with a little noise: compresses like a photograph, not like a flat test card.
editor::Bitmap photoLike() {
    editor::Bitmap picture(kSide, kSide);
    // The fixed seed makes every run build the identical picture, so timings and file sizes
    // compare between runs.
    std::uint32_t state = 1;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            // The multiply and add wrap modulo 2^32; only the top four bits are kept below, so the
            // noise is 0..15.
            state = state * 1664525u + 1013904223u;
            const std::uint32_t noise = state >> 28;
            // Opaque alpha, red from 16-pixel column bands, green from row bands, blue from
            // 32-pixel diagonal bands, each plus the noise and wrapped by & 0xFF. For x=40, y=20,
            // noise 3: red 2+3=5, green 1+3=4, blue 60/32+3=4.
            picture.row(y)[x] = 0xFF000000u | ((x / 16 + noise) & 0xFF) << 16 |
                                ((y / 16 + noise) & 0xFF) << 8 | (((x + y) / 32 + noise) & 0xFF);
        }
    }
    return picture;
}

// Member order matters: dir is declared before jpeg and png because their initializers call
// dir.filePath, and picture is built before the constructor body saves and converts it.
struct Files {
    QTemporaryDir dir;
    editor::Bitmap picture = photoLike();
    std::string jpeg = dir.filePath("bench.jpg").toStdString();
    std::string png = dir.filePath("bench.png").toStdString();
    std::vector<JSAMPLE> rgb; // the picture as RGB rows, as the libraries take them

    Files() {
        // These two files are the fixtures the decode benchmarks read; they are written once,
        // outside any timing.
        imageio::savePicture(picture, QString::fromStdString(jpeg));
        imageio::savePicture(picture, QString::fromStdString(png));
        // Reserving the exact size keeps the inserts below from ever reallocating.
        rgb.reserve(static_cast<std::size_t>(kSide) * kSide * 3);
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                // The casts keep the low byte of each shift: red, green, blue. Alpha is dropped to
                // match the three components the libraries are given.
                const auto p = picture.row(y)[x];
                rgb.insert(rgb.end(), {static_cast<JSAMPLE>(p >> 16), static_cast<JSAMPLE>(p >> 8),
                                       static_cast<JSAMPLE>(p)});
            }
        }
    }
};

// The function-local static is built on first call; main calls it before any benchmark runs, so
// building the fixtures is never timed, and every benchmark shares this one instance.
Files& files() {
    static Files instance;
    return instance;
}

// A fresh output buffer per decode, as any load of a new file needs, left untouched until the
// library writes it.
std::unique_ptr<unsigned char[]> rgbBuffer() {
    // new[] without value-initialisation leaves the bytes unset, so no time goes into zeroing.
    // Each iteration pays one allocation, like a loader does for a new file.
    return std::unique_ptr<unsigned char[]>(new unsigned char[std::size_t{kSide} * kSide * 3]);
}

// libjpeg's own decode of the file into an RGB buffer.
void LibjpegDecode(benchmark::State& state) {
    for (auto _ : state) {
        const auto buffer = rgbBuffer();
        FILE* in = std::fopen(files().jpeg.c_str(), "rb");
        jpeg_decompress_struct cinfo{};
        jpeg_error_mgr errors{};
        cinfo.err = jpeg_std_error(&errors);
        jpeg_create_decompress(&cinfo);
        jpeg_stdio_src(&cinfo, in);
        // Each row is written kSide × 3 bytes after the last, so the decoded image must be kSide
        // pixels wide with three output components.
        jpeg_read_header(&cinfo, TRUE);
        jpeg_start_decompress(&cinfo);
        // output_scanline advances by the rows each read returns, so the loop ends after
        // output_height rows.
        while (cinfo.output_scanline < cinfo.output_height) {
            JSAMPROW row = buffer.get() + std::size_t{cinfo.output_scanline} * kSide * 3;
            jpeg_read_scanlines(&cinfo, &row, 1);
        }
        jpeg_finish_decompress(&cinfo);
        jpeg_destroy_decompress(&cinfo);
        std::fclose(in);
        // Marking the buffer as used keeps the decode from being optimised away.
        benchmark::DoNotOptimize(buffer.get());
    }
}

void LoadJpeg(benchmark::State& state) {
    const QString path = QString::fromStdString(files().jpeg);
    for (auto _ : state) {
        // The loaded picture counts as used, so the load cannot be dropped.
        benchmark::DoNotOptimize(imageio::loadPicture(path));
    }
}

// libjpeg's own encode of the same pixels (RGB rows) to a file, with the same settings.
void LibjpegEncode(benchmark::State& state) {
    // Its own file name keeps the baseline from overwriting the fixture the decode benchmarks
    // read.
    const std::string path = files().jpeg + ".base.jpg";
    for (auto _ : state) {
        FILE* out = std::fopen(path.c_str(), "wb");
        jpeg_compress_struct cinfo{};
        jpeg_error_mgr errors{};
        cinfo.err = jpeg_std_error(&errors);
        jpeg_create_compress(&cinfo);
        jpeg_stdio_dest(&cinfo, out);
        cinfo.image_width = kSide;
        cinfo.image_height = kSide;
        cinfo.input_components = 3;
        cinfo.in_color_space = JCS_RGB;
        // jpeg_set_defaults reads in_color_space, so the colour fields must be set before it.
        // Quality goes after it, because the defaults would reset it.
        jpeg_set_defaults(&cinfo);
        jpeg_set_quality(&cinfo, 90, TRUE);
        jpeg_start_compress(&cinfo, TRUE);
        // next_scanline counts the rows written so far. Each row points straight into the shared
        // RGB copy, so no per-row conversion is timed.
        while (cinfo.next_scanline < cinfo.image_height) {
            JSAMPROW row =
                files().rgb.data() + static_cast<std::size_t>(cinfo.next_scanline) * kSide * 3;
            jpeg_write_scanlines(&cinfo, &row, 1);
        }
        jpeg_finish_compress(&cinfo);
        jpeg_destroy_compress(&cinfo);
        std::fclose(out);
    }
}

void SaveJpeg(benchmark::State& state) {
    // Writing to a separate path leaves the decode fixture unchanged.
    const QString path = QString::fromStdString(files().jpeg + ".saved.jpg");
    for (auto _ : state) {
        imageio::savePicture(files().picture, path);
    }
}

// libpng's own decode of the file into an RGB buffer.
void LibpngDecode(benchmark::State& state) {
    for (auto _ : state) {
        const auto buffer = rgbBuffer();
        FILE* in = std::fopen(files().png.c_str(), "rb");
        // No transforms are set, so rows arrive in the file's own layout. They are placed kSide ×
        // 3 bytes apart in the RGB buffer.
        png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png_create_info_struct(png);
        png_init_io(png, in);
        png_read_info(png, info);
        for (int y = 0; y < kSide; ++y) {
            png_read_row(png, buffer.get() + std::size_t(y) * kSide * 3, nullptr);
        }
        // Destroying the read struct also frees the info struct passed with it.
        png_destroy_read_struct(&png, &info, nullptr);
        std::fclose(in);
        benchmark::DoNotOptimize(buffer.get());
    }
}

void LoadPng(benchmark::State& state) {
    const QString path = QString::fromStdString(files().png);
    for (auto _ : state) {
        benchmark::DoNotOptimize(imageio::loadPicture(path));
    }
}

// QFileInfo::size gives 0 for a file that does not exist, which main treats as "not measured".
std::int64_t fileSize(const std::string& path) {
    return QFileInfo(QString::fromStdString(path)).size();
}

// These are written after the timing loops and read by main. If either benchmark is filtered out,
// its size stays 0 and the size figure is skipped.
std::int64_t libpngDefaultSize = 0;
std::int64_t savedPngSize = 0;

// libpng writing the same pixels (RGB rows) to a file at its default settings.
void LibpngEncode(benchmark::State& state) {
    const std::string path = files().png + ".base.png";
    for (auto _ : state) {
        FILE* out = std::fopen(path.c_str(), "wb");
        png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png_create_info_struct(png);
        png_init_io(png, out);
        // 8 bits per channel, RGB, no interlace: the same pixels as the JPEG baseline, at libpng's
        // default compression and filtering.
        png_set_IHDR(png, info, kSide, kSide, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < kSide; ++y) {
            png_write_row(png, files().rgb.data() + std::size_t(y) * kSide * 3);
        }
        png_write_end(png, info);
        png_destroy_write_struct(&png, &info);
        std::fclose(out);
    }
    // Measured once after the loop: every iteration rewrites the same file, so this is the last
    // one's size.
    libpngDefaultSize = fileSize(path);
}

void SavePng(benchmark::State& state) {
    const std::string path = files().png + ".saved.png";
    for (auto _ : state) {
        imageio::savePicture(files().picture, QString::fromStdString(path));
    }
    // The same after-loop measurement, giving the figure main compares with libpng's default size.
    savedPngSize = fileSize(path);
}

// 24-bit rows padded to four bytes, after the 54 bytes of headers.
constexpr std::size_t kBmpSize = 54 + std::size_t{kSide} * kSide * 3;

// write(2) of a BMP's number of bytes from memory to a new file.
void WriteBytes(benchmark::State& state) {
    const std::string path = files().png + ".raw";
    // Only the byte count matters here; the content is a filler.
    const std::vector<char> bytes(kBmpSize, 'x');
    for (auto _ : state) {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        // write(2) may write fewer bytes than asked, so the loop resumes from done. It stops on an
        // error or a zero-byte write, so it cannot spin.
        for (std::size_t done = 0; done < bytes.size();) {
            const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
            if (written <= 0) {
                break;
            }
            done += std::size_t(written);
        }
        ::close(fd);
    }
}

// Measured against WriteBytes, this shows what the BMP save costs beyond writing the same number
// of bytes.
void SaveBmp(benchmark::State& state) {
    const QString path = QString::fromStdString(files().png + ".saved.bmp");
    for (auto _ : state) {
        imageio::savePicture(files().picture, path);
    }
}

// Each library baseline is registered next to the facade call it is compared with in main.
BENCHMARK(LibjpegDecode)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadJpeg)->Unit(benchmark::kMillisecond);
BENCHMARK(LibjpegEncode)->Unit(benchmark::kMillisecond);
BENCHMARK(SaveJpeg)->Unit(benchmark::kMillisecond);
BENCHMARK(LibpngDecode)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadPng)->Unit(benchmark::kMillisecond);
BENCHMARK(LibpngEncode)->Unit(benchmark::kMillisecond);
BENCHMARK(SavePng)->Unit(benchmark::kMillisecond);
BENCHMARK(WriteBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(SaveBmp)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // This builds the shared fixtures here, before RunSpecifiedBenchmarks starts any timing.
    files(); // the fixtures are made before any timing starts
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Each call names our benchmark first and its library baseline second, and passes the figure's
    // bound.
    printRatio(reporter, "LoadJpeg", "LibjpegDecode", 1.3);
    printRatio(reporter, "SaveJpeg", "LibjpegEncode", 1.3);
    printRatio(reporter, "LoadPng", "LibpngDecode", 0.75);
    printRatio(reporter, "SavePng", "LibpngEncode", 0.5);
    // Both sizes must have been measured; this also keeps the division away from zero.
    if (libpngDefaultSize > 0 && savedPngSize > 0) {
        printFigure("SavePng file size / LibpngEncode file size",
                    double(savedPngSize) / double(libpngDefaultSize), 1.15);
    }
    printRatio(reporter, "SaveBmp", "WriteBytes", 1.5);
    benchmark::Shutdown();
    return 0;
}
