/*
 * Checks formulas in two ways: directly, as text compiled against a slot resolver and evaluated
 * over an array of values, and through nodes whose converters and swiss knives use them. In the
 * direct cases the resolver and the array must agree, so element 0 holds X and element 1 holds Y.
 * Text that does not parse fails in the constructor with -2009, while a division by zero fails
 * only on evaluation, with -2010.
 */
#include <cmath>
#include <string>
#include <vector>

#include "TestDevice.h"
#include "genapi/FormulaEngine.h"

using namespace genapi_test;
using Korvantis::GenApi::detail::Formula;

namespace {

// Variables X = 6 and Y = -4 in slots 0 and 1.
int Slot(std::string_view n) { return n == "X" ? 0 : n == "Y" ? 1 : -1; }

}  // namespace

// The results pin precedence and grouping: 2 ** 3 ** 2 groups from the right as 2 ** 9 = 512, -2
// ** 2 negates after the power, and 1 << 4 >> 2 groups from the left as 16 >> 2. Sums wrap at 64
// bits and a shift by 65 acts as a shift by 1. The cases with 1 / 0 pass only if the operand not
// needed is left unevaluated.
TEST(Formula, IntegerEvaluation) {
    const struct {
        const char* text;
        int64_t value;
    } cases[] = {
        {"1 + 2 * 3", 7},          {"(1 + 2) * 3", 9},          {"X - Y - 1", 9},
        {"2 ** 3 ** 2", 512},      {"-2 ** 2", -4},             {"X / Y", -1},
        {"X % 4", 2},              {"0x10 | 3", 19},            {"0xF0 & 0x3C", 0x30},
        {"5 ^ 1", 4},              {"~0", -1},                  {"!X", 0},
        {"1 << 4 >> 2", 4},        {"X = 6", 1},                {"X <> 6", 0},
        {"X >= 6 && Y < 0", 1},    {"X < 0 || Y < 0", 1},       {"X > Y ? 10 : 20", 10},
        {"Y = 0 ? 1 / Y : 99", 99}, {"0 && 1 / 0", 0},          {"1 || 1 / 0", 1},
        {"ABS(Y) + SGN(Y)", 3},    {"NEG(X)", -6},              {"(X+1)*(X-1)", 35},
        {"9223372036854775807 + 1", INT64_MIN}, {"-9223372036854775807 - 1", INT64_MIN},
        {"2 ** 64", 0},            {"3 ** -1", 0},              {"1 << 65", 2},
    };
    for (const auto& c : cases) {
        Formula f(c.text, Slot);
        const int64_t slots[] = {6, -4};
        EXPECT_EQ(f.EvalInt(slots, "T"), c.value) << c.text;
    }
}

// Here X / Y keeps its fraction, ROUND(2.5) gives 3 and not the even 2, and a comparison that
// holds yields 1.0.
TEST(Formula, FloatEvaluation) {
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"X / Y", -1.5}, {"SQRT(X * 6)", 6.0}, {"ROUND(2.5)", 3.0}, {"ROUND(1.23456, 2)", 1.23},
        {"FLOOR(-1.5) + CEIL(1.2)", 0.0}, {"TRUNC(-1.7)", -1.0}, {"LN(EXP(2))", 2.0}, {"LG(1000)", 3.0},
        {"COS(0) + SIN(0) + TAN(0) + ATAN(0)", 1.0}, {"ASIN(1) * 2 = PI", 1.0}, {"ACOS(1)", 0.0},
        {"1.5e3 + .5", 1500.5}, {"X % 4", 2.0}, {"E > 2.7", 1.0},
    };
    for (const auto& c : cases) {
        Formula f(c.text, Slot);
        const double slots[] = {6.0, -4.0};
        EXPECT_NEAR(f.EvalFloat(slots, "T"), c.value, 1e-9) << c.text;
    }
}

TEST(Formula, SyntaxErrorsAndDivisionByZero) {
    for (const char* bad : {"", "1 +", "(1", "1)", "Z + 1", "SQRT 4", "1 ? 2", "0x", "1 2", "1e999", "X..Min",
                            "ROUND(1,", "$"}) {
        EXPECT_EQ(CodeOf([&] { Formula f(bad, Slot); }), -2009) << bad;
    }
    // Nesting has a limit: 300 brackets or 5000 signs are refused like a syntax error, while 250
    // of either must still parse.
    EXPECT_EQ(CodeOf([] { Formula f(std::string(300, '(') + "1" + std::string(300, ')'), Slot); }), -2009);
    EXPECT_EQ(CodeOf([] { Formula f(std::string(5000, '-') + "1", Slot); }), -2009);
    std::string msg;
    const int64_t islots[] = {6, 0};
    const double dslots[] = {6.0, 0.0};
    EXPECT_EQ(CodeOf([&] { Formula("X / Y", Slot).EvalInt(islots, "Owner"); }, &msg), -2010);
    EXPECT_NE(msg.find("Node 'Owner'"), std::string::npos) << msg;
    // A floating-point remainder by 0.0 must raise too, where fmod would give NaN.
    EXPECT_EQ(CodeOf([&] { Formula("X % Y", Slot).EvalFloat(dslots, "Owner"); }), -2010);
}

