// The C library's dynamic symbol table holds its exported functions and nothing else.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <set>
#include <string>

namespace {

struct Symbol {
    std::string type;
    std::string name;
};

std::vector<Symbol> DefinedDynamicSymbols(const std::string& library) {
    std::vector<Symbol> out;
    const std::string cmd = "nm -D --defined-only '" + library + "'";
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return out;
    char line[4096];
    while (std::fgets(line, sizeof line, pipe)) {
        std::string text(line);
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
        // "<address> <type> <name>"
        const auto first = text.find(' ');
        const auto second = text.find(' ', first + 1);
        if (first == std::string::npos || second == std::string::npos) continue;
        out.push_back({text.substr(first + 1, second - first - 1), text.substr(second + 1)});
    }
    pclose(pipe);
    return out;
}

}  // namespace

TEST(Exports, OnlyTheLibrarysFunctionsAreExported) {
    const auto symbols = DefinedDynamicSymbols(KORV_BINARY_DIR "/src/korvantisc/libKorvantisC.so");
    ASSERT_FALSE(symbols.empty());
    const auto cName = [](const std::string& n) {
        const size_t prefix = n.rfind("korv", 0) == 0 ? 4 : n.rfind("zephra", 0) == 0 ? 6 : 0;
        if (prefix == 0 || n.size() == prefix || !std::isupper(static_cast<unsigned char>(n[prefix]))) return false;
        for (char c : n)
            if (!std::isalnum(static_cast<unsigned char>(c))) return false;
        return true;
    };
    std::set<std::string> names;
    for (const auto& s : symbols) {
        names.insert(s.name);
        const bool isFunction = s.type == "T";
        const bool cLinkage = cName(s.name);
        const bool registerSetEx = s.name == "_Z17korvRegisterSetExPvPKhlh";
        EXPECT_TRUE(isFunction && (cLinkage || registerSetEx)) << s.type << " " << s.name;
    }
    for (const char* required : {"korvErrorGetLast", "korvErrorGetLastMessage", "korvErrorGetLastBuildDate",
                                 "korvErrorGetLastBuildTime", "korvErrorGetLastFileName",
                                 "korvErrorGetLastFullMessage", "korvErrorGetLastFunctionName",
                                 "korvErrorGetLastLineNumber"})
        EXPECT_TRUE(names.count(required)) << required;
    // The library's whole boundary.
    EXPECT_EQ(names.size(), 247u);
}
