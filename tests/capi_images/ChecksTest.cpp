// The checks of every image, statistics and chunk-data function, in their order: a table of
// null and wrong-kind arguments with the code and last-error message each must give.
#include <filesystem>
#include <functional>

#include "ImageTestSupport.h"

using namespace imgtest;

namespace {

const std::string kNullHandle = "Handle is NULL";
const std::string kNullParam = "Parameter is NULL";

struct Case {
    std::string name;
    std::function<_korvError()> call;
    _korvError code;
    std::string message;
};

class ImageChecks : public ::testing::Test {
protected:
    UserImage user{4, 2, PixelFormat_Mono8};
    RetrievedImage retrieved{4, 2, PixelFormat_Mono8, std::vector<uint8_t>(8, 1)};
    EventImage event{Korvantis::Image::Create(2, 2, 0, 0, Korvantis::PixelFormat_Mono8, nullptr)};
    Statistics stats;
    korvImage scratch = nullptr;  // out variable of the create cases; must stay null

    const std::string notAnImage = Mismatch("Image handle", "Image statistics handle");
    const std::string notStatistics = Mismatch("Image statistics handle", "User-created image");

    // The shape of every value getter: handle, then output, then kind; nothing written on failure.
    template <class T>
    void Getter(std::vector<Case>& cases, const char* name, _korvError (*fn)(korvImage, T*)) {
        const std::string n = name;
        cases.push_back({n + " null handle, null output", [=] { return fn(nullptr, nullptr); }, KORV_ERR_INVALID_HANDLE,
                         kNullHandle});
        cases.push_back({n + " wrong kind, null output", [=, this] { return fn(stats.get(), nullptr); },
                         KORV_ERR_INVALID_PARAMETER, kNullParam});
        cases.push_back({n + " wrong kind",
                         [=, this] {
                             T out;
                             std::memset(static_cast<void*>(&out), 0xA5, sizeof out);
                             const _korvError e = fn(stats.get(), &out);
                             const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&out);
                             for (size_t i = 0; i < sizeof out; ++i) EXPECT_EQ(bytes[i], 0xA5) << n;
                             return e;
                         },
                         KORV_ERR_INVALID_HANDLE, notAnImage});
    }

    // The save functions: image, file name, option record, then kind; no file appears.
    template <class Option>
    void Saver(std::vector<Case>& cases, const char* name, _korvError (*fn)(korvImage, const char*, const Option*)) {
        const std::string n = name;
        static const Option option{};
        cases.push_back(
            {n + " null handle", [=] { return fn(nullptr, nullptr, nullptr); }, KORV_ERR_INVALID_HANDLE, kNullHandle});
        cases.push_back({n + " null file name, wrong kind", [=, this] { return fn(stats.get(), nullptr, &option); },
                         KORV_ERR_INVALID_PARAMETER, kNullParam});
        cases.push_back({n + " null record, wrong kind", [=, this] { return fn(stats.get(), "x.png", nullptr); },
                         KORV_ERR_INVALID_PARAMETER, kNullParam});
        cases.push_back({n + " wrong kind", [=, this] { return fn(stats.get(), "x.png", &option); },
                         KORV_ERR_INVALID_HANDLE, notAnImage});
    }

    // Statistics functions that take only the handle.
    void OnStatistics(std::vector<Case>& cases, const char* name, _korvError (*fn)(korvImageStatistics)) {
        const std::string n = name;
        cases.push_back({n + " null handle", [=] { return fn(nullptr); }, KORV_ERR_INVALID_HANDLE, kNullHandle});
        cases.push_back(
            {n + " wrong kind", [=, this] { return fn(user.get()); }, KORV_ERR_INVALID_HANDLE, notStatistics});
    }

