// Image pipeline against references measured in the same run: OpenCV's demosaicing, memcpy of
// the same bytes, and libpng / libjpeg-turbo called directly.
#include <benchmark/benchmark.h>
#include <png.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <jpeglib.h>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "RatioReporter.h"
#include "korvantis/Image.h"

#ifdef KORV_HAVE_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

using namespace Korvantis;

namespace {

// One frame is 2448 * 2048 = 5,013,504 pixels. Both sides are even, so a Bayer scene holds whole
// 2x2 cells, and 2448 pixels of 10 or 12 bits fill whole bytes (3060 or 3672 a row).
constexpr std::size_t kW = 2448, kH = 2048;

// A camera-like scene: gradients, edges and a little noise (compresses like a real image).
std::vector<uint8_t> Scene(std::size_t bytesPerPixel) {
    std::vector<uint8_t> v(kW * kH * bytesPerPixel);
    // The seed is fixed, so each call with the same bytesPerPixel yields the same bytes. The
    // library and its reference therefore work on identical input although each builds its own
    // scene.
    std::mt19937 rng(1);
    for (std::size_t y = 0; y < kH; ++y)
        for (std::size_t x = 0; x < kW * bytesPerPixel; ++x) {
            // x counts bytes, so x / bytesPerPixel is the pixel column, while the checkerboard
            // flips every 64 bytes and every 64 rows. With one byte a pixel, x = 1224 and y = 1024
            // give 127 + 48 = 175; 19 ^ 16 = 3 is odd, which adds 40 and makes 215.
            const unsigned base = unsigned((x / bytesPerPixel) * 255 / kW + y * 97 / kH) + (((x / 64) ^ (y / 64)) & 1) * 40;
            // The noise adds 0 to 7, and the cast wraps modulo 256. In the bottom right corner of
            // a one-byte scene the base is 254 + 96 + 40 = 390, stored as 134 to 141, which adds
            // further edges.
            v[y * kW * bytesPerPixel + x] = uint8_t(base + (rng() & 7));
        }
    return v;
}

ImagePtr SceneImage(PixelFormatEnums f, std::size_t bytesPerPixel) {
    const std::vector<uint8_t> bytes = Scene(bytesPerPixel);
    return Image::Create(kW, kH, 0, 0, f, bytes.data());
}

// Nothing here resets the thread count afterwards, so a benchmark that depends on it has to set it
// before its own loop. The label puts the choice in the report.
void Threads(benchmark::State& state, bool all) {
    detail::SetImageProcessingThreads(all ? 0 : 1);
    state.SetLabel(all ? "all cores" : "1 thread");
}

// Ratios printed after the run: each section adds its (measured, reference) pairs.
std::vector<std::pair<std::string, std::string>>& Ratios() {
    // A function-local static is constructed on first use, so the AddRatios calls that run during
    // static initialisation find a live vector whatever their order.
    static std::vector<std::pair<std::string, std::string>> ratios;
    return ratios;
}
// The return value carries nothing. It exists so that a call can initialise a namespace-scope
// constant, which is how the pairs are registered before main starts.
int AddRatios(std::initializer_list<std::pair<std::string, std::string>> pairs) {
    Ratios().insert(Ratios().end(), pairs);
    return 0;
}

// ---- Demosaicing -----------------------------------------------------------------------------

void BM_BilinearBayerRG8ToBGR8(benchmark::State& state) {
    const bool all = state.range(0) != 0;
    Threads(state, all);
    ImagePtr bayer = SceneImage(PixelFormat_BayerRG8, 1);
    // The converted image is a temporary, so its creation and its destruction are both inside the
    // timed region.
    for (auto _ : state) benchmark::DoNotOptimize(bayer->Convert(PixelFormat_BGR8, BILINEAR));
    // The rate counts the bytes read, one a pixel, and not the three a pixel written. CvtColor
    // counts its input in the same way, so the two rates compare directly.
    state.SetBytesProcessed(int64_t(state.iterations() * kW * kH));
}
// Arg(0) is the single-thread row and Arg(1) the one on all cores. Wall-clock time is needed
// because the default CPU time covers the main thread alone and would leave out work done by other
// threads.
BENCHMARK(BM_BilinearBayerRG8ToBGR8)->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);

