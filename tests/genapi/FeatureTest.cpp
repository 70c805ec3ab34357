/*
 * Checks the feature interfaces of a node map from the client's side: enumerations, booleans,
 * commands, strings, categories, selectors and float text. Each test sets a value through a node
 * pointer, then looks at the raw register or at dependent nodes, and pokes registers to play the
 * device. Refusals are checked by error code: in these tests -2006 comes when access forbids the
 * call, -2003 for input that names nothing valid, and -2004 for values outside what the node
 * accepts.
 */
#include <algorithm>
#include <vector>

#include "TestDevice.h"

using namespace genapi_test;

TEST(Enumeration, EntriesAvailabilityAndText) {
    Device d("features.xml");
    CEnumerationPtr mode = d.map->GetNode("AcquisitionMode");
    node_vector entries;
    mode->GetEntries(entries);
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0]->GetName().str(), "EnumEntry_AcquisitionMode_Continuous");
    Korvantis::GenICam::gcstring_vector symbolics;
    mode->GetSymbolics(symbolics);
    // GetEntries returned all four entries, but symbolics leave out those that cannot be used:
    // entry 2 is NA and entry 3 is NI, as checked below.
    EXPECT_EQ(symbolics, (Korvantis::GenICam::gcstring_vector{"Continuous", "SingleFrame"}));
    EXPECT_EQ(entries[2]->GetAccessMode(), NA);
    EXPECT_EQ(entries[3]->GetAccessMode(), NI);
    EXPECT_EQ(d.map->GetNode("AcquisitionMode")->GetVisibility(), Expert);

    IEnumEntry* single = mode->GetEntryByName("SingleFrame");
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(single->GetValue(), 1);
    EXPECT_EQ(single->GetIntValue(), 1);
    // Looking up an unknown name gives null, whereas FromString with the same name throws. Callers
    // of the lookup have to test the pointer.
    EXPECT_EQ(mode->GetEntryByName("Nope"), nullptr);
    EXPECT_EQ(mode->GetEntry(0)->GetSymbolic().str(), "Continuous");

    mode->FromString("SingleFrame");
    EXPECT_EQ(d.Peek32(0), 1u);
    EXPECT_EQ(mode->ToString().str(), "SingleFrame");
    EXPECT_EQ(mode->GetCurrentEntry(), single);
    EXPECT_EQ(CodeOf([&] { mode->SetIntValue(2); }), -2006);  // MultiFrame is not available
    EXPECT_EQ(CodeOf([&] { mode->FromString("MultiFrame"); }), -2006);
    // 2 belongs to an entry that exists but is unavailable, hence -2006 above. 7 belongs to no
    // entry, which is a different failure.
    EXPECT_EQ(CodeOf([&] { mode->SetIntValue(7); }), -2003);
    EXPECT_EQ(CodeOf([&] { mode->FromString("Nope"); }), -2003);
    // With verification off, the value of the unavailable entry is written all the same.
    mode->SetIntValue(2, false);
    EXPECT_EQ(mode->GetIntValue(), 2);

    // Availability follows the node it depends on.
    CIntegerPtr(d.map->GetNode("MultiFrameSupported"))->SetValue(1);
    EXPECT_EQ(entries[2]->GetAccessMode(), RO);
    // The vector still holds two names from before. A size of 3 shows that the call replaces the
    // contents and does not append.
    mode->GetSymbolics(symbolics);
    EXPECT_EQ(symbolics.size(), 3u);

    d.Poke32(0, 9);  // a value no entry has
    // This read must come first: it bypasses the cache and brings in the poked 9, which the calls
    // after it then see. Finding no entry gives null here, while ToString and a verified
    // GetIntValue throw and an unverified one returns the raw 9.
    EXPECT_EQ(mode->GetCurrentEntry(false, true), nullptr);
    EXPECT_EQ(CodeOf([&] { mode->ToString(); }), -2004);
    EXPECT_EQ(CodeOf([&] { mode->GetIntValue(true); }), -2004);
    EXPECT_EQ(mode->GetIntValue(), 9);
}