    // Statistics getters of one output: handle, output, then kind.
    template <class T>
    void StatisticsGetter(std::vector<Case>& cases, const char* name,
                          _korvError (*fn)(korvImageStatistics, korvStatisticsChannel, T*)) {
        const std::string n = name;
        const auto grey = KORV_STATISTICS_CHANNEL_GREY;
        cases.push_back(
            {n + " null handle", [=] { return fn(nullptr, grey, nullptr); }, KORV_ERR_INVALID_HANDLE, kNullHandle});
        cases.push_back({n + " null output, wrong kind", [=, this] { return fn(user.get(), grey, nullptr); },
                         KORV_ERR_INVALID_PARAMETER, kNullParam});
        cases.push_back({n + " wrong kind",
                         [=, this] {
                             T out{};
                             return fn(user.get(), grey, &out);
                         },
                         KORV_ERR_INVALID_HANDLE, notStatistics});
    }

    std::vector<Case> Cases() {
        std::vector<Case> c;
        const auto mono8 = PixelFormat_Mono8;

        // Making, ending and converting images.
        c.push_back({"CreateEmpty null out", [] { return korvImageCreateEmpty(nullptr); }, KORV_ERR_INVALID_PARAMETER,
                     kNullParam});
        c.push_back({"Create null out before null source", [] { return korvImageCreate(nullptr, nullptr); },
                     KORV_ERR_INVALID_PARAMETER, kNullParam});
        c.push_back({"Create null source", [this] { return korvImageCreate(nullptr, &scratch); },
                     KORV_ERR_INVALID_HANDLE, kNullHandle});
        c.push_back({"Create wrong kind", [this] { return korvImageCreate(stats.get(), &scratch); },
                     KORV_ERR_INVALID_HANDLE, notAnImage});
        c.push_back({"CreateEx null out", [=] { return korvImageCreateEx(nullptr, 1, 1, 0, 0, mono8, nullptr); },
                     KORV_ERR_INVALID_PARAMETER, kNullParam});
        c.push_back({"Destroy null", [] { return korvImageDestroy(nullptr); }, KORV_ERR_INVALID_HANDLE, kNullHandle});
        c.push_back({"Destroy retrieved", [this] { return korvImageDestroy(retrieved.get()); }, KORV_ERR_INVALID_HANDLE,
                     Mismatch("User-created image", "Image retrieved from camera")});
        c.push_back({"Destroy event image", [this] { return korvImageDestroy(event.get()); }, KORV_ERR_INVALID_HANDLE,
                     Mismatch("User-created image", "Image handle")});
        c.push_back({"Release null", [] { return korvImageRelease(nullptr); }, KORV_ERR_INVALID_HANDLE, kNullHandle});
        c.push_back({"Release user-created", [this] { return korvImageRelease(user.get()); }, KORV_ERR_INVALID_HANDLE,
                     Mismatch("Image retrieved from camera", "User-created image")});
        c.push_back({"Release event image", [this] { return korvImageRelease(event.get()); }, KORV_ERR_INVALID_HANDLE,
                     Mismatch("Image retrieved from camera", "Image handle")});
        c.push_back({"GetDefaultColorProcessing null", [] { return korvImageGetDefaultColorProcessing(nullptr); },
                     KORV_ERR_INVALID_PARAMETER, kNullParam});
        Getter(c, "GetColorProcessing", korvImageGetColorProcessing);
        for (bool ex : {false, true}) {
            const std::string n = ex ? "ConvertEx" : "Convert";
            const auto convert = [ex](korvImage src, korvImage dst) {
                return ex ? korvImageConvertEx(src, PixelFormat_Mono16, KORV_COLOR_PROCESSING_BILINEAR, dst)
                          : korvImageConvert(src, PixelFormat_Mono16, dst);
            };
            c.push_back({n + " null source before null destination", [=] { return convert(nullptr, nullptr); },
                         KORV_ERR_INVALID_HANDLE, kNullHandle});
            c.push_back({n + " null destination", [=, this] { return convert(user.get(), nullptr); },
                         KORV_ERR_INVALID_PARAMETER, kNullParam});
            c.push_back({n + " wrong source", [=, this] { return convert(stats.get(), stats.get()); },
                         KORV_ERR_INVALID_HANDLE, notAnImage});
            c.push_back({n + " into retrieved", [=, this] { return convert(user.get(), retrieved.get()); },
                         KORV_ERR_INVALID_HANDLE, Mismatch("User-created image", "Image retrieved from camera")});
            c.push_back({n + " into event image", [=, this] { return convert(user.get(), event.get()); },
                         KORV_ERR_INVALID_HANDLE, Mismatch("User-created image", "Image handle")});
        }
        for (bool ex : {false, true}) {
            const std::string n = ex ? "ResetEx" : "Reset";
            const auto reset = [ex](korvImage image) {
                return ex ? korvImageResetEx(image, 2, 2, 0, 0, PixelFormat_Mono8, nullptr)
                          : korvImageReset(image, 2, 2, 0, 0, PixelFormat_Mono8);
            };
            c.push_back({n + " null", [=] { return reset(nullptr); }, KORV_ERR_INVALID_HANDLE, kNullHandle});
            c.push_back({n + " retrieved", [=, this] { return reset(retrieved.get()); }, KORV_ERR_INVALID_HANDLE,
                         Mismatch("User-created image", "Image retrieved from camera")});
            c.push_back({n + " event image", [=, this] { return reset(event.get()); }, KORV_ERR_INVALID_HANDLE,
                         Mismatch("User-created image", "Image handle")});
        }
        c.push_back({"DeepCopy null destination before wrong source",
                     [this] { return korvImageDeepCopy(stats.get(), nullptr); }, KORV_ERR_INVALID_HANDLE, kNullHandle});
        c.push_back({"DeepCopy null source", [this] { return korvImageDeepCopy(nullptr, user.get()); },
                     KORV_ERR_INVALID_HANDLE, kNullHandle});
        c.push_back({"DeepCopy wrong source", [this] { return korvImageDeepCopy(stats.get(), user.get()); },
                     KORV_ERR_INVALID_HANDLE, notAnImage});
        c.push_back({"DeepCopy wrong destination", [this] { return korvImageDeepCopy(user.get(), stats.get()); },
                     KORV_ERR_INVALID_HANDLE, notAnImage});

        // Properties.
        Getter(c, "GetID", korvImageGetID);
        Getter(c, "GetData", korvImageGetData);
        Getter(c, "GetPrivateData", korvImageGetPrivateData);
        Getter(c, "GetBufferSize", korvImageGetBufferSize);
        Getter(c, "GetWidth", korvImageGetWidth);
        Getter(c, "GetHeight", korvImageGetHeight);
        Getter(c, "GetOffsetX", korvImageGetOffsetX);
        Getter(c, "GetOffsetY", korvImageGetOffsetY);
        Getter(c, "GetPaddingX", korvImageGetPaddingX);
        Getter(c, "GetPaddingY", korvImageGetPaddingY);
        Getter(c, "GetFrameID", korvImageGetFrameID);
        Getter(c, "GetTimeStamp", korvImageGetTimeStamp);
        Getter(c, "GetPayloadType", korvImageGetPayloadType);
        Getter(c, "GetTLPayloadType", korvImageGetTLPayloadType);
        Getter(c, "GetPixelFormat", korvImageGetPixelFormat);
        Getter(c, "GetTLPixelFormat", korvImageGetTLPixelFormat);
        Getter(c, "GetTLPixelFormatNamespace", korvImageGetTLPixelFormatNamespace);
        Getter(c, "IsIncomplete", korvImageIsIncomplete);
        Getter(c, "GetValidPayloadSize", korvImageGetValidPayloadSize);
        Getter(c, "GetChunkLayoutID", korvImageGetChunkLayoutID);
        Getter(c, "GetStatus", korvImageGetStatus);
        Getter(c, "HasCRC", korvImageHasCRC);
        Getter(c, "CheckCRC", korvImageCheckCRC);
        Getter(c, "GetBitsPerPixel", korvImageGetBitsPerPixel);
        Getter(c, "GetSize", korvImageGetSize);
        Getter(c, "GetStride", korvImageGetStride);
        c.push_back({"GetPixelFormatName null handle",
                     [] { return korvImageGetPixelFormatName(nullptr, nullptr, nullptr); }, KORV_ERR_INVALID_HANDLE,
                     kNullHandle});
        c.push_back({"GetPixelFormatName null buffer (no size query)",
                     [this] {
                         size_t len = 77;
                         const _korvError e = korvImageGetPixelFormatName(user.get(), nullptr, &len);
                         EXPECT_EQ(len, 77u);
                         return e;
                     },
                     KORV_ERR_INVALID_PARAMETER, kNullParam});
        c.push_back({"GetPixelFormatName null length",
                     [this] {
                         char buf[8];
                         return korvImageGetPixelFormatName(user.get(), buf, nullptr);
                     },
                     KORV_ERR_INVALID_PARAMETER, kNullParam});
        c.push_back({"GetPixelFormatName wrong kind",
                     [this] {
                         char buf[8];
                         size_t len = sizeof buf;
                         return korvImageGetPixelFormatName(stats.get(), buf, &len);
                     },
                     KORV_ERR_INVALID_HANDLE, notAnImage});
        c.push_back({"GetPixelFormatName short buffer",
                     [this] {
                         char buf[5] = "abcd";
                         size_t len = 5;  // "Mono8" needs 6
                         const _korvError e = korvImageGetPixelFormatName(user.get(), buf, &len);
                         EXPECT_EQ(len, 5u);
                         EXPECT_STREQ(buf, "abcd");
                         return e;
                     },
                     KORV_ERR_INVALID_BUFFER, "Buffer is too Small"});
        c.push_back({"GetStatusDescription null length",
                     [] {
                         char buf[8];
                         return korvImageGetStatusDescription(KORV_IMAGE_NO_ERROR, buf, nullptr);
                     },
                     KORV_ERR_INVALID_PARAMETER, kNullParam});

        // Saving.
        c.push_back({"Save null handle", [] { return korvImageSave(nullptr, nullptr, KORV_FILE_FORMAT_PNG); },
                     KORV_ERR_INVALID_HANDLE, kNullHandle});
        c.push_back({"Save null file name, wrong kind",
                     [this] { return korvImageSave(stats.get(), nullptr, KORV_FILE_FORMAT_PNG); },
                     KORV_ERR_INVALID_PARAMETER, kNullParam});
        c.push_back({"Save wrong kind", [this] { return korvImageSave(stats.get(), "x.png", KORV_FILE_FORMAT_PNG); },
                     KORV_ERR_INVALID_HANDLE, notAnImage});
        c.push_back({"SaveFromExt null handle", [] { return korvImageSaveFromExt(nullptr, nullptr); },
                     KORV_ERR_INVALID_HANDLE, kNullHandle});
        c.push_back({"SaveFromExt null file name, wrong kind",
                     [this] { return korvImageSaveFromExt(stats.get(), nullptr); }, KORV_ERR_INVALID_PARAMETER,
                     kNullParam});
        c.push_back({"SaveFromExt wrong kind", [this] { return korvImageSaveFromExt(stats.get(), "x.png"); },
                     KORV_ERR_INVALID_HANDLE, notAnImage});
        Saver(c, "SavePng", korvImageSavePng);
        Saver(c, "SavePpm", korvImageSavePpm);
        Saver(c, "SavePgm", korvImageSavePgm);
        Saver(c, "SaveTiff", korvImageSaveTiff);
        Saver(c, "SaveJpeg", korvImageSaveJpeg);
        Saver(c, "SaveJpg2", korvImageSaveJpg2);
        Saver(c, "SaveBmp", korvImageSaveBmp);

        // Statistics.
        c.push_back({"StatisticsCreate null out", [] { return korvImageStatisticsCreate(nullptr); },
                     KORV_ERR_INVALID_PARAMETER, kNullParam});
        OnStatistics(c, "StatisticsDestroy", korvImageStatisticsDestroy);
        OnStatistics(c, "StatisticsEnableAll", korvImageStatisticsEnableAll);
        OnStatistics(c, "StatisticsDisableAll", korvImageStatisticsDisableAll);
        OnStatistics(c, "StatisticsEnableGreyOnly", korvImageStatisticsEnableGreyOnly);
        OnStatistics(c, "StatisticsEnableRgbOnly", korvImageStatisticsEnableRgbOnly);
        OnStatistics(c, "StatisticsEnableHslOnly", korvImageStatisticsEnableHslOnly);
        c.push_back({"StatisticsSetChannelStatus null",
                     [] { return korvImageStatisticsSetChannelStatus(nullptr, KORV_STATISTICS_CHANNEL_GREY, 1); },
                     KORV_ERR_INVALID_HANDLE, kNullHandle});
        c.push_back(
            {"StatisticsSetChannelStatus wrong kind",
             [this] { return korvImageStatisticsSetChannelStatus(user.get(), KORV_STATISTICS_CHANNEL_GREY, 1); },
             KORV_ERR_INVALID_HANDLE, notStatistics});
        StatisticsGetter(c, "StatisticsGetChannelStatus", korvImageStatisticsGetChannelStatus);
        StatisticsGetter(c, "StatisticsGetNumPixelValues", korvImageStatisticsGetNumPixelValues);
        StatisticsGetter(c, "StatisticsGetMean", korvImageStatisticsGetMean);
        StatisticsGetter(c, "StatisticsGetHistogram", korvImageStatisticsGetHistogram);
        for (bool pixelValues : {false, true}) {
            const std::string n = pixelValues ? "StatisticsGetPixelValueRange" : "StatisticsGetRange";
            const auto range = pixelValues ? korvImageStatisticsGetPixelValueRange : korvImageStatisticsGetRange;
            const auto grey = KORV_STATISTICS_CHANNEL_GREY;
            c.push_back({n + " null handle", [=] { return range(nullptr, grey, nullptr, nullptr); },
                         KORV_ERR_INVALID_HANDLE, kNullHandle});
            c.push_back({n + " null minimum, wrong kind",
                         [=, this] {
                             uint32_t max = 0;
                             return range(user.get(), grey, nullptr, &max);
                         },
                         KORV_ERR_INVALID_PARAMETER, kNullParam});
            c.push_back({n + " null maximum, wrong kind",
                         [=, this] {
                             uint32_t min = 0;
                             return range(user.get(), grey, &min, nullptr);
                         },
                         KORV_ERR_INVALID_PARAMETER, kNullParam});
            c.push_back({n + " wrong kind",
                         [=, this] {
                             uint32_t min = 0, max = 0;
                             return range(user.get(), grey, &min, &max);
                         },
                         KORV_ERR_INVALID_HANDLE, notStatistics});
        }
        // GetAll: each of its seven outputs null in turn, with a wrong kind; then the kind.
        for (int nulled = 0; nulled <= 7; ++nulled) {
            c.push_back({"StatisticsGetAll output " + std::to_string(nulled) + " null",
                         [=, this] {
                             uint32_t u[5] = {};
                             float mean = 0;
                             int32_t* histogram = nullptr;
                             auto at = [&](int i, auto* p) { return i == nulled ? nullptr : p; };
                             return korvImageStatisticsGetAll(user.get(), KORV_STATISTICS_CHANNEL_GREY, at(0, &u[0]),
                                                              at(1, &u[1]), at(2, &u[2]), at(3, &u[3]), at(4, &u[4]),
                                                              at(5, &mean), at(6, &histogram));
                         },
                         nulled < 7 ? KORV_ERR_INVALID_PARAMETER : KORV_ERR_INVALID_HANDLE,
                         nulled < 7 ? kNullParam : notStatistics});
        }
        c.push_back({"StatisticsGetAll null handle",
                     [] {
                         return korvImageStatisticsGetAll(nullptr, KORV_STATISTICS_CHANNEL_GREY, nullptr, nullptr,
                                                          nullptr, nullptr, nullptr, nullptr, nullptr);
                     },
                     KORV_ERR_INVALID_HANDLE, kNullHandle});
        c.push_back({"CalculateStatistics null image",
                     [this] { return korvImageCalculateStatistics(nullptr, stats.get()); }, KORV_ERR_INVALID_HANDLE,
                     kNullHandle});
        c.push_back({"CalculateStatistics null statistics",
                     [this] { return korvImageCalculateStatistics(user.get(), nullptr); }, KORV_ERR_INVALID_HANDLE,
                     kNullHandle});
        c.push_back({"CalculateStatistics swapped handles",
                     [this] { return korvImageCalculateStatistics(stats.get(), user.get()); }, KORV_ERR_INVALID_HANDLE,
                     notAnImage});
        c.push_back({"CalculateStatistics two images",
                     [this] { return korvImageCalculateStatistics(user.get(), retrieved.get()); },
                     KORV_ERR_INVALID_HANDLE, Mismatch("Image statistics handle", "Image retrieved from camera")});

        // Chunk data.
        for (bool isFloat : {false, true}) {
            const std::string n = isFloat ? "ChunkDataGetFloatValue" : "ChunkDataGetIntValue";
            const auto get = [isFloat](korvImage image, const char* name, bool nullOut) {
                int64_t i = 0;
                double d = 0;
                return isFloat ? korvImageChunkDataGetFloatValue(image, name, nullOut ? nullptr : &d)
                               : korvImageChunkDataGetIntValue(image, name, nullOut ? nullptr : &i);
            };
            c.push_back({n + " null handle", [=] { return get(nullptr, nullptr, true); }, KORV_ERR_INVALID_HANDLE,
                         kNullHandle});
            c.push_back({n + " null name, wrong kind", [=, this] { return get(stats.get(), nullptr, false); },
                         KORV_ERR_INVALID_PARAMETER, kNullParam});
            c.push_back({n + " null output with a known name",
                         [=, this] { return get(user.get(), "ChunkImage", true); }, KORV_ERR_INVALID_PARAMETER,
                         kNullParam});
            c.push_back({n + " wrong kind, unknown name", [=, this] { return get(stats.get(), "NoSuchChunk", false); },
                         KORV_ERR_INVALID_HANDLE, notAnImage});
        }
        return c;
    }
};

