/*
 * Checks the smart pointer that casts an object to an interface by its run-time type and raises an
 * exception when used while null. A fake object offering one interface is handed over as its base,
 * so the cast succeeds for integers and fails for floats. The exception's fields are then compared
 * one by one and must match exactly, down to line, path and function text.
 */
#include <gtest/gtest.h>

#include "korvgenapi/GenApi.h"

using namespace Korvantis::GenApi;

namespace {

// A bare object offering IInteger and nothing else.
struct FakeInteger final : IInteger {
    EAccessMode GetAccessMode() const override { return RW; }
    // No node map stands behind the object, so there is no node to give.
    INode* GetNode() override { return nullptr; }
    Korvantis::GenICam::gcstring ToString(bool, bool) override { return "7"; }
    void FromString(const Korvantis::GenICam::gcstring&, bool) override {}
    bool IsValueCacheValid() const override { return false; }
    void SetValue(int64_t, bool) override {}
    int64_t GetValue(bool, bool) override { return 7; }
    int64_t GetMin() override { return 0; }
    int64_t GetMax() override { return 10; }
    EIncMode GetIncMode() override { return fixedIncrement; }
    int64_t GetInc() override { return 1; }
    ERepresentation GetRepresentation() override { return PureNumber; }
    Korvantis::GenICam::gcstring GetUnit() override { return ""; }
};

// Runs operator-> and hands back the exception it throws. If none comes, the test is marked failed
// and a success exception is returned, so the caller's own checks can still run.
template <class Ptr>
Korvantis::Exception Raised(const Ptr& p) {
    try {
        (void)p.operator->();
    } catch (const Korvantis::Exception& e) {
        return e;
    }
    ADD_FAILURE() << "no exception";
    return Korvantis::Exception(0, "", "", "", "", "", Korvantis::KORV_ERR_SUCCESS);
}

}  // namespace

TEST(CPointer, CastsByRunTimeTypeAndRaisesTheLogicalErrorWhenNull) {
    FakeInteger integer;
    IBase* base = &integer;
    CIntegerPtr asInteger(base);
    EXPECT_TRUE(asInteger.IsValid());
    EXPECT_EQ(asInteger->GetValue(), 7);
    EXPECT_TRUE(asInteger == static_cast<IInteger*>(&integer));

    // The object is no IFloat; construction accepts that, and only the later use raises.
    CFloatPtr asFloat(base);
    EXPECT_FALSE(asFloat.IsValid());
    const auto e = Raised(asFloat);
    EXPECT_EQ(e.GetError(), -2005);
    EXPECT_STREQ(e.GetErrorMessage(), "LogicalErrorException NULL pointer dereferenced");
    EXPECT_EQ(e.GetLineNumber(), 148);
    EXPECT_STREQ(e.GetFileName(), "include/korvgenapi/Pointer.h");
    EXPECT_STREQ(e.GetFunctionName(),
                 "Korvantis::GenApi::CPointer<struct Korvantis::GenApi::IFloat,struct Korvantis::GenApi::IBase>"
                 "::operator ->");
    // The library's build date and time, as on every other failure of the core.
    EXPECT_STREQ(e.GetBuildDate(), Korvantis::CoreBuildDate());
    EXPECT_STREQ(e.GetBuildTime(), Korvantis::CoreBuildTime());

    CEnumEntryPtr entry(nullptr);
    EXPECT_TRUE(entry == nullptr);
    EXPECT_STREQ(Raised(entry).GetFunctionName(),
                 "Korvantis::GenApi::CPointer<struct Korvantis::GenApi::IEnumEntry,struct "
                 "Korvantis::GenApi::IBase>::operator ->");
    try {
        // Conversion to a raw pointer raises as well, and reports its own line and operator name
        // rather than those of operator->.
        IEnumEntry* raw = entry;
        (void)raw;
        ADD_FAILURE() << "no exception";
    } catch (const Korvantis::Exception& x) {
        EXPECT_EQ(x.GetLineNumber(), 112);
        EXPECT_STREQ(x.GetFunctionName(),
                     "Korvantis::GenApi::CPointer<struct Korvantis::GenApi::IEnumEntry,struct "
                     "Korvantis::GenApi::IBase>::operator struct Korvantis::GenApi::IEnumEntry *");
    }
}
