// GigE Vision streaming.
//
// SimulatorOurs / SimulatorPeerLibrary: the peer simulator arv-fake-gv-camera-0.8 streams at
// its own rate on a loopback address; one iteration is 100 frames received through our public
// API, or through the peer library's own client (Debian libaravis-dev), and its time is the
// process's CPU time per frame; "lost" counts frames lost or incomplete. Both clients read
// through a packet socket ring where they may (as root); SimulatorOursSocket is ours forced to
// its socket path (KORVANTIS_GEV_STREAM=socket). On loopback the kernel copies each packet into
// a ring in the sender's context, so sim_cpu_us_per_frame (the simulator's CPU time per frame)
// is printed beside it to compare the sums too.
//
// GvspLoopbackJumbo: a synthetic GVSP sender in this process sends 2448 x 2048 Mono8 frames in
// 9000-byte packets over loopback to the stream receiver, paced at a frame rate; the rate is
// searched for the highest one at which every frame of a run of 60 arrives whole. One
// iteration is one frame at that rate (manual time: 1 / rate), so its ratio to MemcpyFrame
// (a memcpy of the same bytes) says how close to memory speed the receive path runs. On
// loopback the sending thread also pays the kernel's delivery of each packet, so it is usually
// the limit; rx_cpu_us_per_frame is the receive thread's CPU time per frame at that rate. The
// receiver reads through its packet ring where the process may (in_place_share is then 0: the
// ring's packets are copied into place once), else from its socket; GvspLoopbackJumboSocket
// reads from its socket always.
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "RatioReporter.h"
#include "gige/GigeStreamReceiver.h"
#include "korvantis/System.h"
#include "korvgenapi/GenApi.h"

#ifdef KORV_HAVE_ARAVIS
#include <arv.h>
#endif

extern char** environ;

namespace {

using namespace Korvantis;
using namespace std::chrono;

constexpr uint32_t kWidth = 2448, kHeight = 2048, kPacketSize = 9000;
constexpr std::size_t kFrameBytes = std::size_t(kWidth) * kHeight;

// Buffers go straight back: the bench measures the transport, not an application.
class CountingSink final : public detail::IFrameSink {
public:
    explicit CountingSink(std::size_t buffers) : pool_(buffers, std::vector<uint8_t>(kFrameBytes)) {
        for (auto& b : pool_) free_.push_back(&b);
    }
    bool BeginFrame(std::size_t, detail::FrameBuffer& buffer) override {
        std::lock_guard lock(mutex_);
        if (free_.empty()) return false;
        auto* b = free_.back();
        free_.pop_back();
        buffer = {b->data(), b->size(), b};
        return true;
    }
    void CompleteFrame(const detail::FrameBuffer& buffer, const detail::StreamBufferInfo& info) override {
        std::lock_guard lock(mutex_);
        ++(info.incomplete ? incomplete_ : whole_);
        last_ = steady_clock::now();
        free_.push_back(static_cast<std::vector<uint8_t>*>(buffer.token));
        cv_.notify_all();
    }
    // Waits until count frames were handed over or nothing came for 300 ms; returns the whole ones.
    uint64_t Wait(uint64_t count) {
        std::unique_lock lock(mutex_);
        uint64_t seen = whole_ + incomplete_;
        while (whole_ + incomplete_ < count) {
            if (!cv_.wait_for(lock, milliseconds(300), [&] { return whole_ + incomplete_ != seen; })) break;
            seen = whole_ + incomplete_;
        }
        return whole_;
    }
    void Reset() {
        std::lock_guard lock(mutex_);
        whole_ = incomplete_ = 0;
    }
    steady_clock::time_point Last() {
        std::lock_guard lock(mutex_);
        return last_;
    }

private:
    std::mutex mutex_;
    std::condition_variable cv_;
    std::vector<std::vector<uint8_t>> pool_;
    std::vector<std::vector<uint8_t>*> free_;
    uint64_t whole_ = 0, incomplete_ = 0;
    steady_clock::time_point last_;
};

// The packets of one frame, standard IDs; the block ID is patched in per frame.
std::vector<std::vector<uint8_t>> BuildFrame() {
    auto head = [](uint8_t format, uint32_t id, std::size_t body) {
        std::vector<uint8_t> p(8 + body, 0);
        p[4] = format;
        p[5] = uint8_t(id >> 16), p[6] = uint8_t(id >> 8), p[7] = uint8_t(id);
        return p;
    };
    auto be32 = [](std::vector<uint8_t>& p, std::size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) p[at + i] = uint8_t(v >> (24 - 8 * i));
    };
    std::vector<std::vector<uint8_t>> packets;
    auto leader = head(1, 0, 36);
    leader[8 + 3] = 1;  // image
    be32(leader, 8 + 12, 0x01080001);
    be32(leader, 8 + 16, kWidth);
    be32(leader, 8 + 20, kHeight);
    packets.push_back(leader);
    const std::size_t stride = kPacketSize - 28 - 8;
    uint32_t id = 1;
    for (std::size_t at = 0; at < kFrameBytes; at += stride, ++id) {
        auto p = head(3, id, std::min(stride, kFrameBytes - at));
        std::memset(p.data() + 8, int(id), p.size() - 8);
        packets.push_back(p);
    }
    auto trailer = head(2, id, 8);
    trailer[8 + 3] = 1;
    be32(trailer, 8 + 4, kHeight);
    packets.push_back(trailer);
    return packets;
}

