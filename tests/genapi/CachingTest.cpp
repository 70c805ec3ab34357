/*
 * Checks when a node map answers from its cache, when it goes back to the port, and what it does
 * to callbacks, polling and threads along the way. Most tests load caching.xml into a Device,
 * write through node pointers, and poke the register memory directly, which the map does not
 * notice. A stale value after a poke therefore proves a cached answer, and a fresh one proves that
 * something dropped the cache. Counters record callback runs, and the last test swaps in a port
 * that can be held in the middle of a read.
 */
#include <chrono>
#include <future>
#include <stdexcept>
#include <thread>
#include <vector>

#include "TestDevice.h"

using namespace genapi_test;


TEST(Caching, ModesDecideWhenThePortIsRead) {
    Device d("caching.xml");
    CIntegerPtr through = d.map->GetNode("Through"), around = d.map->GetNode("Around"),
                uncached = d.map->GetNode("Uncached");
    through->SetValue(5);
    around->SetValue(6);
    // The baseline is taken after both writes, so port reads made by SetValue itself do not count
    // in the expectations below.
    uint64_t reads = d.port.NumReads();
    EXPECT_EQ(through->GetValue(), 5);
    EXPECT_EQ(d.port.NumReads(), reads);  // write-through: answered from the cache
    EXPECT_EQ(around->GetValue(), 6);
    EXPECT_EQ(d.port.NumReads(), reads + 1);  // write-around: read once after the write
    EXPECT_EQ(around->GetValue(), 6);
    EXPECT_EQ(d.port.NumReads(), reads + 1);
    // Two reads of the uncached node cost two port accesses. With the one for Around that makes
    // reads + 3, while Through has still cost none.
    uncached->GetValue();
    uncached->GetValue();
    EXPECT_EQ(d.port.NumReads(), reads + 3);
    EXPECT_FALSE(uncached->IsValueCacheValid());
    EXPECT_EQ(d.map->GetNode("Uncached")->GetCachingMode(), NoCache);
    EXPECT_EQ(d.map->GetNode("Around")->GetCachingMode(), WriteAround);

    CIntegerPtr derived = d.map->GetNode("Derived");
    // This read makes Derived cache 5. Without it, the 9 expected further down could come from a
    // first evaluation and would not show that Derived's old value was dropped.
    EXPECT_EQ(derived->GetValue(), 5);
    d.Poke32(0, 9);
    EXPECT_EQ(through->GetValue(), 5);
    EXPECT_EQ(through->GetValue(false, true), 9);  // ignore cache
    EXPECT_EQ(derived->GetValue(), 9);             // and whatever depends on it sees the fresh value
    d.Poke32(0, 10);
    d.map->GetNode("Through")->InvalidateNode();
    EXPECT_EQ(through->GetValue(), 10);
    d.Poke32(0, 11);
    // The check goes through Derived on purpose: 11 comes out only if both Derived's value and
    // Through's cached value under it were dropped.
    d.map->InvalidateNodes();
    EXPECT_EQ(CIntegerPtr(d.map->GetNode("Derived"))->GetValue(), 11);
}

TEST(Caching, InvalidationFollowsInvalidatorsAndSharedRegisters) {
    Device d("caching.xml");
    CIntegerPtr inv = d.map->GetNode("Invalidated");
    // Reading first puts 0 in the cache, which is why the poked 42 stays hidden until the write to
    // Through. That write does not touch 0x0C; it only makes the map forget Invalidated's value.
    EXPECT_EQ(inv->GetValue(), 0);
    d.Poke32(0x0C, 42);
    EXPECT_EQ(inv->GetValue(), 0);
    CIntegerPtr(d.map->GetNode("Through"))->SetValue(1);
    EXPECT_EQ(inv->GetValue(), 42);

    CIntegerPtr whole = d.map->GetNode("Unrelated"), low = d.map->GetNode("LowByte");
    // Both nodes cover the same bytes, so a write through either must drop what the other has
    // cached. 0x1200 with low byte 0x7F reads as 0x127F, and after 0x3400 the low byte must be 0
    // again, not the cached 0x7F.
    whole->SetValue(0x1200);
    EXPECT_EQ(low->GetValue(), 0);
    low->SetValue(0x7F);
    EXPECT_EQ(whole->GetValue(), 0x127F);
    whole->SetValue(0x3400);
    EXPECT_EQ(low->GetValue(), 0);
}

