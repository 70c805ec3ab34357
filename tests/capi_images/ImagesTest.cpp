// Making, ending, converting, resetting and copying images through the C functions, over the
// three kinds of image handle.
#include "ImageTestSupport.h"

using namespace imgtest;

namespace {

std::vector<uint8_t> BytesOf(korvImage image) {
    void* data = nullptr;
    size_t size = 0;
    EXPECT_EQ(korvImageGetData(image, &data), KORV_ERR_SUCCESS);
    EXPECT_EQ(korvImageGetSize(image, &size), KORV_ERR_SUCCESS);
    const auto* p = static_cast<const uint8_t*>(data);
    return p ? std::vector<uint8_t>(p, p + size) : std::vector<uint8_t>();
}

korvPixelFormatEnums FormatOf(korvImage image) {
    korvPixelFormatEnums format = UNKNOWN_PIXELFORMAT;
    EXPECT_EQ(korvImageGetPixelFormat(image, &format), KORV_ERR_SUCCESS);
    return format;
}

size_t WidthOf(korvImage image) {
    size_t width = 0;
    EXPECT_EQ(korvImageGetWidth(image, &width), KORV_ERR_SUCCESS);
    return width;
}

// One image of each kind, all 6 x 4 Mono8 with the same bytes.
class ImageKinds : public ::testing::Test {
protected:
    const std::vector<uint8_t> pixels = Ramp(6, 4);
    UserImage user{6, 4, PixelFormat_Mono8, pixels.data()};
    RetrievedImage retrieved{6, 4, PixelFormat_Mono8, pixels};
    EventImage event{Korvantis::Image::Create(6, 4, 0, 0, Korvantis::PixelFormat_Mono8, pixels.data())};

