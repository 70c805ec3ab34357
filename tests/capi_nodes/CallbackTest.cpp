// Node callbacks: fired on a write and on a dependent node, with a temporary handle that the
// function can use, on the writing thread; deregistration stops them.
#include <mutex>
#include <thread>
#include <vector>

#include "NodeMapFixture.h"

using namespace nodes_test;

namespace {

struct Call {
    std::string name;
    int32_t kind;
    int64_t value;
    bool equalToWatched;
    std::thread::id thread;
};

std::mutex gMutex;
std::vector<Call> gCalls;
korvNodeHandle gWatched = nullptr;  // compared with the temporary handle inside the call

void OnInteger(korvNodeHandle node) {
    Call call{NameOf(node), KindOf(node), -1, false, std::this_thread::get_id()};
    EXPECT_EQ(korvIntegerGetValue(node, &call.value), KORV_ERR_SUCCESS);
    bool8_t equal = 0;
    if (gWatched) {
        EXPECT_EQ(korvNodeIsEqual(node, gWatched, &equal), KORV_ERR_SUCCESS);
    }
    call.equalToWatched = equal == 1;
    std::lock_guard lock(gMutex);
    gCalls.push_back(call);
}

void OnEnumeration(korvNodeHandle node) {
    // Handles obtained through the temporary one end with the call.
    korvNodeHandle entry = nullptr;
    EXPECT_EQ(korvEnumerationGetCurrentEntry(node, &entry), KORV_ERR_SUCCESS);
    EXPECT_EQ(Rec(node)->children.size(), 1u);
    char symbolic[32];
    size_t len = sizeof symbolic;
    EXPECT_EQ(korvEnumerationEntryGetSymbolic(entry, symbolic, &len), KORV_ERR_SUCCESS);
    std::lock_guard lock(gMutex);
    gCalls.push_back({symbolic, KindOf(node), 0, false, std::this_thread::get_id()});
}

class NodeCallbacks : public NodeMapTest {
protected:
    void SetUp() override {
        NodeMapTest::SetUp();
        std::lock_guard lock(gMutex);
        gCalls.clear();
        gWatched = nullptr;
    }
    std::vector<Call> Calls() {
        std::lock_guard lock(gMutex);
        return gCalls;
    }
    korvNodeCallbackHandle Register(korvNodeHandle node, korvNodeCallbackFunction function) {
        korvNodeCallbackHandle callback = nullptr;
        EXPECT_EQ(korvNodeRegisterCallback(node, function, &callback), KORV_ERR_SUCCESS);
        EXPECT_NE(callback, nullptr);
        return callback;
    }
};

TEST_F(NodeCallbacks, AWriteCallsTheFunctionWithAHandleOfTheNodesKind) {
    korvNodeHandle width = Node("Width");
    gWatched = width;
    korvNodeCallbackHandle callback = Register(width, OnInteger);
    EXPECT_EQ(KindOf(callback), korvc::KIND_CALLBACK);
    EXPECT_EQ(NumChildren(width), 0u);  // a callback record belongs to nothing

    ASSERT_EQ(korvIntegerSetValue(width, 1024), KORV_ERR_SUCCESS);
    std::vector<Call> calls = Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].name, "Width");
    EXPECT_EQ(calls[0].kind, korvc::KIND_INTEGER_NODE);
    EXPECT_EQ(calls[0].value, 1024);
    EXPECT_TRUE(calls[0].equalToWatched);
    EXPECT_EQ(calls[0].thread, std::this_thread::get_id());
    EXPECT_EQ(LastCode(), KORV_ERR_SUCCESS);

    ASSERT_EQ(korvNodeDeregisterCallback(width, callback), KORV_ERR_SUCCESS);
    ASSERT_EQ(korvIntegerSetValue(width, 512), KORV_ERR_SUCCESS);
    EXPECT_EQ(Calls().size(), 1u);
}

TEST_F(NodeCallbacks, ADependentNodeIsCalledBackWithItsNewValue) {
    korvNodeCallbackHandle callback = Register(Node("PayloadSize"), OnInteger);
    ASSERT_EQ(korvIntegerSetValue(Node("Height"), 100), KORV_ERR_SUCCESS);
    ASSERT_EQ(korvIntegerSetValue(Node("Width"), 64), KORV_ERR_SUCCESS);
    const std::vector<Call> calls = Calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].name, "PayloadSize");
    EXPECT_EQ(calls[0].value, 640 * 100);
    EXPECT_EQ(calls[1].value, 64 * 100);
    // Deregistering through another handle over the same node.
    ASSERT_EQ(korvNodeDeregisterCallback(Node("PayloadSize"), callback), KORV_ERR_SUCCESS);
    ASSERT_EQ(korvIntegerSetValue(Node("Width"), 128), KORV_ERR_SUCCESS);
    EXPECT_EQ(Calls().size(), 2u);
}