TEST(Callbacks, FireForTheWrittenNodeAndItsDependentsOutsideTheLock) {
    Counter onThrough(nullptr), onDerived(nullptr), onSum(nullptr), onUnrelated(nullptr);  // outlive the map
    Device d("caching.xml");
    INode* through = d.map->GetNode("Through");
    const CallbackHandleType h1 = through->RegisterCallback(&onThrough);
    const CallbackHandleType h2 = d.map->GetNode("Derived")->RegisterCallback(&onDerived);
    d.map->GetNode("Sum")->RegisterCallback(&onSum);
    d.map->GetNode("Unrelated")->RegisterCallback(&onUnrelated);
    EXPECT_NE(h1, 0u);
    EXPECT_NE(h1, h2);

    const auto writer = std::this_thread::get_id();
    bool lockFree = false, sameThread = false;
    // The probe reads on a second thread, which can finish within the five seconds only if the
    // writing thread no longer holds the map's lock.
    onSum.action = [&] {
        sameThread = std::this_thread::get_id() == writer;
        auto other = std::async(std::launch::async, [&] { return CIntegerPtr(d.map->GetNode("Sum"))->GetValue(); });
        lockFree = other.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
        other.wait();
    };
    // Derived takes its value from Through, so writing it also changes Through and fires that
    // callback. Each affected node fires once for the one write.
    CIntegerPtr(d.map->GetNode("Derived"))->SetValue(3);
    EXPECT_EQ(onThrough.calls, 1);
    EXPECT_EQ(onDerived.calls, 1);
    EXPECT_EQ(onSum.calls, 1);
    EXPECT_EQ(onUnrelated.calls, 0);
    EXPECT_TRUE(lockFree);
    EXPECT_TRUE(sameThread);

    EXPECT_TRUE(through->DeregisterCallback(h1));
    EXPECT_FALSE(through->DeregisterCallback(h1));
    // The refused call must leave h2 registered on Derived. The next write shows it: Derived's
    // count goes to 2 while Through's stays at 1.
    EXPECT_FALSE(through->DeregisterCallback(h2));  // registered on another node
    CIntegerPtr(through)->SetValue(4);
    EXPECT_EQ(onThrough.calls, 1);
    EXPECT_EQ(onDerived.calls, 2);
}

TEST(Callbacks, ReentrantWritesThrowingCallbacksAndDestruction) {
    Counter survivor(nullptr);
    {
        Device d("caching.xml");
        INode* through = d.map->GetNode("Through");
        Counter writesBack(through);
        // This starts a complete second write from inside the first one's callback. It must have
        // reached the register at 0x14 by the time the outer SetValue returns.
        writesBack.action = [&] { CIntegerPtr(d.map->GetNode("Unrelated"))->SetValue(77); };
        auto h = through->RegisterCallback(&writesBack);
        CIntegerPtr(through)->SetValue(1);
        EXPECT_EQ(d.Peek32(0x14), 77u);
        // The counter is declared after d and so dies before the map, which was given its address.
        // It has to be deregistered while both still exist; the same goes for the counters below.
        through->DeregisterCallback(h);

        Counter throws(through), after(d.map->GetNode("Derived"));
        throws.action = [] { throw std::runtime_error("callback failed"); };
        h = through->RegisterCallback(&throws);
        const auto h2 = d.map->GetNode("Derived")->RegisterCallback(&after);
        EXPECT_THROW(CIntegerPtr(through)->SetValue(2), std::runtime_error);
        EXPECT_EQ(d.Peek32(0), 2u);  // the write happened
        EXPECT_EQ(after.calls, 1);   // and every callback ran
        through->DeregisterCallback(h);
        d.map->GetNode("Derived")->DeregisterCallback(h2);

        // Callbacks of the inside-lock type run before the lock is released.
        Counter inside(through, cbPostInsideLock);
        // The future lives outside the callback because the destructor of a future from std::async
        // waits for its task. Destroyed inside the callback, it would wait for a read that needs
        // the lock this thread is holding.
        std::future<int64_t> other;
        bool blocked = false;
        inside.action = [&] {
            other = std::async(std::launch::async, [&] { return CIntegerPtr(through)->GetValue(); });
            blocked = other.wait_for(std::chrono::milliseconds(100)) == std::future_status::timeout;
        };
        h = through->RegisterCallback(&inside);
        CIntegerPtr(through)->SetValue(3);
        // The writer has released the lock once SetValue returns, so the delayed read can now
        // complete, and it sees the new value.
        EXPECT_EQ(other.get(), 3);
        EXPECT_TRUE(blocked);
        through->DeregisterCallback(h);

        d.map->GetNode("Sum")->RegisterCallback(&survivor);
    }
    EXPECT_EQ(survivor.destroyed, 1);  // the map handed it back when it went
}

