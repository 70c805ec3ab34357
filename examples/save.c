/*
 * save: takes one frame from the colour camera (or the first camera), converts it into the
 * formats an application would store and saves it in every file format, by extension, by
 * format value and with each format's options. Files go to the directory given as the first
 * argument, or the current one.
 */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "KorvantisC.h"

static void check(_korvError err, const char* what) {
    if (err == KORV_ERR_SUCCESS) return;
    char message[512];
    size_t len = sizeof message;
    if (korvErrorGetLastMessage(message, &len) != KORV_ERR_SUCCESS) message[0] = '\0';
    fprintf(stderr, "%s failed (%d): %s\n", what, (int)err, message);
    exit(EXIT_FAILURE);
}

static const char* gDirectory = ".";

static const char* pathOf(const char* name) {
    static char path[1024];
    snprintf(path, sizeof path, "%s/%s", gDirectory, name);
    return path;
}

static void report(korvImage image, const char* path) {
    char format[64];
    size_t len = sizeof format;
    size_t width = 0, height = 0;
    check(korvImageGetPixelFormatName(image, format, &len), "korvImageGetPixelFormatName");
    check(korvImageGetWidth(image, &width), "korvImageGetWidth");
    check(korvImageGetHeight(image, &height), "korvImageGetHeight");
    printf("  %-28s %zu x %zu %s\n", path, width, height, format);
}

/* A frame of the camera, copied into an image of our own before it goes back to the stream. */
static korvImage grabFrame(korvCamera camera) {
    korvImage frame = NULL, copy = NULL;
    check(korvCameraBeginAcquisition(camera), "korvCameraBeginAcquisition");
    check(korvCameraGetNextImageEx(camera, 5000, &frame), "korvCameraGetNextImageEx");
    check(korvImageCreate(frame, &copy), "korvImageCreate");
    check(korvImageRelease(frame), "korvImageRelease");
    check(korvCameraEndAcquisition(camera), "korvCameraEndAcquisition");
    return copy;
}

int main(int argc, char** argv) {
    korvSystem system = NULL;
    korvCameraList cameras = NULL;
    korvCamera camera = NULL;
    korvImage frame = NULL, colour = NULL, grey = NULL;
    korvPixelFormatEnums format = UNKNOWN_PIXELFORMAT;
    size_t count = 0;

    if (argc > 1) gDirectory = argv[1];
    check(korvSystemGetInstance(&system), "korvSystemGetInstance");
    check(korvCameraListCreateEmpty(&cameras), "korvCameraListCreateEmpty");
    check(korvSystemGetCameras(system, cameras), "korvSystemGetCameras");
    check(korvCameraListGetSize(cameras, &count), "korvCameraListGetSize");
    if (count == 0) {
        fprintf(stderr, "no camera found\n");
        return EXIT_FAILURE;
    }
    check(korvCameraListGetBySerial(cameras, "21000002", &camera), "korvCameraListGetBySerial");
    if (camera == NULL) check(korvCameraListGet(cameras, 0, &camera), "korvCameraListGet");
    check(korvCameraInit(camera), "korvCameraInit");
    frame = grabFrame(camera);
    check(korvImageGetPixelFormat(frame, &format), "korvImageGetPixelFormat");

    /* Colour and grey versions of the frame; a Bayer frame is demosaiced on the way. */
    check(korvImageCreateEmpty(&colour), "korvImageCreateEmpty");
    check(korvImageCreateEmpty(&grey), "korvImageCreateEmpty");
    check(korvImageConvertEx(frame, PixelFormat_RGB8, KORV_COLOR_PROCESSING_HQ_LINEAR, colour), "korvImageConvertEx");
    check(korvImageConvert(frame, PixelFormat_Mono8, grey), "korvImageConvert");
    printf("frame:\n");
    report(frame, "(in memory)");

    printf("by extension:\n");
    {
        static const char* const names[] = {"frame.png", "frame.jpg", "frame.tif", "frame.bmp",
                                            "frame.ppm", "frame.jp2", "frame-grey.pgm", "frame.raw"};
        size_t i;
        for (i = 0; i < sizeof names / sizeof names[0]; ++i) {
            korvImage image = strstr(names[i], "grey") ? grey : colour;
            check(korvImageSaveFromExt(image, pathOf(names[i])), "korvImageSaveFromExt");
            report(image, pathOf(names[i]));
        }
    }

    printf("by format value:\n");
    check(korvImageSave(grey, pathOf("grey.image"), KORV_FILE_FORMAT_PNG), "korvImageSave");
    report(grey, pathOf("grey.image"));

    printf("with options:\n");
    {
        korvPngOption png;
        korvJpegOption jpeg;
        korvTiffOption tiff;
        korvJpg2Option jpg2;
        korvBmpOption bmp;
        korvPpmOption ppm;
        korvPgmOption pgm;
        /* Every byte of a record reaches the camera core: start from zero and fill in all fields. */
        memset(&png, 0, sizeof png);
        png.flag = True; /* interlaced */
        png.value = 9;   /* smallest file */
        check(korvImageSavePng(colour, pathOf("interlaced.png"), &png), "korvImageSavePng");
        report(colour, pathOf("interlaced.png"));

        memset(&jpeg, 0, sizeof jpeg);
        jpeg.flag = True; /* progressive */
        jpeg.value = 92;  /* quality */
        check(korvImageSaveJpeg(colour, pathOf("progressive.jpg"), &jpeg), "korvImageSaveJpeg");
        report(colour, pathOf("progressive.jpg"));

        memset(&tiff, 0, sizeof tiff);
        tiff.value = 3; /* Deflate */
        check(korvImageSaveTiff(colour, pathOf("deflate.tif"), &tiff), "korvImageSaveTiff");
        report(colour, pathOf("deflate.tif"));

        memset(&jpg2, 0, sizeof jpg2);
        jpg2.value = 0; /* lossless */
        check(korvImageSaveJpg2(colour, pathOf("lossless.jp2"), &jpg2), "korvImageSaveJpg2");
        report(colour, pathOf("lossless.jp2"));

        memset(&bmp, 0, sizeof bmp);
        bmp.flag = True; /* 8-bit indexed grey */
        check(korvImageSaveBmp(grey, pathOf("indexed.bmp"), &bmp), "korvImageSaveBmp");
        report(grey, pathOf("indexed.bmp"));

        memset(&ppm, 0, sizeof ppm);
        ppm.flag = False; /* text form */
        check(korvImageSavePpm(colour, pathOf("text.ppm"), &ppm), "korvImageSavePpm");
        report(colour, pathOf("text.ppm"));

        memset(&pgm, 0, sizeof pgm);
        pgm.flag = True; /* binary form */
        check(korvImageSavePgm(grey, pathOf("binary.pgm"), &pgm), "korvImageSavePgm");
        report(grey, pathOf("binary.pgm"));
    }

    check(korvImageDestroy(grey), "korvImageDestroy");
    check(korvImageDestroy(colour), "korvImageDestroy");
    check(korvImageDestroy(frame), "korvImageDestroy");
    check(korvCameraDeInit(camera), "korvCameraDeInit");
    check(korvCameraRelease(camera), "korvCameraRelease");
    check(korvCameraListClear(cameras), "korvCameraListClear");
    check(korvCameraListDestroy(cameras), "korvCameraListDestroy");
    check(korvSystemReleaseInstance(system), "korvSystemReleaseInstance");
    return EXIT_SUCCESS;
}
