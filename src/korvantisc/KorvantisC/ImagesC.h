#pragma once
// Steps shared by the image, image statistics and chunk-data functions.
#include <memory>

#include "KorvantisUtilsC.h"
#include "korvantis/Image.h"

namespace korvc {

// The smart pointer an image record (any of the three image kinds) holds.
inline Korvantis::ImagePtr& ImagePtrOf(void* handle) {
    return *static_cast<Korvantis::ImagePtr*>(Record(handle)->object);
}

inline Korvantis::ImageStatistics& StatisticsOf(void* handle) {
    return *static_cast<Korvantis::ImageStatistics*>(Record(handle)->object);
}

inline Korvantis::PixelFormatEnums CoreFormat(korvPixelFormatEnums format) {
    return static_cast<Korvantis::PixelFormatEnums>(format);
}

inline Korvantis::ColorProcessingAlgorithm CoreAlgorithm(korvColorProcessingAlgorithm algorithm) {
    return static_cast<Korvantis::ColorProcessingAlgorithm>(algorithm);
}

// The shape of every image property getter: null handle, null output, image kind, then one
// read of the core image; nothing is written when a check or the core fails.
template <class Out, class Read>
_korvError ReadImageProperty(korvImage hImage, Out* pOut, Read&& read) {
    return Frame([&] {
        CheckNullHandle(hImage);
        CheckNullParam(pOut);
        checkObjectType(KIND_IMAGE, Record(hImage));
        const Korvantis::IImage& image = *ImagePtrOf(hImage);
        *pOut = static_cast<Out>(read(image));
    });
}

// Hands the caller a new user-created image record over the image that create() returns.
// The caller's variable is written last, so a failure anywhere leaves it as it was and frees
// whatever was made for the call.
template <class Create>
void HandOutUserImage(korvImage* phImage, Create&& create) {
    std::unique_ptr<HandleRecord> record(NewRecord(KIND_IMAGE_USER, nullptr));
    auto image = std::make_unique<Korvantis::ImagePtr>();
    *image = create();
    record->object = image.release();
    *phImage = record.release();
}

}  // namespace korvc
