#pragma once
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "korvgenapi/GenApi.h"

namespace genapi_test {

using namespace Korvantis::GenApi;

inline std::string Fixture(const std::string& name) {
    std::ifstream f(std::string(KORV_TEST_DATA_DIR) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// A node map over a zeroed register space of 4 KiB, from a fixture file or from XML text.
struct Device {
    struct FromText {};
    explicit Device(const std::string& fixture) : Device(FromText{}, Fixture(fixture)) {}
    Device(FromText, const std::string& xml) : map(CNodeMapFactory::FromXml(xml)) { map->Connect(&port, "Device"); }
    template <class T>
    T* Get(const char* name) {
        T* p = dynamic_cast<T*>(map->GetNode(name));
        EXPECT_NE(p, nullptr) << name;
        return p;
    }
    void Poke(int64_t address, const std::initializer_list<uint8_t>& bytes) {
        std::memcpy(port.Data() + address, bytes.begin(), bytes.size());
    }
    void Poke32(int64_t address, uint32_t v) { std::memcpy(port.Data() + address, &v, 4); }
    uint32_t Peek32(int64_t address) {
        uint32_t v;
        std::memcpy(&v, port.Data() + address, 4);
        return v;
    }
    CMemoryPort port{4096};
    std::unique_ptr<INodeMap> map;
};

// Counts its calls and runs an optional action in them.
class Counter : public CNodeCallback {
public:
    explicit Counter(INode* node, ECallbackType type = cbPostOutsideLock) : CNodeCallback(node, type) {}
    void operator()(ECallbackType) const override {
        ++calls;
        if (action) action();
    }
    void Destroy() override { ++destroyed; }
    mutable std::atomic<int> calls{0};
    int destroyed = 0;
    std::function<void()> action;
};

// Runs f and returns the code of the Korvantis::Exception it raised (0 when none).
template <class F>
int32_t CodeOf(F&& f, std::string* message = nullptr) {
    try {
        f();
    } catch (const Korvantis::Exception& e) {
        if (message) *message = e.GetErrorMessage();
        return e.GetError();
    }
    return 0;
}

}  // namespace genapi_test