#ifdef KORV_HAVE_OPENCV
// OpenCV's cvtColor of the scene with `channels` bytes a pixel, a new image each time as
// Convert makes one, on one thread or all cores.
void CvtColor(benchmark::State& state, int channels, int code, bool all) {
    // OpenCV takes a count of 0 as "run sequentially", whereas Threads passes 0 for all cores, so
    // the number of cores is spelled out here.
    cv::setNumThreads(all ? int(std::thread::hardware_concurrency()) : 1);
    state.SetLabel(all ? "all cores" : "1 thread");
    const std::vector<uint8_t> bytes = Scene(std::size_t(channels));
    // The Mat wraps the vector's memory without copying it, so bytes must outlive the loop. The
    // constructor wants a non-const pointer, but cvtColor only reads its source. Rows come before
    // columns.
    cv::Mat in(int(kH), int(kW), CV_8UC(channels), const_cast<uint8_t*>(bytes.data()));
    for (auto _ : state) {
        // Declared inside the loop on purpose: a Mat kept across iterations would reuse its
        // buffer, and the reference would no longer pay for a new image each time.
        cv::Mat out;
        cv::cvtColor(in, out, code);
        benchmark::DoNotOptimize(out.data);
    }
    state.SetBytesProcessed(int64_t(state.iterations() * kW * kH * std::size_t(channels)));
}

// OpenCV names a mosaic by its second row: R G / G B (BayerRG) is its BayerBG.
void BM_OpenCVBilinearBayerToBGR(benchmark::State& state) {
    CvtColor(state, 1, cv::COLOR_BayerBG2BGR, state.range(0) != 0);
}
BENCHMARK(BM_OpenCVBilinearBayerToBGR)->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);
#endif

// The other demosaicing algorithms against OpenCV's matching codes, same scene, same run.
// OpenCV names a mosaic by its second row: R G / G B (BayerRG) is its BayerBG.
void KorvDemosaic(benchmark::State& state, ColorProcessingAlgorithm algorithm, bool all) {
    // The thread count is set before the loop, so neither this nor building the scene is timed.
    Threads(state, all);
    ImagePtr bayer = SceneImage(PixelFormat_BayerRG8, 1);
    for (auto _ : state) benchmark::DoNotOptimize(bayer->Convert(PixelFormat_BGR8, algorithm));
    state.SetBytesProcessed(int64_t(state.iterations() * kW * kH));
}
// The capture name becomes part of the row's name, here KorvDemosaic/Nearest1T. kDemosaicRatios
// refers to rows by these strings, so a renamed case must be renamed there too.
BENCHMARK_CAPTURE(KorvDemosaic, Nearest1T, NEAREST_NEIGHBOR, false)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(KorvDemosaic, Bilinear1T, BILINEAR, false)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(KorvDemosaic, HighQuality1T, HQ_LINEAR, false)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(KorvDemosaic, EdgeSensing1T, EDGE_SENSING, false)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(KorvDemosaic, EdgeSensingAll, EDGE_SENSING, true)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(KorvDemosaic, Directional1T, DIRECTIONAL_FILTER, false)->UseRealTime()->Unit(benchmark::kMillisecond);

#ifdef KORV_HAVE_OPENCV
// One channel, because a mosaic stores a single sample a pixel. The code alone selects the
// algorithm and the layout.
void OpenCVDemosaic(benchmark::State& state, int code, bool all) { CvtColor(state, 1, code, all); }
BENCHMARK_CAPTURE(OpenCVDemosaic, EdgeAware1T, cv::COLOR_BayerBG2BGR_EA, false)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OpenCVDemosaic, EdgeAwareAll, cv::COLOR_BayerBG2BGR_EA, true)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OpenCVDemosaic, VNG1T, cv::COLOR_BayerBG2BGR_VNG, false)->UseRealTime()->Unit(benchmark::kMillisecond);
#endif

// The first three pairs name OpenCV rows, which exist only when KORV_HAVE_OPENCV is defined. The
// last two use the library's own bilinear row as reference and need no OpenCV. The constant is
// there only to make the call run before main.
[[maybe_unused]] const int kDemosaicRatios = AddRatios({{"KorvDemosaic/EdgeSensing1T", "OpenCVDemosaic/EdgeAware1T"},
                                       {"KorvDemosaic/EdgeSensingAll", "OpenCVDemosaic/EdgeAwareAll"},
                                       {"KorvDemosaic/Directional1T", "OpenCVDemosaic/VNG1T"},
                                       {"KorvDemosaic/HighQuality1T", "KorvDemosaic/Bilinear1T"},
                                       {"KorvDemosaic/Nearest1T", "KorvDemosaic/Bilinear1T"}});

// ---- Unpacking, reordering and their memcpy reference ----------------------------------------