TEST_F(ImageChecks, EveryExportRefusesNullAndWrongKindArgumentsInOrder) {
    for (const Case& c : Cases()) {
        EXPECT_EQ(c.call(), c.code) << c.name;
        EXPECT_EQ(LastCode(), c.code) << c.name;
        EXPECT_EQ(LastMessage(), c.message) << c.name;
    }
}

// The refusals change nothing: the refused handles still work and nothing was written.
TEST_F(ImageChecks, RefusalsLeaveTheHandlesUsable) {
    for (const Case& c : Cases()) c.call();
    size_t width = 0;
    for (korvImage image : {user.get(), retrieved.get(), event.get()}) {
        EXPECT_EQ(korvImageGetWidth(image, &width), KORV_ERR_SUCCESS);
        EXPECT_GT(width, 0u);
    }
    EXPECT_EQ(korvImageStatisticsEnableAll(stats.get()), KORV_ERR_SUCCESS);
    EXPECT_EQ(retrieved.ReturnedToStream(), 0);
    EXPECT_FALSE(std::filesystem::exists("x.png"));
    EXPECT_EQ(scratch, nullptr);
}

// Every property getter takes every image kind and writes exactly the width of its type.
template <class T>
void ExpectWidth(const char* name, _korvError (*fn)(korvImage, T*), korvImage image, const char* kind) {
    unsigned char bytes[16];
    std::memset(bytes, 0xA5, sizeof bytes);
    EXPECT_EQ(fn(image, reinterpret_cast<T*>(bytes)), KORV_ERR_SUCCESS) << name << " of " << kind;
    for (size_t i = sizeof(T); i < sizeof bytes; ++i)
        EXPECT_EQ(bytes[i], 0xA5) << name << " of " << kind << " byte " << i;
    if constexpr (sizeof(T) == 1) {
        EXPECT_LE(bytes[0], 1) << name << " of " << kind;
    }
}