TEST_F(NodeCallbacks, TwoRegistrationsAreIndependent) {
    korvNodeHandle width = Node("Width");
    korvNodeCallbackHandle first = Register(width, OnInteger);
    korvNodeCallbackHandle second = Register(width, OnInteger);
    EXPECT_NE(first, second);
    ASSERT_EQ(korvIntegerSetValue(width, 1024), KORV_ERR_SUCCESS);
    EXPECT_EQ(Calls().size(), 2u);
    ASSERT_EQ(korvNodeDeregisterCallback(width, first), KORV_ERR_SUCCESS);
    ASSERT_EQ(korvIntegerSetValue(width, 512), KORV_ERR_SUCCESS);
    EXPECT_EQ(Calls().size(), 3u);
    ASSERT_EQ(korvNodeDeregisterCallback(width, second), KORV_ERR_SUCCESS);
}

TEST_F(NodeCallbacks, TheCallRunsOnTheWritingThread) {
    korvNodeHandle width = Node("Width");
    korvNodeCallbackHandle callback = Register(width, OnInteger);
    std::thread::id writer;
    std::thread thread([&] {
        writer = std::this_thread::get_id();
        EXPECT_EQ(korvIntegerSetValue(width, 2048), KORV_ERR_SUCCESS);
    });
    thread.join();
    const std::vector<Call> calls = Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].thread, writer);
    EXPECT_EQ(calls[0].value, 2048);
    ASSERT_EQ(korvNodeDeregisterCallback(width, callback), KORV_ERR_SUCCESS);
}

TEST_F(NodeCallbacks, HandlesObtainedInsideTheCallEndWithIt) {
    korvNodeHandle pixelFormat = Node("PixelFormat");
    korvNodeCallbackHandle callback = Register(pixelFormat, OnEnumeration);
    ASSERT_EQ(korvNodeFromString(pixelFormat, "Mono12"), KORV_ERR_SUCCESS);
    const std::vector<Call> calls = Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].name, "Mono12");
    EXPECT_EQ(calls[0].kind, korvc::KIND_ENUMERATION_NODE);
    EXPECT_EQ(NumChildren(pixelFormat), 0u);
    ASSERT_EQ(korvNodeDeregisterCallback(pixelFormat, callback), KORV_ERR_SUCCESS);
}

TEST_F(NodeCallbacks, DeregisteringFromAnotherNodeIsRefused) {
    korvNodeHandle width = Node("Width");
    korvNodeCallbackHandle callback = Register(width, OnInteger);
    EXPECT_EQ(korvNodeDeregisterCallback(Node("Height"), callback), KORV_ERR_INVALID_PARAMETER);
    EXPECT_EQ(LastMessage(), "Callback is not registered on this node");
    EXPECT_EQ(korvNodeDeregisterCallback(Unavailable(), callback), KORV_ERR_GENICAM_LOGICAL);
    // Still registered, and still removable.
    ASSERT_EQ(korvIntegerSetValue(width, 1024), KORV_ERR_SUCCESS);
    EXPECT_EQ(Calls().size(), 1u);
    ASSERT_EQ(korvNodeDeregisterCallback(width, callback), KORV_ERR_SUCCESS);
}

TEST_F(NodeCallbacks, RegistrationChecksInTheirOrder) {
    korvNodeHandle width = Node("Width");
    korvNodeCallbackHandle callback = width;
    // The function before the out pointer, both before the kind.
    EXPECT_EQ(korvNodeRegisterCallback(width, nullptr, nullptr), KORV_ERR_INVALID_PARAMETER);
    EXPECT_EQ(LastMessage(), "korvNodeCallbackFunction parameter is NULL");
    EXPECT_EQ(LastLine(), 307);
    EXPECT_EQ(LastFunction(), "korvNodeRegisterCallback");
    EXPECT_EQ(korvNodeRegisterCallback(hMap_, nullptr, &callback), KORV_ERR_INVALID_PARAMETER);
    EXPECT_EQ(LastMessage(), "korvNodeCallbackFunction parameter is NULL");
    EXPECT_EQ(korvNodeRegisterCallback(nullptr, nullptr, &callback), KORV_ERR_INVALID_HANDLE);
    EXPECT_EQ(LastMessage(), "Handle is NULL");
    EXPECT_EQ(korvNodeRegisterCallback(hMap_, OnInteger, &callback), KORV_ERR_INVALID_HANDLE);
    EXPECT_EQ(korvNodeRegisterCallback(Unavailable(), OnInteger, &callback), KORV_ERR_GENICAM_LOGICAL);
    EXPECT_EQ(callback, width);

    EXPECT_EQ(korvNodeDeregisterCallback(width, nullptr), KORV_ERR_INVALID_PARAMETER);
    EXPECT_EQ(korvNodeDeregisterCallback(width, width), KORV_ERR_INVALID_HANDLE);
    EXPECT_EQ(LastMessage(),
              "Korvantis Exception: Incorrect handle exception thrown. Expected: Callback handle; Received: "
              "Integer node handle.");
}

}  // namespace
