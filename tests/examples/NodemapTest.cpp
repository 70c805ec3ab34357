// The nodemap example prints a feature's whole text, however long, or says it is unreadable.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "KorvantisC.h"

extern "C" char* nodemapPrintText(korvNodeHandle node);

namespace {

// What the stand-in for korvNodeToString answers, under the library's text contract: a null
// buffer asks for the size (length plus one); a short one fails and leaves the length alone.
std::string gText;
_korvError gFailure = KORV_ERR_SUCCESS;

std::string Printed() {
    char* out = nodemapPrintText(nullptr);
    EXPECT_NE(out, nullptr);
    std::string text = out ? out : "";
    std::free(out);
    return text;
}

}  // namespace

extern "C" _korvError fakeNodeToString(korvNodeHandle, char* buffer, size_t* length) {
    if (gFailure != KORV_ERR_SUCCESS) return gFailure;
    if (!buffer) {
        *length = gText.size() + 1;
        return KORV_ERR_SUCCESS;
    }
    if (gText.size() + 1 > *length) return KORV_ERR_INVALID_BUFFER;
    std::memcpy(buffer, gText.c_str(), gText.size() + 1);
    *length = gText.size() + 1;
    return KORV_ERR_SUCCESS;
}

TEST(NodemapExample, PrintsTheWholeTextAtEveryLength) {
    gFailure = KORV_ERR_SUCCESS;
    for (size_t length : {0u, 12u, 255u, 256u, 1000u}) {
        gText.assign(length, 'x');
        if (length) gText.back() = 'y';  // the text's end is printed too
        EXPECT_EQ(Printed(), gText + "\n") << length << " characters";
    }
}

TEST(NodemapExample, SaysWhenTheTextCannotBeRead) {
    gFailure = KORV_ERR_ACCESS_DENIED;
    EXPECT_EQ(Printed(), "(unreadable now: -1005)\n");
    gFailure = KORV_ERR_SUCCESS;
}