TEST(Polling, NodesArePolledWhenTheirTimeRunsOut) {
    Counter onTemp(nullptr);
    Device d("caching.xml");
    INode* temp = d.map->GetNode("Temperature");
    EXPECT_EQ(temp->GetPollingTime(), 100);
    temp->RegisterCallback(&onTemp);
    // Caches 0, so that the poked 25 can only show up once polling drops the value.
    EXPECT_EQ(CIntegerPtr(temp)->GetValue(), 0);
    d.Poke32(0x10, 25);
    // Elapsed time adds up across calls: 60 is short of the polling time of 100, and 60 + 50
    // passes it. The steps of 0 and -500 must change nothing; had -500 been subtracted, the 50
    // would not bring the node due.
    d.map->Poll(60);
    d.map->Poll(0);
    d.map->Poll(-500);
    EXPECT_EQ(onTemp.calls, 0);
    EXPECT_EQ(CIntegerPtr(temp)->GetValue(), 0);
    d.map->Poll(50);
    EXPECT_EQ(onTemp.calls, 1);
    EXPECT_EQ(CIntegerPtr(temp)->GetValue(), 25);
    // A step spanning countless periods still fires once, taking the count from 1 to 2. It also
    // tries the largest step, where adding to any time already counted would overflow int64_t.
    d.map->Poll(INT64_MAX);
    EXPECT_EQ(onTemp.calls, 2);
}

TEST(Concurrency, ReadsAndWritesFromSeveralThreads) {
    Counter onSum(nullptr);  // runs on both writing threads at once
    Device d("caching.xml");
    d.map->GetNode("Sum")->RegisterCallback(&onSum);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            CIntegerPtr through = d.map->GetNode("Through"), sum = d.map->GetNode("Sum");
            for (int i = 0; i < 500; ++i) {
                // Threads 1 and 3 write, 0 and 2 read, with every third read bypassing the cache.
                // Two writers times 500 writes gives the 1000 callbacks expected below, so no
                // write may be merged with another or lost.
                if (t % 2) through->SetValue(i);
                else sum->GetValue(false, i % 3 == 0);
            }
        });
    for (auto& th : threads) th.join();
    EXPECT_EQ(onSum.calls.load(), 1000);
}

// A register space whose reads at one address wait until the test lets them go: a port
// access that takes as long as the test wants, with the node map's lock held.
class LatchPort : public CMemoryPort {
public:
    LatchPort() : CMemoryPort(256) {}
    void Read(void* pBuffer, int64_t Address, int64_t Length) override {
        // A promise can be set only once, so a second read of this address on the same port would
        // throw. The test must also assign released before the first such read, since waiting on
        // an empty future is undefined.
        if (Address == kSlow) {
            entered.set_value();
            released.wait();
        }
        CMemoryPort::Read(pBuffer, Address, Length);
    }
    static constexpr int64_t kSlow = 0x80;
    std::promise<void> entered;
    std::shared_future<void> released;
};

