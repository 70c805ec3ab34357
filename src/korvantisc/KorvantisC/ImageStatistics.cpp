// Image statistics handles: one core statistics object each, filled from images by the core.
#include "ImagesC.h"

using namespace korvc;

namespace {

Korvantis::StatisticsChannel CoreChannel(korvStatisticsChannel channel) {
    return static_cast<Korvantis::StatisticsChannel>(channel);
}

// Null handle, then kind, then one operation on the statistics object.
template <class Work>
_korvError OnStatistics(korvImageStatistics hStatistics, Work&& work) {
    return Frame([&] {
        CheckNullHandle(hStatistics);
        checkObjectType(KIND_IMAGE_STATISTICS, Record(hStatistics));
        work(StatisticsOf(hStatistics));
    });
}

// Null handle, the output pointers in the order given, then kind, then one read.
template <class Work, class... Outs>
_korvError ReadStatistics(korvImageStatistics hStatistics, Work&& work, Outs*... outs) {
    return Frame([&] {
        CheckNullHandle(hStatistics);
        (CheckNullParam(outs), ...);
        checkObjectType(KIND_IMAGE_STATISTICS, Record(hStatistics));
        work(static_cast<const Korvantis::ImageStatistics&>(StatisticsOf(hStatistics)));
    });
}

}  // namespace

extern "C" {

KORVANTISC_API _korvError korvImageStatisticsCreate(korvImageStatistics* phStatistics) {
    return Frame([&] {
        CheckNullParam(phStatistics);
        std::unique_ptr<HandleRecord> record(NewRecord(KIND_IMAGE_STATISTICS, nullptr));
        record->object = new Korvantis::ImageStatistics;
        *phStatistics = record.release();
    });
}

KORVANTISC_API _korvError korvImageStatisticsDestroy(korvImageStatistics hStatistics) {
    return OnStatistics(hStatistics, [&](Korvantis::ImageStatistics& statistics) {
        delete &statistics;
        delete Record(hStatistics);
    });
}

KORVANTISC_API _korvError korvImageStatisticsEnableAll(korvImageStatistics hStatistics) {
    return OnStatistics(hStatistics, [](Korvantis::ImageStatistics& s) { s.EnableAll(); });
}

KORVANTISC_API _korvError korvImageStatisticsDisableAll(korvImageStatistics hStatistics) {
    return OnStatistics(hStatistics, [](Korvantis::ImageStatistics& s) { s.DisableAll(); });
}

KORVANTISC_API _korvError korvImageStatisticsEnableGreyOnly(korvImageStatistics hStatistics) {
    return OnStatistics(hStatistics, [](Korvantis::ImageStatistics& s) { s.EnableGreyOnly(); });
}

KORVANTISC_API _korvError korvImageStatisticsEnableRgbOnly(korvImageStatistics hStatistics) {
    return OnStatistics(hStatistics, [](Korvantis::ImageStatistics& s) { s.EnableRGBOnly(); });
}

KORVANTISC_API _korvError korvImageStatisticsEnableHslOnly(korvImageStatistics hStatistics) {
    return OnStatistics(hStatistics, [](Korvantis::ImageStatistics& s) { s.EnableHSLOnly(); });
}

KORVANTISC_API _korvError korvImageStatisticsGetChannelStatus(korvImageStatistics hStatistics,
                                                              korvStatisticsChannel channel, bool8_t* pbEnabled) {
    return ReadStatistics(
        hStatistics,
        [&](const Korvantis::ImageStatistics& s) {
            bool enabled = false;
            s.GetChannelStatus(CoreChannel(channel), &enabled);
            *pbEnabled = BoolToC(enabled);
        },
        pbEnabled);
}

KORVANTISC_API _korvError korvImageStatisticsSetChannelStatus(korvImageStatistics hStatistics,
                                                              korvStatisticsChannel channel, bool8_t bEnable) {
    return OnStatistics(hStatistics, [&](Korvantis::ImageStatistics& s) {
        s.SetChannelStatus(CoreChannel(channel), BoolFromC(bEnable));
    });
}

KORVANTISC_API _korvError korvImageStatisticsGetRange(korvImageStatistics hStatistics, korvStatisticsChannel channel,
                                                      uint32_t* pMin, uint32_t* pMax) {
    return ReadStatistics(
        hStatistics, [&](const Korvantis::ImageStatistics& s) { s.GetRange(CoreChannel(channel), pMin, pMax); }, pMax,
        pMin);
}

KORVANTISC_API _korvError korvImageStatisticsGetPixelValueRange(korvImageStatistics hStatistics,
                                                                korvStatisticsChannel channel, uint32_t* pMin,
                                                                uint32_t* pMax) {
    return ReadStatistics(
        hStatistics,
        [&](const Korvantis::ImageStatistics& s) { s.GetPixelValueRange(CoreChannel(channel), pMin, pMax); }, pMax,
        pMin);
}

KORVANTISC_API _korvError korvImageStatisticsGetNumPixelValues(korvImageStatistics hStatistics,
                                                               korvStatisticsChannel channel, uint32_t* pNumValues) {
    return ReadStatistics(
        hStatistics,
        [&](const Korvantis::ImageStatistics& s) { s.GetNumPixelValues(CoreChannel(channel), pNumValues); },
        pNumValues);
}

KORVANTISC_API _korvError korvImageStatisticsGetMean(korvImageStatistics hStatistics, korvStatisticsChannel channel,
                                                     float* pMean) {
    return ReadStatistics(
        hStatistics, [&](const Korvantis::ImageStatistics& s) { s.GetMean(CoreChannel(channel), pMean); }, pMean);
}

KORVANTISC_API _korvError korvImageStatisticsGetHistogram(korvImageStatistics hStatistics,
                                                          korvStatisticsChannel channel, int32_t** ppHistogram) {
    return ReadStatistics(
        hStatistics, [&](const Korvantis::ImageStatistics& s) { s.GetHistogram(CoreChannel(channel), ppHistogram); },
        ppHistogram);
}

KORVANTISC_API _korvError korvImageStatisticsGetAll(korvImageStatistics hStatistics, korvStatisticsChannel channel,
                                                    uint32_t* pRangeMin, uint32_t* pRangeMax, uint32_t* pPixelValueMin,
                                                    uint32_t* pPixelValueMax, uint32_t* pNumPixelValues,
                                                    float* pPixelValueMean, int32_t** ppHistogram) {
    return ReadStatistics(
        hStatistics,
        [&](const Korvantis::ImageStatistics& s) {
            s.GetStatistics(CoreChannel(channel), pRangeMin, pRangeMax, pPixelValueMin, pPixelValueMax, pNumPixelValues,
                            pPixelValueMean, ppHistogram);
        },
        pRangeMin, pRangeMax, pPixelValueMin, pPixelValueMax, pNumPixelValues, pPixelValueMean, ppHistogram);
}

KORVANTISC_API _korvError korvImageCalculateStatistics(korvImage hImage, korvImageStatistics hStatistics) {
    return Frame([&] {
        CheckNullHandle(hImage);
        CheckNullHandle(hStatistics);
        checkObjectType(KIND_IMAGE, Record(hImage));
        checkObjectType(KIND_IMAGE_STATISTICS, Record(hStatistics));
        ImagePtrOf(hImage)->CalculateStatistics(StatisticsOf(hStatistics));
    });
}

}  // extern "C"