TEST(FormulaNodes, ConvertersAndSwissKnives) {
    Device d("formulas.xml");
    auto* raw = d.Get<IInteger>("ExposureRaw");
    auto* time = d.Get<IFloat>("ExposureTime");
    time->SetValue(250.0);  // TO = 250 / 12.5
    EXPECT_EQ(d.Peek32(0), 20u);
    EXPECT_DOUBLE_EQ(time->GetValue(), 250.0);
    EXPECT_EQ(time->GetUnit().str(), "us");
    EXPECT_DOUBLE_EQ(time->GetMin(), 0.0);
    // The limit is the largest unsigned 32-bit raw value taken through the converter.
    EXPECT_DOUBLE_EQ(time->GetMax(), 4294967295.0 * 12.5);
    EXPECT_EQ(time->GetAccessMode(), RW);

    d.Get<IInteger>("Doubled")->SetValue(50);
    EXPECT_EQ(raw->GetValue(), 25);
    EXPECT_EQ(d.Get<IInteger>("Doubled")->GetValue(), 50);
    // Raw is 25 here and reads as 125; the write of 110 goes back through the inverse and leaves
    // 10 in raw.
    EXPECT_DOUBLE_EQ(d.Get<IFloat>("Shifted")->GetValue(), 125.0);
    d.Get<IFloat>("Shifted")->SetValue(110.0);
    EXPECT_EQ(raw->GetValue(), 10);

    auto* q = d.Get<IInteger>("Quotient");
    EXPECT_EQ(q->GetValue(), (10 + 16) / 4);
    EXPECT_EQ(q->GetAccessMode(), RO);
    EXPECT_EQ(CodeOf([&] { q->SetValue(1); }), -2006);
    EXPECT_DOUBLE_EQ(d.Get<IFloat>("Ratio")->GetValue(), 12.5);
    EXPECT_DOUBLE_EQ(d.Get<IFloat>("Limits")->GetValue(), 4294967295.0);

    // Division by zero at run time names the node; the guarded formula avoids it.
    d.Get<IInteger>("Divisor")->SetValue(0);
    EXPECT_EQ(q->GetValue(), -1);
    std::string msg;
    EXPECT_EQ(CodeOf([&] { d.Get<IInteger>("Unguarded")->GetValue(); }, &msg), -2010);
    EXPECT_NE(msg.find("Unguarded"), std::string::npos) << msg;
}

TEST(Formula, NestingCountsBracketsAndTernariesNotGrammarLevels) {
    // Real documents nest ternaries 20 to 54 deep: (X=0)?0:((X=1)?1:(...)).
    std::string chain;
    // Each level tests X against i, so X = 6 falls through six levels and stops at the seventh
    // with 100 + 6 = 106.
    for (int i = 0; i < 54; ++i) chain += "(X=" + std::to_string(i) + ")?" + std::to_string(100 + i) + ":(";
    chain += "-1" + std::string(54, ')');
    const int64_t islots[] = {6, -4};
    EXPECT_EQ(Formula(chain, Slot).EvalInt(islots, "T"), 106);
    EXPECT_EQ(Formula(std::string(250, '(') + "X" + std::string(250, ')'), Slot).EvalInt(islots, "T"), 6);
    // An even number of signs cancels out, leaving 6.
    EXPECT_EQ(Formula(std::string(250, '-') + "X", Slot).EvalInt(islots, "T"), 6);
}

TEST(FormulaNodes, IntegerFormulasWithFractionalNumbersEvaluateInFloatingPoint) {
    auto map = CNodeMapFactory::FromXml(R"(<RegisterDescription>
      <Integer Name="Raw"><Value>100</Value></Integer>
      <IntConverter Name="Scaled"><FormulaTo>10 * FROM</FormulaTo><FormulaFrom>0.1 * TO</FormulaFrom>
        <pValue>Raw</pValue></IntConverter>
      <IntSwissKnife Name="Third"><pVariable Name="R">Raw</pVariable><Formula>R * 0.3333</Formula></IntSwissKnife>
      <IntSwissKnife Name="Whole"><pVariable Name="R">Raw</pVariable><Formula>R / 3</Formula></IntSwissKnife>
    </RegisterDescription>)");
    // Integer arithmetic would cut 0.1 to 0; in floating point 0.1 * 100 gives 10.
    EXPECT_EQ(CIntegerPtr(map->GetNode("Scaled"))->GetValue(), 10);
    EXPECT_EQ(CIntegerPtr(map->GetNode("Third"))->GetValue(), 33);
    EXPECT_EQ(CIntegerPtr(map->GetNode("Whole"))->GetValue(), 33);
    // Writing runs FormulaTo with FROM = 7, so 10 * 7 = 70 lands in Raw.
    CIntegerPtr(map->GetNode("Scaled"))->SetValue(7);
    EXPECT_EQ(CIntegerPtr(map->GetNode("Raw"))->GetValue(), 70);
}