TEST(Concurrency, CachedReadsDoNotWaitForAnotherThreadsPortAccess) {
    const std::string xml = R"(<?xml version="1.0"?>
<RegisterDescription ModelName="Latch" VendorName="Korvantis" SchemaMajorVersion="1" SchemaMinorVersion="1">
  <Integer Name="Gain"><pValue>GainReg</pValue></Integer>
  <IntReg Name="GainReg"><Address>0x00</Address><Length>4</Length><AccessMode>RW</AccessMode><pPort>Device</pPort></IntReg>
  <Enumeration Name="Mode">
    <EnumEntry Name="EnumEntry_Mode_Off"><Value>0</Value></EnumEntry>
    <EnumEntry Name="EnumEntry_Mode_On"><Value>5</Value></EnumEntry>
    <pValue>ModeReg</pValue>
  </Enumeration>
  <IntReg Name="ModeReg"><Address>0x04</Address><Length>4</Length><AccessMode>RW</AccessMode><pPort>Device</pPort></IntReg>
  <Boolean Name="Enable"><pValue>EnableReg</pValue><OnValue>3</OnValue><OffValue>0</OffValue></Boolean>
  <IntReg Name="EnableReg"><Address>0x08</Address><Length>4</Length><AccessMode>RW</AccessMode><pPort>Device</pPort></IntReg>
  <IntReg Name="Slow"><Address>0x80</Address><Length>4</Length><AccessMode>RO</AccessMode><pPort>Device</pPort>
    <Cachable>NoCache</Cachable></IntReg>
  <Port Name="Device"/>
</RegisterDescription>)";
    // Declared before the map, so the port outlives the map that is connected to it.
    LatchPort port;
    std::promise<void> release;
    port.released = release.get_future().share();
    auto map = CNodeMapFactory::FromXml(xml);
    map->Connect(&port, "Device");
    CIntegerPtr gain = map->GetNode("Gain");
    CEnumerationPtr mode = map->GetNode("Mode");
    CBooleanPtr enable = map->GetNode("Enable");
    gain->SetValue(7);
    mode->FromString("On");
    enable->SetValue(true);
    // Fill the caches, as a first read under the lock does.
    ASSERT_TRUE(IsReadable(gain) && IsWritable(mode) && IsReadable(enable));
    ASSERT_EQ(gain->GetValue(), 7);
    ASSERT_EQ(mode->GetIntValue(), 5);
    ASSERT_TRUE(enable->GetValue());

    auto blocked = std::async(std::launch::async, [&] { return CIntegerPtr(map->GetNode("Slow"))->GetValue(); });
    port.entered.get_future().wait();  // the reader is inside the port access, the lock held
    auto cached = std::async(std::launch::async, [&] {
        std::string failed;
        // Failures are gathered as text and compared on the main thread, so one run names each
        // read that went wrong.
        const auto check = [&](bool ok, const char* what) {
            if (!ok) failed += std::string(what) + "; ";
        };
        check(IsReadable(gain) && IsWritable(gain), "integer access mode");
        check(gain->GetAccessMode() == RW && mode->GetAccessMode() == RW && enable->GetAccessMode() == RW,
              "access modes");
        check(gain->GetValue() == 7, "integer value");
        check(mode->GetIntValue() == 5, "enumeration value");
        IEnumEntry* entry = mode->GetCurrentEntry();
        check(entry && entry->GetValue() == 5, "enumeration entry");
        check(mode->ToString() == "On", "enumeration symbol");
        check(enable->GetValue(), "boolean value");
        return failed;
    });
    // A hang detector, not a speed test: on the lock these reads wait for the release below.
    const bool done = cached.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    // The release must come before either get(). If the cached reads did need the lock, they could
    // not finish until the slow reader leaves the port.
    release.set_value();
    EXPECT_TRUE(done) << "cached reads waited for another thread's port access";
    EXPECT_EQ(cached.get(), "");
    EXPECT_EQ(blocked.get(), 0);

    // What changes under the lock reaches the lock-free answers: a write, an invalidation.
    mode->SetIntValue(0);
    EXPECT_EQ(mode->ToString(), "Off");
    EXPECT_EQ(mode->GetCurrentEntry()->GetValue(), 0);
    // Clears the stored OnValue 3 behind the map's back. Enable stays true from its cache until it
    // is invalidated, and that must also drop the bytes cached by EnableReg, or the 3 would be
    // read again.
    port.Data()[8] = 0;
    EXPECT_TRUE(enable->GetValue());
    enable->GetNode()->InvalidateNode();
    EXPECT_FALSE(enable->GetValue());
    // The access mode RW was cached by the earlier reads, so imposing RO has to replace that
    // answer as well.
    gain->GetNode()->ImposeAccessMode(RO);
    EXPECT_EQ(gain->GetAccessMode(), RO);
    EXPECT_FALSE(IsWritable(gain));
}