    std::vector<std::pair<const char*, korvImage>> All() {
        return {{"event", event.get()}, {"retrieved", retrieved.get()}, {"user", user.get()}};
    }
};

TEST(Images, CreateEmptyGivesAnEmptyImageWithoutFormat) {
    korvImage image = nullptr;
    ASSERT_EQ(korvImageCreateEmpty(&image), KORV_ERR_SUCCESS);
    EXPECT_EQ(WidthOf(image), 0u);
    EXPECT_EQ(FormatOf(image), UNKNOWN_PIXELFORMAT);
    EXPECT_EQ(korvImageDestroy(image), KORV_ERR_SUCCESS);
}

TEST(Images, CreateExCopiesTheCallersBytesOrZeroesThem) {
    const std::vector<uint8_t> pixels = Ramp(5, 3);
    UserImage copied(5, 3, PixelFormat_Mono8, pixels.data());
    EXPECT_EQ(BytesOf(copied.get()), pixels);
    UserImage zeroed(5, 3, PixelFormat_Mono8, nullptr);
    EXPECT_EQ(BytesOf(zeroed.get()), std::vector<uint8_t>(15, 0));
}

TEST(Images, AFailedCreateLeavesTheCallersVariable) {
    korvImage image = reinterpret_cast<korvImage>(0x1234);
    EXPECT_NE(korvImageCreateEx(&image, 2, 2, 0, 0, static_cast<korvPixelFormatEnums>(9999), nullptr),
              KORV_ERR_SUCCESS);
    EXPECT_EQ(image, reinterpret_cast<korvImage>(0x1234));
}

TEST_F(ImageKinds, CreateCopiesAnImageOfEveryKind) {
    for (auto [kind, source] : All()) {
        korvImage copy = nullptr;
        ASSERT_EQ(korvImageCreate(source, &copy), KORV_ERR_SUCCESS) << kind;
        EXPECT_EQ(BytesOf(copy), pixels) << kind;
        void* a = nullptr;
        void* b = nullptr;
        korvImageGetData(copy, &a);
        korvImageGetData(source, &b);
        EXPECT_NE(a, b) << kind << ": the copy has its own bytes";
        EXPECT_EQ(korvImageDestroy(copy), KORV_ERR_SUCCESS);
        EXPECT_EQ(BytesOf(source), pixels) << kind;
    }
}

TEST_F(ImageKinds, ConvertFromEveryKindIntoAUserImageKeepsTheHandle) {
    for (auto [kind, source] : All()) {
        UserImage destination(1, 1, PixelFormat_Mono8);
        const korvImage before = destination.get();
        ASSERT_EQ(korvImageConvert(source, PixelFormat_RGB8, destination.get()), KORV_ERR_SUCCESS) << kind;
        EXPECT_EQ(destination.get(), before);
        EXPECT_EQ(FormatOf(destination.get()), PixelFormat_RGB8);
        const std::vector<uint8_t> rgb = BytesOf(destination.get());
        ASSERT_EQ(rgb.size(), pixels.size() * 3) << kind;
        for (size_t i = 0; i < pixels.size(); ++i)
            for (size_t c = 0; c < 3; ++c) EXPECT_EQ(rgb[i * 3 + c], pixels[i]) << kind << " pixel " << i;
        EXPECT_EQ(FormatOf(source), PixelFormat_Mono8) << kind << ": the source is unchanged";
    }
}

TEST_F(ImageKinds, AUserImageConvertsIntoItself) {
    ASSERT_EQ(korvImageConvert(user.get(), PixelFormat_Mono16, user.get()), KORV_ERR_SUCCESS);
    EXPECT_EQ(FormatOf(user.get()), PixelFormat_Mono16);
    EXPECT_EQ(WidthOf(user.get()), 6u);
    size_t size = 0;
    korvImageGetSize(user.get(), &size);
    EXPECT_EQ(size, pixels.size() * 2);
}

TEST_F(ImageKinds, AFailedConversionLeavesTheDestinationsImage) {
    void* dataBefore = nullptr;
    korvImageGetData(user.get(), &dataBefore);
    // Not a format the core converts to, and not a format at all.
    for (int format : {static_cast<int>(PixelFormat_Coord3D_ABC32f), 4096}) {
        EXPECT_NE(korvImageConvert(retrieved.get(), static_cast<korvPixelFormatEnums>(format), user.get()),
                  KORV_ERR_SUCCESS)
            << format;
        void* data = nullptr;
        korvImageGetData(user.get(), &data);
        EXPECT_EQ(data, dataBefore);
        EXPECT_EQ(FormatOf(user.get()), PixelFormat_Mono8);
        EXPECT_EQ(BytesOf(user.get()), pixels);
    }
}

TEST_F(ImageKinds, DeepCopyIntoARetrievedImageGivesItsBufferBack) {
    UserImage colour(3, 2, PixelFormat_RGB8, Ramp(3, 2, 3).data());
    ASSERT_EQ(korvImageDeepCopy(colour.get(), retrieved.get()), KORV_ERR_SUCCESS);
    EXPECT_EQ(retrieved.ReturnedToStream(), 1);
    EXPECT_EQ(FormatOf(retrieved.get()), PixelFormat_RGB8);
    EXPECT_EQ(WidthOf(retrieved.get()), 3u);
    EXPECT_EQ(BytesOf(retrieved.get()), Ramp(3, 2, 3));
    // Still a retrieved image for the library: released, not destroyed.
    EXPECT_EQ(korvImageDestroy(retrieved.get()), KORV_ERR_INVALID_HANDLE);
}

TEST_F(ImageKinds, DeepCopyFromAndIntoEveryKind) {
    UserImage source(2, 2, PixelFormat_Mono16, nullptr);
    for (auto [kind, destination] : All()) {
        ASSERT_EQ(korvImageDeepCopy(source.get(), destination), KORV_ERR_SUCCESS) << kind;
        EXPECT_EQ(FormatOf(destination), PixelFormat_Mono16) << kind;
        UserImage target(1, 1, PixelFormat_Mono8);
        ASSERT_EQ(korvImageDeepCopy(destination, target.get()), KORV_ERR_SUCCESS) << kind;
        EXPECT_EQ(WidthOf(target.get()), 2u) << kind;
    }
}

TEST(Images, ResetReshapesAUserImage) {
    UserImage image(2, 2, PixelFormat_Mono8, Ramp(2, 2).data());
    ASSERT_EQ(korvImageReset(image.get(), 4, 3, 1, 2, PixelFormat_Mono16), KORV_ERR_SUCCESS);
    EXPECT_EQ(WidthOf(image.get()), 4u);
    EXPECT_EQ(FormatOf(image.get()), PixelFormat_Mono16);
    size_t offsetX = 0, offsetY = 0;
    korvImageGetOffsetX(image.get(), &offsetX);
    korvImageGetOffsetY(image.get(), &offsetY);
    EXPECT_EQ(offsetX, 1u);
    EXPECT_EQ(offsetY, 2u);
    EXPECT_EQ(BytesOf(image.get()), std::vector<uint8_t>(24, 0));

    const std::vector<uint8_t> pixels = Ramp(3, 3);
    ASSERT_EQ(korvImageResetEx(image.get(), 3, 3, 0, 0, PixelFormat_Mono8, const_cast<uint8_t*>(pixels.data())),
              KORV_ERR_SUCCESS);
    EXPECT_EQ(BytesOf(image.get()), pixels);
}

TEST_F(ImageKinds, ReleaseGivesTheBufferBackAndFreesTheHandle) {
    EXPECT_EQ(retrieved.ReturnedToStream(), 0);
    ASSERT_EQ(korvImageRelease(retrieved.get()), KORV_ERR_SUCCESS);
    retrieved.Released();
    EXPECT_EQ(retrieved.ReturnedToStream(), 1);
}

TEST(Images, ColourProcessingDefaultAndPerImage) {
    korvColorProcessingAlgorithm saved = KORV_COLOR_PROCESSING_DEFAULT;
    ASSERT_EQ(korvImageGetDefaultColorProcessing(&saved), KORV_ERR_SUCCESS);

    // Setting checks nothing but still clears the last error on entry.
    korvImageGetDefaultColorProcessing(nullptr);
    ASSERT_EQ(korvImageSetDefaultColorProcessing(KORV_COLOR_PROCESSING_EDGE_SENSING), KORV_ERR_SUCCESS);
    EXPECT_EQ(LastCode(), KORV_ERR_SUCCESS);
    korvColorProcessingAlgorithm algorithm = KORV_COLOR_PROCESSING_DEFAULT;
    ASSERT_EQ(korvImageGetDefaultColorProcessing(&algorithm), KORV_ERR_SUCCESS);
    EXPECT_EQ(algorithm, KORV_COLOR_PROCESSING_EDGE_SENSING);

    // A Bayer image converted with the default and with an explicit algorithm; 0 is the default.
    UserImage bayer(8, 8, PixelFormat_BayerRG8, Ramp(8, 8).data());
    UserImage viaDefault(1, 1, PixelFormat_Mono8), viaZero(1, 1, PixelFormat_Mono8), viaHq(1, 1, PixelFormat_Mono8);
    ASSERT_EQ(korvImageConvert(bayer.get(), PixelFormat_BGR8, viaDefault.get()), KORV_ERR_SUCCESS);
    ASSERT_EQ(korvImageConvertEx(bayer.get(), PixelFormat_BGR8, KORV_COLOR_PROCESSING_DEFAULT, viaZero.get()),
              KORV_ERR_SUCCESS);
    ASSERT_EQ(korvImageConvertEx(bayer.get(), PixelFormat_BGR8, KORV_COLOR_PROCESSING_HQ_LINEAR, viaHq.get()),
              KORV_ERR_SUCCESS);
    for (auto [image, expected] : {std::pair{viaDefault.get(), KORV_COLOR_PROCESSING_EDGE_SENSING},
                                   std::pair{viaZero.get(), KORV_COLOR_PROCESSING_EDGE_SENSING},
                                   std::pair{viaHq.get(), KORV_COLOR_PROCESSING_HQ_LINEAR}}) {
        ASSERT_EQ(korvImageGetColorProcessing(image, &algorithm), KORV_ERR_SUCCESS);
        EXPECT_EQ(algorithm, expected);
    }
    EXPECT_EQ(BytesOf(viaDefault.get()), BytesOf(viaZero.get()));

    EXPECT_EQ(korvImageSetDefaultColorProcessing(static_cast<korvColorProcessingAlgorithm>(99)),
              KORV_ERR_INVALID_PARAMETER);
    EXPECT_EQ(korvImageSetDefaultColorProcessing(saved), KORV_ERR_SUCCESS);
}

}  // namespace