// Packed mono to Mono16: any bytes will do, 1.25 or 1.5 bytes a pixel are read.
void KorvUnpack(benchmark::State& state, PixelFormatEnums format, bool all) {
    Threads(state, all);
    // Two bytes a pixel give 10,027,008 bytes, more than either format needs: Mono10p takes
    // 6,266,880 and Mono12p 7,520,256. One buffer size thus serves both without reading past its
    // end.
    const std::vector<uint8_t> packed = Scene(2);
    ImagePtr image = Image::Create(kW, kH, 0, 0, format, packed.data());
    for (auto _ : state) benchmark::DoNotOptimize(image->Convert(PixelFormat_Mono16));
    // Here the rate counts the Mono16 bytes written, two a pixel, which is also what
    // BM_Memcpy/Mono16 moves.
    state.SetBytesProcessed(int64_t(state.iterations() * kW * kH * 2));
}
BENCHMARK_CAPTURE(KorvUnpack, Mono10p1T, PixelFormat_Mono10p, false)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(KorvUnpack, Mono12p1T, PixelFormat_Mono12p, false)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(KorvUnpack, Mono12pAll, PixelFormat_Mono12p, true)->UseRealTime()->Unit(benchmark::kMillisecond);

void KorvSwap(benchmark::State& state, bool all) {
    Threads(state, all);
    ImagePtr image = SceneImage(PixelFormat_RGB8, 3);
    for (auto _ : state) benchmark::DoNotOptimize(image->Convert(PixelFormat_BGR8));
    // Input and output both have three bytes a pixel, so the same count describes either side.
    state.SetBytesProcessed(int64_t(state.iterations() * kW * kH * 3));
}
BENCHMARK_CAPTURE(KorvSwap, RGB8ToBGR8_1T, false)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(KorvSwap, RGB8ToBGR8All, true)->UseRealTime()->Unit(benchmark::kMillisecond);

#ifdef KORV_HAVE_OPENCV
void OpenCVSwap(benchmark::State& state, bool all) { CvtColor(state, 3, cv::COLOR_RGB2BGR, all); }
BENCHMARK_CAPTURE(OpenCVSwap, RGB2BGR_1T, false)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OpenCVSwap, RGB2BGRAll, true)->UseRealTime()->Unit(benchmark::kMillisecond);
#endif

// Unpacking is set against a copy of as many bytes as it writes. The swaps are paired by thread
// count, one thread with one thread and all cores with all cores.
[[maybe_unused]] const int kConversionRatios = AddRatios({{"KorvUnpack/Mono10p1T", "BM_Memcpy/Mono16"},
                                                          {"KorvUnpack/Mono12p1T", "BM_Memcpy/Mono16"},
                                                          {"KorvSwap/RGB8ToBGR8All", "OpenCVSwap/RGB2BGRAll"},
                                                          {"KorvSwap/RGB8ToBGR8_1T", "OpenCVSwap/RGB2BGR_1T"}});

// memcpy of n bytes into a buffer whose pages are mapped already (the reference at its fastest);
// one row for the bytes of each image kind measured against it.
void BM_Memcpy(benchmark::State& state, std::size_t n) {
    // Filling both vectors writes to each of their pages before the loop starts, so no page fault
    // falls into the timed copies.
    std::vector<uint8_t> src(n, 1), dst(n, 0);
    for (auto _ : state) {
        std::memcpy(dst.data(), src.data(), n);
        // Nothing reads dst, so the compiler could drop the copy. Exposing the pointer and then
        // clobbering memory makes it treat the stored bytes as observed.
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations() * n));
    state.SetLabel(std::to_string(n) + " bytes");
}
BENCHMARK_CAPTURE(BM_Memcpy, Mono8, kW * kH)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Memcpy, Mono16, kW * kH * 2)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Memcpy, RGB8, kW * kH * 3)->UseRealTime()->Unit(benchmark::kMillisecond);

// ---- Statistics ------------------------------------------------------------------------------

void BM_StatisticsMono8Grey(benchmark::State& state, bool allCores) {
    Threads(state, allCores);
    ImagePtr image = SceneImage(PixelFormat_Mono8, 1);
    ImageStatistics stats;
    // One statistics object serves all iterations, and its channel selection is made once, outside
    // the timing.
    stats.EnableGreyOnly();
    for (auto _ : state) image->CalculateStatistics(stats);
    state.SetBytesProcessed(int64_t(state.iterations() * kW * kH));
}
BENCHMARK_CAPTURE(BM_StatisticsMono8Grey, 1_thread, false)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StatisticsMono8Grey, all_cores, true)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_StatisticsRGB8All(benchmark::State& state, bool allCores) {
    Threads(state, allCores);
    ImagePtr image = SceneImage(PixelFormat_RGB8, 3);
    ImageStatistics stats;
    stats.EnableAll();
    for (auto _ : state) image->CalculateStatistics(stats);
    state.SetBytesProcessed(int64_t(state.iterations() * kW * kH * 3));
}
BENCHMARK_CAPTURE(BM_StatisticsRGB8All, 1_thread, false)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StatisticsRGB8All, all_cores, true)->UseRealTime()->Unit(benchmark::kMillisecond);

