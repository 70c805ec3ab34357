/*
 * statistics: takes one frame from the first camera with chunk data on, then prints the
 * frame's chunk data, its CRC check and the statistics of every channel.
 */
#include <stdio.h>
#include <stdlib.h>

#include "KorvantisC.h"

static void check(_korvError err, const char* what) {
    if (err == KORV_ERR_SUCCESS) return;
    char message[512];
    size_t len = sizeof message;
    if (korvErrorGetLastMessage(message, &len) != KORV_ERR_SUCCESS) message[0] = '\0';
    fprintf(stderr, "%s failed (%d): %s\n", what, (int)err, message);
    exit(EXIT_FAILURE);
}

static void set(korvNodeMapHandle nodeMap, const char* feature, const char* value) {
    korvNodeHandle node = NULL;
    check(korvNodeMapGetNode(nodeMap, feature, &node), "korvNodeMapGetNode");
    if (node == NULL) {
        fprintf(stderr, "the camera has no %s\n", feature);
        exit(EXIT_FAILURE);
    }
    check(korvNodeFromString(node, value), feature);
}

static void printChunks(korvImage frame) {
    static const char* const intChunks[] = {"ChunkFrameID", "ChunkTimestamp", "ChunkWidth",
                                            "ChunkHeight", "ChunkOffsetX", "ChunkOffsetY"};
    static const char* const floatChunks[] = {"ChunkExposureTime", "ChunkGain", "ChunkBlackLevel"};
    bool8_t hasCRC = False, crcValid = False;
    size_t i;
    printf("chunk data:\n");
    for (i = 0; i < sizeof intChunks / sizeof intChunks[0]; ++i) {
        int64_t value = 0;
        check(korvImageChunkDataGetIntValue(frame, intChunks[i], &value), intChunks[i]);
        printf("  %-18s %lld\n", intChunks[i], (long long)value);
    }
    for (i = 0; i < sizeof floatChunks / sizeof floatChunks[0]; ++i) {
        double value = 0;
        check(korvImageChunkDataGetFloatValue(frame, floatChunks[i], &value), floatChunks[i]);
        printf("  %-18s %.3f\n", floatChunks[i], value);
    }
    check(korvImageHasCRC(frame, &hasCRC), "korvImageHasCRC");
    check(korvImageCheckCRC(frame, &crcValid), "korvImageCheckCRC");
    printf("  %-18s %s\n", "CRC", !hasCRC ? "none" : crcValid ? "valid" : "INVALID");
}

static void printStatistics(korvImage image) {
    static const char* const names[] = {"grey", "red", "green", "blue", "hue", "saturation", "lightness"};
    korvImageStatistics stats = NULL;
    int channel;
    check(korvImageStatisticsCreate(&stats), "korvImageStatisticsCreate");
    check(korvImageStatisticsEnableAll(stats), "korvImageStatisticsEnableAll");
    check(korvImageCalculateStatistics(image, stats), "korvImageCalculateStatistics");
    printf("statistics:\n  %-10s %9s %13s %7s %9s %s\n", "channel", "range", "values", "count", "mean",
           "most frequent");
    for (channel = KORV_STATISTICS_CHANNEL_GREY; channel <= KORV_STATISTICS_CHANNEL_LIGHTNESS; ++channel) {
        uint32_t rangeMin = 0, rangeMax = 0, valueMin = 0, valueMax = 0, count = 0, v, mode = 0;
        float mean = 0;
        int32_t* histogram = NULL;
        char range[24], values[24];
        check(korvImageStatisticsGetAll(stats, (korvStatisticsChannel)channel, &rangeMin, &rangeMax, &valueMin,
                                        &valueMax, &count, &mean, &histogram),
              "korvImageStatisticsGetAll");
        for (v = rangeMin; v <= rangeMax; ++v)
            if (histogram[v] > histogram[mode]) mode = v;
        snprintf(range, sizeof range, "%u-%u", rangeMin, rangeMax);
        snprintf(values, sizeof values, "%u-%u", valueMin, valueMax);
        printf("  %-10s %9s %13s %7u %9.2f %u (%d pixels)\n", names[channel], range, values, count, mean, mode,
               histogram[mode]);
    }
    check(korvImageStatisticsDestroy(stats), "korvImageStatisticsDestroy");
}

int main(void) {
    korvSystem system = NULL;
    korvCameraList cameras = NULL;
    korvCamera camera = NULL;
    korvNodeMapHandle nodeMap = NULL;
    korvImage frame = NULL, colour = NULL;
    size_t count = 0, i;
    static const char* const selectors[] = {"FrameID", "Timestamp", "Width", "Height", "OffsetX",
                                            "OffsetY", "ExposureTime", "Gain", "BlackLevel", "CRC"};

    check(korvSystemGetInstance(&system), "korvSystemGetInstance");
    check(korvCameraListCreateEmpty(&cameras), "korvCameraListCreateEmpty");
    check(korvSystemGetCameras(system, cameras), "korvSystemGetCameras");
    check(korvCameraListGetSize(cameras, &count), "korvCameraListGetSize");
    if (count == 0) {
        fprintf(stderr, "no camera found\n");
        return EXIT_FAILURE;
    }
    check(korvCameraListGet(cameras, 0, &camera), "korvCameraListGet");
    check(korvCameraInit(camera), "korvCameraInit");
    check(korvCameraGetNodeMap(camera, &nodeMap), "korvCameraGetNodeMap");
    set(nodeMap, "ExposureTime", "8000");
    set(nodeMap, "ChunkModeActive", "1");
    for (i = 0; i < sizeof selectors / sizeof selectors[0]; ++i) {
        set(nodeMap, "ChunkSelector", selectors[i]);
        set(nodeMap, "ChunkEnable", "1");
    }

    check(korvCameraBeginAcquisition(camera), "korvCameraBeginAcquisition");
    check(korvCameraGetNextImageEx(camera, 5000, &frame), "korvCameraGetNextImageEx");
    printChunks(frame);

    /* Colour statistics need colour samples: a Bayer frame is demosaiced on the way. */
    check(korvImageCreateEmpty(&colour), "korvImageCreateEmpty");
    check(korvImageConvert(frame, PixelFormat_RGB8, colour), "korvImageConvert");
    printStatistics(colour);

    check(korvImageDestroy(colour), "korvImageDestroy");
    check(korvImageRelease(frame), "korvImageRelease");
    check(korvCameraEndAcquisition(camera), "korvCameraEndAcquisition");
    check(korvCameraDeInit(camera), "korvCameraDeInit");
    check(korvCameraRelease(camera), "korvCameraRelease");
    check(korvCameraListClear(cameras), "korvCameraListClear");
    check(korvCameraListDestroy(cameras), "korvCameraListDestroy");
    check(korvSystemReleaseInstance(system), "korvSystemReleaseInstance");
    return EXIT_SUCCESS;
}