TEST(Features, BooleanCommandPredicatesAndLocks) {
    Device d("features.xml");
    CBooleanPtr trigger = d.map->GetNode("TriggerMode");
    CCommandPtr start = d.map->GetNode("AcquisitionStart");
    INode* reverse = d.map->GetNode("ReverseX");

    EXPECT_EQ(reverse->GetAccessMode(), NA);  // available only in trigger mode
    trigger->SetValue(true);
    EXPECT_EQ(d.Peek32(4), 3u);
    EXPECT_TRUE(trigger->GetValue());
    EXPECT_EQ(trigger->ToString().str(), "true");
    EXPECT_EQ(reverse->GetAccessMode(), RW);
    EXPECT_EQ(CodeOf([&] { start->Execute(); }), -2006);  // locked while triggered
    trigger->FromString("false");
    EXPECT_EQ(d.Peek32(4), 0u);
    // The register holds 3 for true and 0 for false, so 1 is neither. The read fails even though
    // its verify argument is false.
    d.Poke32(4, 1);
    EXPECT_EQ(CodeOf([&] { trigger->GetValue(false, true); }), -2004);
    EXPECT_EQ(CodeOf([&] { trigger->FromString("maybe"); }), -2003);
    d.Poke32(4, 0);
    // The result is not needed. Reading past the cache makes the map see the restored 0, so that
    // the command below is no longer locked by trigger mode.
    trigger->GetValue(false, true);

    start->Execute();
    EXPECT_EQ(d.Peek32(8), 1u);
    // The command counts as running while its register still holds the 1 that Execute wrote.
    // IsDone has to look at the register again to notice when the device clears it.
    EXPECT_FALSE(start->IsDone());
    d.Poke32(8, 0);  // the device finished
    EXPECT_TRUE(start->IsDone());
    start->FromString("1");
    EXPECT_EQ(d.Peek32(8), 1u);

    CStringPtr label = d.map->GetNode("Label");
    EXPECT_EQ(label->GetValue().str(), "camera one");
    label->SetValue("camera two");
    EXPECT_EQ(label->ToString().str(), "camera two");
}

TEST(Features, CategoriesImpositionsAndFeatureFlags) {
    Device d("features.xml");
    CCategoryPtr root = d.map->GetNode("Root");
    value_vector features;
    root->GetFeatures(features);
    ASSERT_EQ(features.size(), 2u);
    EXPECT_EQ(features[0]->GetNode()->GetName().str(), "AcquisitionControl");
    EXPECT_EQ(features[1], nullptr);  // the port has no value interface
    CCategoryPtr acq = d.map->GetNode("AcquisitionControl");
    // Reuses the vector that holds two elements; four afterwards means its contents were replaced.
    acq->GetFeatures(features);
    EXPECT_EQ(features.size(), 4u);
    EXPECT_EQ(d.map->GetNode("AcquisitionControl")->GetDisplayName().str(), "Acquisition Control");
    EXPECT_EQ(acq->GetAccessMode(), RO);
    EXPECT_TRUE(d.map->GetNode("AcquisitionMode")->IsFeature());
    EXPECT_FALSE(d.map->GetNode("Label")->IsFeature());

    INode* mode = d.map->GetNode("AcquisitionMode");
    mode->ImposeAccessMode(RO);
    EXPECT_EQ(mode->GetAccessMode(), RO);
    EXPECT_EQ(CodeOf([&] { CEnumerationPtr(mode)->SetIntValue(1); }), -2006);
    // A value that is no access mode is refused and the restriction stays.
    for (int bad : {-7, 6, 9999}) {
        EXPECT_EQ(CodeOf([&] { mode->ImposeAccessMode(static_cast<EAccessMode>(bad)); }), -2003) << bad;
        EXPECT_EQ(mode->GetAccessMode(), RO) << bad;
    }
    mode->ImposeAccessMode(_UndefinedAccesMode);  // lifts it
    EXPECT_EQ(mode->GetAccessMode(), RW);
    // The effective visibility is the stricter of the imposed and the described one: Guru over
    // Expert gives Guru, Beginner under Expert leaves Expert.
    mode->ImposeVisibility(Guru);
    EXPECT_EQ(mode->GetVisibility(), Guru);
    for (int bad : {-5, 4, 1234}) {
        EXPECT_EQ(CodeOf([&] { mode->ImposeVisibility(static_cast<EVisibility>(bad)); }), -2003) << bad;
        EXPECT_EQ(mode->GetVisibility(), Guru) << bad;
    }
    mode->ImposeVisibility(Beginner);  // never below the description's
    EXPECT_EQ(mode->GetVisibility(), Expert);
    mode->ImposeVisibility(_UndefinedVisibility);
    EXPECT_EQ(mode->GetVisibility(), Expert);
}