struct Loopback {
    CountingSink sink{24};
    std::unique_ptr<gige::GigeStreamReceiver> receiver;
    int fd = -1;
    sockaddr_in to{};
    std::vector<std::vector<uint8_t>> packets = BuildFrame();
    uint16_t block = 0;
    double receiveCpuPerFrame = 0;

    static double CpuSeconds(clockid_t clock) {
        timespec t{};
        clock_gettime(clock, &t);
        return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
    }

    explicit Loopback(bool packetRing) {
        gige::GigeStreamOptions o;
        o.localAddress = INADDR_LOOPBACK;
        o.gvsp.packetSize = kPacketSize;
        o.gvsp.bufferSize = kFrameBytes;
        o.gvsp.resend = false;
        o.packetRing = packetRing;
        receiver = std::make_unique<gige::GigeStreamReceiver>(sink, o, nullptr);
        receiver->Start();
        fd = ::socket(AF_INET, SOCK_DGRAM, 0);
        int big = 16 << 20;
        ::setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &big, sizeof big);
        to.sin_family = AF_INET;
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        to.sin_port = htons(receiver->LocalPort());
    }
    ~Loopback() {
        receiver->Stop();
        ::close(fd);
    }
    void SendFrame() {
        if (++block == 0) block = 1;
        std::vector<mmsghdr> msgs(packets.size());
        std::vector<iovec> iov(packets.size());
        for (std::size_t i = 0; i < packets.size(); ++i) {
            packets[i][2] = uint8_t(block >> 8), packets[i][3] = uint8_t(block);
            iov[i] = {packets[i].data(), packets[i].size()};
            msgs[i] = {};
            msgs[i].msg_hdr.msg_name = &to;
            msgs[i].msg_hdr.msg_namelen = sizeof to;
            msgs[i].msg_hdr.msg_iov = &iov[i];
            msgs[i].msg_hdr.msg_iovlen = 1;
        }
        for (std::size_t at = 0; at < msgs.size();) {
            const int n = ::sendmmsg(fd, msgs.data() + at, unsigned(std::min<std::size_t>(64, msgs.size() - at)), 0);
            if (n <= 0) continue;
            at += std::size_t(n);
        }
    }
    // A run of `frames` sent at up to `rate` frames per second: whether every frame came whole,
    // and the rate achieved (from the first send to the last frame handed over).
    bool Run(double rate, int frames, double& achieved) {
        sink.Reset();
        const double cpu0 = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID), own0 = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
        const auto period = duration<double>(1.0 / rate);
        const auto start = steady_clock::now();
        for (int i = 0; i < frames; ++i) {
            std::this_thread::sleep_until(start + duration_cast<steady_clock::duration>(period * i));
            SendFrame();
        }
        const bool whole = sink.Wait(uint64_t(frames)) == uint64_t(frames);
        achieved = double(frames) / duration<double>(sink.Last() - start).count();
        // The receive thread's share: the process's CPU time less this (the sending) thread's.
        receiveCpuPerFrame = ((CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - cpu0) - (CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - own0)) / frames;
        return whole;
    }
};