TEST_F(ImageChecks, EveryGetterReadsEveryKind) {
    static_assert(sizeof(korvPixelFormatEnums) == 4 && sizeof(korvImageStatus) == 4 && sizeof(bool8_t) == 1);
    const std::pair<const char*, korvImage> kinds[] = {
        {"event", event.get()}, {"retrieved", retrieved.get()}, {"user", user.get()}};
    for (auto [kind, image] : kinds) {
        ExpectWidth("GetID", korvImageGetID, image, kind);
        ExpectWidth("GetData", korvImageGetData, image, kind);
        ExpectWidth("GetPrivateData", korvImageGetPrivateData, image, kind);
        ExpectWidth("GetBufferSize", korvImageGetBufferSize, image, kind);
        ExpectWidth("GetWidth", korvImageGetWidth, image, kind);
        ExpectWidth("GetHeight", korvImageGetHeight, image, kind);
        ExpectWidth("GetOffsetX", korvImageGetOffsetX, image, kind);
        ExpectWidth("GetOffsetY", korvImageGetOffsetY, image, kind);
        ExpectWidth("GetPaddingX", korvImageGetPaddingX, image, kind);
        ExpectWidth("GetPaddingY", korvImageGetPaddingY, image, kind);
        ExpectWidth("GetFrameID", korvImageGetFrameID, image, kind);
        ExpectWidth("GetTimeStamp", korvImageGetTimeStamp, image, kind);
        ExpectWidth("GetPayloadType", korvImageGetPayloadType, image, kind);
        ExpectWidth("GetTLPayloadType", korvImageGetTLPayloadType, image, kind);
        ExpectWidth("GetPixelFormat", korvImageGetPixelFormat, image, kind);
        ExpectWidth("GetTLPixelFormat", korvImageGetTLPixelFormat, image, kind);
        ExpectWidth("GetTLPixelFormatNamespace", korvImageGetTLPixelFormatNamespace, image, kind);
        ExpectWidth("IsIncomplete", korvImageIsIncomplete, image, kind);
        ExpectWidth("GetValidPayloadSize", korvImageGetValidPayloadSize, image, kind);
        ExpectWidth("GetChunkLayoutID", korvImageGetChunkLayoutID, image, kind);
        ExpectWidth("GetStatus", korvImageGetStatus, image, kind);
        ExpectWidth("HasCRC", korvImageHasCRC, image, kind);
        ExpectWidth("CheckCRC", korvImageCheckCRC, image, kind);
        ExpectWidth("GetBitsPerPixel", korvImageGetBitsPerPixel, image, kind);
        ExpectWidth("GetSize", korvImageGetSize, image, kind);
        ExpectWidth("GetStride", korvImageGetStride, image, kind);
        ExpectWidth("GetColorProcessing", korvImageGetColorProcessing, image, kind);
        char name[8] = {};
        size_t length = sizeof name;
        EXPECT_EQ(korvImageGetPixelFormatName(image, name, &length), KORV_ERR_SUCCESS) << kind;
        EXPECT_STREQ(name, "Mono8") << kind;
        EXPECT_EQ(length, 6u) << kind;
    }
}

TEST(ImageStatusDescription, NeedsNoImageAndAnswersASizeQuery) {
    size_t length = 0;
    ASSERT_EQ(korvImageGetStatusDescription(KORV_IMAGE_CRC_CHECK_FAILED, nullptr, &length), KORV_ERR_SUCCESS);
    std::vector<char> text(length, 'x');
    ASSERT_EQ(korvImageGetStatusDescription(KORV_IMAGE_CRC_CHECK_FAILED, text.data(), &length), KORV_ERR_SUCCESS);
    EXPECT_EQ(std::string(text.data()), Korvantis::Image::GetImageStatusDescription(Korvantis::IMAGE_CRC_CHECK_FAILED));
    EXPECT_EQ(std::string(text.data()).size() + 1, length);
}

}  // namespace