TEST(Selectors, IndexedAddressesAndValues) {
    Counter onGain(nullptr), onLabel(nullptr);
    Device d("selectors.xml");
    d.map->GetNode("Gain")->RegisterCallback(&onGain);
    d.map->GetNode("GainLabel")->RegisterCallback(&onLabel);
    CEnumerationPtr selector = d.map->GetNode("GainSelector");
    CIntegerPtr gain = d.map->GetNode("Gain");
    CIntegerPtr label = d.map->GetNode("GainLabel");
    // The same node as gain, seen through its register interface, which exposes the address the
    // selector picks.
    CRegisterPtr gainReg = d.map->GetNode("Gain");

    CIntegerPtr isRed = d.map->GetNode("IsRed");  // formulas name entries as SEL.Red
    const struct {
        const char* entry;
        int64_t address, label, isRed;
    } cases[] = {{"All", 0x100, 100, 0}, {"Red", 0x110, 200, 1}, {"Blue", 0x120, -1, 2}};
    for (const auto& c : cases) {
        selector->FromString(c.entry);
        EXPECT_EQ(gainReg->GetAddress(), c.address) << c.entry;
        EXPECT_EQ(label->GetValue(), c.label) << c.entry;
        EXPECT_EQ(isRed->GetValue(), c.isRed) << c.entry;
        // The written value differs for each entry (0x101, 0x111, 0x121), so a write landing in
        // the wrong register would show here or in the second loop.
        gain->SetValue(c.address + 1);
        EXPECT_EQ(d.Peek32(c.address), static_cast<uint32_t>(c.address + 1)) << c.entry;
    }
    EXPECT_EQ(onGain.calls, 6);  // three selector changes, three writes
    // The label depends on the selector but not on the gain, so it misses the three gain writes.
    // Both counts are checked before the next loop changes the selector again.
    EXPECT_EQ(onLabel.calls, 3);
    for (const auto& c : cases) {  // each selected register kept its own value
        selector->FromString(c.entry);
        EXPECT_EQ(gain->GetValue(), c.address + 1) << c.entry;
    }
    selector->FromString("All");
    // Changes the value stored for All alone: Red still gives 200, and 150 is back once All is
    // selected again.
    label->SetValue(150);
    selector->FromString("Red");
    EXPECT_EQ(label->GetValue(), 200);
    selector->FromString("All");
    EXPECT_EQ(label->GetValue(), 150);

    CIntegerPtr index = d.map->GetNode("LutIndex");
    CRegisterPtr lut = d.map->GetNode("LutValue");
    index->SetValue(5);
    EXPECT_EQ(lut->GetAddress(), 0x20A);
    node_vector kids, parents;
    d.map->GetNode("LutValue")->GetChildren(kids);  // the inline address formula is not a node of its own
    std::vector<std::string> names;
    for (INode* k : kids) names.push_back(k->GetName().str());
    // Sorted because the test does not rely on the order of children. GainSelector and LutIndex
    // must be listed although LutValue uses them inside its address formula.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Device", "GainSelector", "LutBase", "LutIndex"}));
    selector->FromString("Blue");  // the inline formula names an entry of the selector
    // The index is still 5, so the whole step of 0x1000 from 0x20A comes from the selector.
    EXPECT_EQ(lut->GetAddress(), 0x120A);
    d.map->GetNode("LutIndex")->GetParents(parents);
    ASSERT_EQ(parents.size(), 1u);
    EXPECT_EQ(parents[0]->GetName().str(), "LutValue");
    EXPECT_EQ(CodeOf([&] { index->SetValue(256); }), -2004);
}

TEST(Features, FloatTextInEveryNotation) {
    auto map = CNodeMapFactory::FromXml(
        "<RegisterDescription>"
        "<Float Name='Auto'><Value>1234.5678</Value></Float>"
        "<Float Name='Fixed'><Value>1234.5678</Value><DisplayNotation>Fixed</DisplayNotation>"
        "<DisplayPrecision>2</DisplayPrecision></Float>"
        "<Float Name='Sci'><Value>1234.5678</Value><DisplayNotation>Scientific</DisplayNotation>"
        "<DisplayPrecision>3</DisplayPrecision><Min>-1e4</Min><Max>1e4</Max><Inc>0.5</Inc></Float>"
        "</RegisterDescription>");
    EXPECT_EQ(CValuePtr(map->GetNode("Auto"))->ToString().str(), "1234.57");
    EXPECT_EQ(CValuePtr(map->GetNode("Fixed"))->ToString().str(), "1234.57");
    // Three digits after the point turn 1.2345678 into 1.235. The stored value is no whole number
    // of 0.5 steps from the minimum, yet it is printed without complaint; the increment is
    // enforced when text is set.
    EXPECT_EQ(CValuePtr(map->GetNode("Sci"))->ToString().str(), "1.235e+03");
    CFloatPtr sci = map->GetNode("Sci");
    EXPECT_EQ(sci->GetDisplayNotation(), fnScientific);
    EXPECT_EQ(sci->GetDisplayPrecision(), 3);
    EXPECT_TRUE(sci->HasInc());
    EXPECT_DOUBLE_EQ(sci->GetInc(), 0.5);
    // Steps are consistent with counting from the minimum of -10000: -250 lies 19500 steps of 0.5
    // above it, while 0.25 would be step 20000.5 and is refused. 2e4 fails on the maximum, and
    // text that is no number gets the other code.
    sci->FromString("-2.5e2");
    EXPECT_DOUBLE_EQ(sci->GetValue(), -250.0);
    EXPECT_EQ(CodeOf([&] { sci->FromString("0.25"); }), -2004);  // off the increment
    EXPECT_EQ(CodeOf([&] { sci->FromString("2e4"); }), -2004);
    EXPECT_EQ(CodeOf([&] { sci->FromString("abc"); }), -2003);
    EXPECT_FALSE(CFloatPtr(map->GetNode("Auto"))->HasInc());
}