void LoopbackJumbo(benchmark::State& state, bool packetRing) {
    Loopback loop(packetRing);
    constexpr int kFrames = 60;
    double good = 0, bad = 0, rate = 50, best = 0, cpu = 0;
    // Doubling until a run loses a frame or the sender cannot go faster, then bisection between
    // the last good and bad rates. The result is the highest rate achieved without loss.
    for (int step = 0; step < 14; ++step) {
        double achieved = 0;
        const bool whole = loop.Run(rate, kFrames, achieved);
        if (whole && achieved > best) {
            best = achieved;
            cpu = loop.receiveCpuPerFrame;
        }
        if (std::getenv("KORV_BENCH_TRACE")) std::fprintf(stderr, "rate %.0f achieved %.0f whole %d\n", rate, achieved, whole);
        (whole ? good : bad) = rate;
        if (whole && achieved < 0.9 * rate) break;  // the sender is the limit
        rate = bad == 0 ? rate * 2 : (good + bad) / 2;
        if (bad != 0 && bad - good < good * 0.05) break;
    }
    good = best;
    for (auto _ : state) state.SetIterationTime(good > 0 ? 1.0 / good : 1.0);
    state.counters["fps"] = good;
    state.counters["MBps"] = good * double(kFrameBytes) / 1e6;
    state.counters["in_place_share"] =
        double(loop.receiver->InPlacePackets()) / double(std::max<uint64_t>(1, loop.receiver->Counters().used));
    state.counters["rx_cpu_us_per_frame"] = cpu * 1e6;
    state.counters["rcvbuf_MB"] = double(loop.receiver->ReceiveBufferSize()) / 1e6;
    state.counters["packet_ring"] = loop.receiver->UsesPacketRing();
}
void GvspLoopbackJumbo(benchmark::State& state) { LoopbackJumbo(state, true); }
void GvspLoopbackJumboSocket(benchmark::State& state) { LoopbackJumbo(state, false); }
BENCHMARK(GvspLoopbackJumbo)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(GvspLoopbackJumboSocket)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void MemcpyFrame(benchmark::State& state) {
    std::vector<uint8_t> src(kFrameBytes, 0x5A), dst(kFrameBytes);
    for (auto _ : state) {
        std::memcpy(dst.data(), src.data(), kFrameBytes);
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    state.counters["MBps"] = benchmark::Counter(double(state.iterations()) * double(kFrameBytes) / 1e6,
                                                benchmark::Counter::kIsRate);
}
BENCHMARK(MemcpyFrame)->Unit(benchmark::kMillisecond);

// ---- From the peer simulator: CPU time per frame, ours beside the peer library's client ----

// arv-fake-gv-camera-0.8 on its own loopback address, started and stopped by process ID.
class Simulator {
public:
    static constexpr const char* kIp = "127.0.15.9";
    static constexpr const char* kSerial = "15000009";
    Simulator() {
        (void)!std::system("ip addr add 127.0.15.9/32 dev lo >/dev/null 2>&1");
        const char* argv[] = {"arv-fake-gv-camera-0.8", "-i", kIp, "-s", kSerial, nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        if (posix_spawnp(&pid_, argv[0], &actions, nullptr, const_cast<char**>(argv), environ) != 0) pid_ = 0;
        posix_spawn_file_actions_destroy(&actions);
        std::this_thread::sleep_for(milliseconds(500));
    }
    ~Simulator() {
        if (!pid_) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    bool Running() const { return pid_ != 0; }
    // The simulator's own CPU time (user + system), from /proc.
    double CpuSeconds() const {
        FILE* f = std::fopen(("/proc/" + std::to_string(pid_) + "/stat").c_str(), "r");
        if (!f) return 0;
        char text[1024] = {};
        const std::size_t n = std::fread(text, 1, sizeof text - 1, f);
        std::fclose(f);
        const char* p = std::strrchr(text, ')');  // the name may hold spaces
        unsigned long utime = 0, stime = 0;
        if (n == 0 || !p || std::sscanf(p + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lu %lu", &utime, &stime) != 2) return 0;
        return double(utime + stime) / double(sysconf(_SC_CLK_TCK));
    }

private:
    pid_t pid_ = 0;
};

double ProcessCpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

constexpr int kSimFrames = 100;

// Our client: the public API over the GigE Vision transport; one iteration is one frame, timed
// by the process's CPU time. The stream reads through its packet ring where the process may
// open a packet socket (packet_ring: 1 when it may), or from its socket.
void ReceiveFromSimulator(benchmark::State& state, bool socket) {
    if (socket) setenv("KORVANTIS_GEV_STREAM", "socket", 1);
    else unsetenv("KORVANTIS_GEV_STREAM");
    Simulator sim;
    if (!sim.Running()) return state.SkipWithError("arv-fake-gv-camera-0.8 did not start");
    setenv("KORVANTIS_TRANSPORTS", "gige", 1);
    setenv("KORVANTIS_GEV_INTERFACES", "lo", 1);
    setenv("KORVANTIS_GEV_DISCOVERY", Simulator::kIp, 1);
    SystemPtr system = System::GetInstance();
    CameraPtr camera = system->GetCameras().GetBySerial(Simulator::kSerial);
    if (!camera) {
        system->ReleaseInstance();
        return state.SkipWithError("the simulator's camera was not found");
    }
    camera->Init();
    camera->BeginAcquisition();
    camera->GetNextImage(3000)->Release();  // the stream runs
    uint64_t frames = 0, incomplete = 0;
    const double sim0 = sim.CpuSeconds();
    for (auto _ : state) {
        const double cpu0 = ProcessCpuSeconds();
        for (int i = 0; i < kSimFrames; ++i) {
            ImagePtr image = camera->GetNextImage(3000);
            incomplete += image->IsIncomplete();
            image->Release();
            ++frames;
        }
        state.SetIterationTime((ProcessCpuSeconds() - cpu0) / kSimFrames);
    }
    state.counters["sim_cpu_us_per_frame"] = (sim.CpuSeconds() - sim0) / double(frames) * 1e6;
    GenApi::INodeMap& s = camera->GetTLStreamNodeMap();
    state.counters["lost"] = double(GenApi::CIntegerPtr(s.GetNode("StreamLostFrameCount"))->GetValue() + incomplete);
    state.counters["frames"] = double(frames);
    const int probe = ::socket(AF_PACKET, SOCK_DGRAM, 0);
    state.counters["packet_ring"] = !socket && probe >= 0;
    if (probe >= 0) ::close(probe);
    camera->EndAcquisition();
    camera->DeInit();
    camera = nullptr;
    system->ReleaseInstance();
    unsetenv("KORVANTIS_GEV_STREAM");
}
void SimulatorOurs(benchmark::State& state) { ReceiveFromSimulator(state, false); }
void SimulatorOursSocket(benchmark::State& state) { ReceiveFromSimulator(state, true); }
BENCHMARK(SimulatorOurs)->UseManualTime()->Iterations(3)->Unit(benchmark::kMicrosecond);
BENCHMARK(SimulatorOursSocket)->UseManualTime()->Iterations(3)->Unit(benchmark::kMicrosecond);

#ifdef KORV_HAVE_ARAVIS
// The peer library's own client receiving the same simulator, buffers pushed back at once.
void SimulatorPeerLibrary(benchmark::State& state) {
    Simulator sim;
    if (!sim.Running()) return state.SkipWithError("arv-fake-gv-camera-0.8 did not start");
    GError* error = nullptr;
    ArvCamera* camera = arv_camera_new(Simulator::kIp, &error);
    if (!camera) {
        if (error) g_error_free(error);
        return state.SkipWithError("the peer library found no camera");
    }
    ArvStream* stream = arv_camera_create_stream(camera, nullptr, nullptr, &error);
    const gint payload = arv_camera_get_payload(camera, &error);
    for (int i = 0; i < 10; ++i) arv_stream_push_buffer(stream, arv_buffer_new(std::size_t(payload), nullptr));
    arv_camera_start_acquisition(camera, &error);
    uint64_t frames = 0, incomplete = 0;
    auto pop = [&] {
        ArvBuffer* b = arv_stream_timeout_pop_buffer(stream, 3000000);
        if (!b) return false;
        incomplete += arv_buffer_get_status(b) != ARV_BUFFER_STATUS_SUCCESS;
        arv_stream_push_buffer(stream, b);
        return true;
    };
    pop();
    const double sim0 = sim.CpuSeconds();
    for (auto _ : state) {
        const double cpu0 = ProcessCpuSeconds();
        for (int i = 0; i < kSimFrames; ++i) frames += pop();
        state.SetIterationTime((ProcessCpuSeconds() - cpu0) / kSimFrames);
    }
    state.counters["sim_cpu_us_per_frame"] = (sim.CpuSeconds() - sim0) / double(frames) * 1e6;
    guint64 completed = 0, failures = 0, underruns = 0;
    arv_stream_get_statistics(stream, &completed, &failures, &underruns);
    state.counters["lost"] = double(failures + underruns + incomplete);
    state.counters["frames"] = double(frames);
    arv_camera_stop_acquisition(camera, &error);
    if (error) g_error_free(error);
    g_object_unref(stream);
    g_object_unref(camera);
}
BENCHMARK(SimulatorPeerLibrary)->UseManualTime()->Iterations(3)->Unit(benchmark::kMicrosecond);
#endif

}  // namespace

int main(int argc, char** argv) {
    return RatioReporter::Main(argc, argv, {{"GvspLoopbackJumbo", "MemcpyFrame"},
                                            {"GvspLoopbackJumboSocket", "MemcpyFrame"},
                                            {"SimulatorOurs", "SimulatorPeerLibrary"},
                                            {"SimulatorOursSocket", "SimulatorPeerLibrary"}});
}