// The reference copies exactly as many bytes as the image holds: 5,013,504 for Mono8 and
// 15,040,512 for RGB8. Only the single-thread rows are paired, since the memcpy runs on one
// thread.
[[maybe_unused]] const int kStatisticsRatios = AddRatios({{"BM_StatisticsMono8Grey/1_thread", "BM_Memcpy/Mono8"},
                                                          {"BM_StatisticsRGB8All/1_thread", "BM_Memcpy/RGB8"}});

// ---- Saving against the libraries called directly --------------------------------------------

std::string TempFile(const char* ext) { return "/tmp/korv_bench_image_" + std::to_string(::getpid()) + ext; }

void BM_SavePng(benchmark::State& state) {
    // Zero asks for all cores, as in Threads. The direct libpng row encodes on the calling thread
    // alone.
    detail::SetImageProcessingThreads(0);
    ImagePtr image = SceneImage(PixelFormat_RGB8, 3);
    const std::string path = TempFile(".png");
    // Each iteration saves to the same path, so at most one file is left to remove after the loop.
    for (auto _ : state) image->Save(path.c_str(), PNGOption());
    std::remove(path.c_str());
}
BENCHMARK(BM_SavePng)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_LibpngDirect(benchmark::State& state) {
    const std::vector<uint8_t> rgb = Scene(3);
    // The process id in the name keeps simultaneous runs apart, and the longer extension keeps
    // this file apart from the one BM_SavePng writes.
    const std::string path = TempFile(".direct.png");
    std::vector<png_bytep> rows(kH);
    // libpng takes an array of row pointers. Rows lie 2448 * 3 = 7344 bytes apart without padding,
    // and the array is built once because the pixels do not change.
    for (std::size_t y = 0; y < kH; ++y) rows[y] = const_cast<png_bytep>(rgb.data() + y * kW * 3);
    for (auto _ : state) {
        FILE* f = std::fopen(path.c_str(), "wb");
        // A write struct serves a single image, so it is created and destroyed in each iteration
        // and its cost is part of the result.
        png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png_create_info_struct(png);
        png_init_io(png, f);
        png_set_IHDR(png, info, kW, kH, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        // The level has to be set before any image data is compressed.
        png_set_compression_level(png, 6);
        png_write_info(png, info);
        png_write_image(png, rows.data());
        png_write_end(png, info);
        png_destroy_write_struct(&png, &info);
        // Closing stays inside the loop because it flushes what stdio still buffers, which belongs
        // to the cost of saving.
        std::fclose(f);
    }
    std::remove(path.c_str());
}
BENCHMARK(BM_LibpngDirect)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_SaveJpeg(benchmark::State& state) {
    ImagePtr image = SceneImage(PixelFormat_RGB8, 3);
    const std::string path = TempFile(".jpg");
    for (auto _ : state) image->Save(path.c_str(), JPEGOption());
    std::remove(path.c_str());
}
BENCHMARK(BM_SaveJpeg)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_LibjpegDirect(benchmark::State& state) {
    const std::vector<uint8_t> rgb = Scene(3);
    const std::string path = TempFile(".direct.jpg");
    for (auto _ : state) {
        FILE* f = std::fopen(path.c_str(), "wb");
        jpeg_compress_struct cinfo;
        jpeg_error_mgr err;
        // The error manager must be in place before jpeg_create_compress, which may already report
        // an error through it.
        cinfo.err = jpeg_std_error(&err);
        jpeg_create_compress(&cinfo);
        jpeg_stdio_dest(&cinfo, f);
        cinfo.image_width = kW;
        cinfo.image_height = kH;
        cinfo.input_components = 3;
        cinfo.in_color_space = JCS_RGB;
        // The defaults depend on in_color_space, so that field is set first. They also load
        // quantisation tables, so the quality has to be set after this call or it would be
        // overwritten.
        jpeg_set_defaults(&cinfo);
        jpeg_set_quality(&cinfo, 75, TRUE);
        jpeg_start_compress(&cinfo, TRUE);
        // The library advances next_scanline as it accepts rows, which makes it both the loop
        // counter and the source of the row offset: row 2 starts at byte 2 * 7344 = 14,688.
        while (cinfo.next_scanline < cinfo.image_height) {
            JSAMPROW row = const_cast<JSAMPROW>(rgb.data() + cinfo.next_scanline * kW * 3);
            jpeg_write_scanlines(&cinfo, &row, 1);
        }
        // Finishing writes out the remaining compressed data and the end marker, so it has to come
        // before the file is closed.
        jpeg_finish_compress(&cinfo);
        jpeg_destroy_compress(&cinfo);
        std::fclose(f);
    }
    std::remove(path.c_str());
}
BENCHMARK(BM_LibjpegDirect)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

// A main of its own replaces BENCHMARK_MAIN so that the pairs can be handed over. They are
// complete by now, having been added during static initialisation.
int main(int argc, char** argv) { return RatioReporter::Main(argc, argv, Ratios()); }
