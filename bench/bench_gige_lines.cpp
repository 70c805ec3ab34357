// GigE Vision on a production line: N = 1, 4 and 8 arv-fake-gv-camera-0.8 simulators on their
// own loopback addresses (127.0.16.x), streaming at once, received by our public API (through
// the packet ring where the process may, then forced to the socket path) and by the peer
// library's client (Debian libaravis-dev) in turn, the same devices in the same run; with no
// loss and with 5 lost packets per thousand (-r 5; the simulator cannot resend).
//
// Per client and scenario: frames complete, incomplete and lost per camera (lost: the block
// IDs the device sent in the window that no frame came out for), the longest time between two
// frames handed over in frame periods, the process's CPU time per frame, the growth of its
// resident memory per stream while streaming, and the time from setting camera 0's stream up
// (our BeginAcquisition, the peer's stream creation) to its first frame; ratios ours / peer. Then a 50 ms image
// handler at the device's full rate, on both read paths: frames reach the handler or are
// dropped as the buffer-handling mode (oldest first) says, and no packet goes missing.
//
// Not Google Benchmark: one run prints one table (about 100 s; "quick": one camera without loss
// and the slow handler). Needs root for the addresses and the ring.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "korvantis/Events.h"
#include "korvantis/System.h"
#include "korvgenapi/GenApi.h"

#ifdef KORV_HAVE_ARAVIS
#include <arv.h>
#endif

// Streams from groups of simulated cameras with two clients in turn and prints how they compare on
// loss, latency, CPU and memory. For each loss rate and camera count, main starts one set of
// simulators and runs Ours and Peer against it, first on the ring path, then on the socket path.
// Each client opens its cameras and starts one receiving thread per camera, which fills its own
// tally. Once the threads have joined, the tallies are averaged into a Result, and PrintRow sets
// it against the peer's. A client must let go of its cameras before the next opens the same
// devices, so the runs never overlap. SlowHandler closes the run with callbacks in place of
// polling.
extern char** environ;

namespace {

using namespace Korvantis;
using namespace std::chrono;

constexpr auto kWindow = milliseconds(3000);  // streaming time measured per client
// Per stream, and the same for both clients, so that memory per stream and tolerance to delay are
// compared on equal terms.
constexpr int kBuffers = 10;

std::string Ip(int i) { return "127.0.16." + std::to_string(10 + i); }
std::string Serial(int i) { return "160000" + std::to_string(10 + i); }

// User plus system time of all threads of this process, the libraries' own threads included. The
// simulators are child processes, which RUSAGE_SELF leaves out.
double ProcessCpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

// Resident memory from the VmRSS line, which the kernel gives in KiB; 0 when the file cannot be
// opened or has no such line.
double RssMiB() {
    FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return 0;
    char line[256];
    long kib = 0;
    while (std::fgets(line, sizeof line, f))
        if (std::sscanf(line, "VmRSS: %ld kB", &kib) == 1) break;
    std::fclose(f);
    return double(kib) / 1024.0;
}

// N simulators, started and stopped by process ID.
class Simulators {
public:
    Simulators(int n, int lossPerThousand) {
        // The result of adding the address is ignored because the address stays after a set ends:
        // the next set finds it there already and the command fails harmlessly.
        for (int i = 0; i < n; ++i) {
            (void)!std::system(("ip addr add " + Ip(i) + "/32 dev lo >/dev/null 2>&1").c_str());
            // Named strings, because argv keeps pointers into them until posix_spawnp has
            // returned.
            const std::string ip = Ip(i), serial = Serial(i), loss = std::to_string(lossPerThousand);
            const char* argv[] = {"arv-fake-gv-camera-0.8", "-i", ip.c_str(), "-s", serial.c_str(), "-r", loss.c_str(), nullptr};
            posix_spawn_file_actions_t actions;
            posix_spawn_file_actions_init(&actions);
            // The child's output goes to /dev/null so that it cannot mix with the printed table.
            posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
            posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
            pid_t pid = 0;
            // Only a successful spawn is recorded, so Running(n) is false as soon as one of the n
            // could not be started.
            if (posix_spawnp(&pid, argv[0], &actions, nullptr, const_cast<char**>(argv), environ) == 0) pids_.push_back(pid);
            posix_spawn_file_actions_destroy(&actions);
        }
        std::this_thread::sleep_for(milliseconds(500));
    }
    ~Simulators() {
        // All are signalled before the first wait, so they end side by side. The wait reaps each
        // one and makes sure it is gone before the next set takes the same addresses.
        for (pid_t pid : pids_) ::kill(pid, SIGKILL);
        for (pid_t pid : pids_) ::waitpid(pid, nullptr, 0);
    }
    bool Running(int n) const { return int(pids_.size()) == n; }

private:
    std::vector<pid_t> pids_;
};

// What one client got from one camera in the window.
struct CameraTally {
    // Each tally is written by one receiving thread alone and read after that thread has joined,
    // so it needs no lock.
    uint64_t whole = 0, incomplete = 0;
    uint64_t firstId = 0, lastId = 0;
    double longestGapMs = 0;
    steady_clock::time_point firstAt;
    // The caller keeps last between calls. It is first read on the second frame, after the first
    // call has set it, so it may start out unset.
    void Frame(uint64_t id, bool isIncomplete, steady_clock::time_point& last) {
        const auto now = steady_clock::now();
        if (whole + incomplete == 0) {
            firstId = id;
            firstAt = now;
        }
        else longestGapMs = std::max(longestGapMs, duration<double, std::milli>(now - last).count());
        last = now;
        // The maximum, so that a frame handed over late with a lower ID does not shrink the range.
        lastId = std::max(lastId, id);
        ++(isIncomplete ? incomplete : whole);
    }
    // The IDs from the first to the highest one seen, both included; frames lost before the first
    // or after the last one received do not count. IDs 10 to 19 make 10 sent; with 7 whole and 1
    // incomplete, Lost() is 2.
    uint64_t Sent() const { return whole + incomplete ? lastId - firstId + 1 : 0; }
    // The min keeps the unsigned subtraction from wrapping when more frames came than the range
    // holds: ID 10 followed by 9 gives Sent() 1 with 2 received, and so 0 lost.
    uint64_t Lost() const { return Sent() - std::min(Sent(), whole + incomplete); }
};

// ran stays false when a client did not get all its cameras; PrintRow then prints no figures.
struct Result {
    bool ran = false;
    int cameras = 0;
    double whole = 0, incomplete = 0, lost = 0;  // per camera
    double longestGapPeriods = 0;                // the worst camera's
    double cpuUsPerFrame = 0;
    double rssMiBPerStream = 0;
    int64_t failedPackets = 0;  // ours: GevFailedPacketCount, all cameras
    int64_t streamLost = 0;     // ours: StreamLostFrameCount, all cameras
    double firstFrameMs = 0;    // camera 0: from its stream's set-up to its first frame
};

// Expects at least one tally, as it divides by their number. cpu is in seconds and covers all
// cameras, rss is the growth in MiB of the whole process.
Result Summarise(const std::vector<CameraTally>& t, double cpu, double rss, double windowMs) {
    Result r;
    r.ran = true;
    r.cameras = int(t.size());
    uint64_t frames = 0;
    for (const CameraTally& c : t) {
        r.whole += double(c.whole) / double(t.size());
        r.incomplete += double(c.incomplete) / double(t.size());
        r.lost += double(c.Lost()) / double(t.size());
        frames += c.whole + c.incomplete;
        // The frame period is derived from the IDs the device sent, not from the frames received,
        // so losses do not stretch it. 75 IDs in 3000 ms make 40 ms, and a longest gap of 100 ms
        // is then 2.5 periods. With fewer than two IDs there is no gap to measure.
        const double period = c.Sent() > 1 ? windowMs / double(c.Sent()) : 0;
        if (period > 0) r.longestGapPeriods = std::max(r.longestGapPeriods, c.longestGapMs / period);
    }
    // Incomplete frames count here too, since receiving them also cost CPU time.
    r.cpuUsPerFrame = frames ? cpu / double(frames) * 1e6 : 0;
    r.rssMiBPerStream = rss / double(t.size());
    return r;
}

int64_t Stat(CameraPtr& camera, const char* name) {
    return GenApi::CIntegerPtr(camera->GetTLStreamNodeMap().GetNode(name))->GetValue();
}

void UseCameras(int n) {
    std::string list;
    for (int i = 0; i < n; ++i) list += (i ? "," : "") + Ip(i);
    setenv("KORVANTIS_TRANSPORTS", "gige", 1);
    setenv("KORVANTIS_GEV_INTERFACES", "lo", 1);
    setenv("KORVANTIS_GEV_DISCOVERY", list.c_str(), 1);
}

// Runs our client on n cameras for one window. The stream variable is set or cleared on entry, so
// a value from outside cannot pick the path.
Result Ours(int n, bool socket) {
    if (socket) setenv("KORVANTIS_GEV_STREAM", "socket", 1);
    else unsetenv("KORVANTIS_GEV_STREAM");
    UseCameras(n);
    SystemPtr system = System::GetInstance();
    std::vector<CameraPtr> cameras;
    CameraList list = system->GetCameras();
    for (int i = 0; i < n; ++i) {
        CameraPtr c = list.GetBySerial(Serial(i));
        // One missing camera is enough to give up: the count then differs from n, the measurement
        // is skipped and r.ran stays false.
        if (!c) break;
        cameras.push_back(c);
    }
    Result r;
    if (int(cameras.size()) == n) {
        // Taken before Init, so the growth includes what Init and the stream buffers add.
        const double rss0 = RssMiB();
        for (CameraPtr& c : cameras) {
            c->Init();
            GenApi::CIntegerPtr(c->GetTLStreamNodeMap().GetNode("StreamBufferCountManual"))->SetValue(kBuffers);
        }
        // Sized before the threads start and never resized, as each thread holds on to its own
        // element by index.
        std::vector<CameraTally> tally(cameras.size());
        const auto setUp = steady_clock::now();  // our stream channel and ring are set up here
        for (CameraPtr& c : cameras) c->BeginAcquisition();
        double rss = 0;
        // Read after BeginAcquisition, so the cost of setting up the streams is not spread over
        // the frames.
        const double cpu0 = ProcessCpuSeconds();
        const auto start = steady_clock::now(), end = start + kWindow;
        std::vector<std::thread> threads;
        for (std::size_t i = 0; i < cameras.size(); ++i)
            threads.emplace_back([&, i] {
                steady_clock::time_point last;
                // The end is checked between waits only, so a thread may overrun it by up to the
                // 1000 ms timeout.
                while (steady_clock::now() < end) {
                    // A timeout or other library exception only leads to another try until the
                    // end. Left uncaught in a thread, it would terminate the process.
                    try {
                        ImagePtr image = cameras[i]->GetNextImage(1000);
                        tally[i].Frame(image->GetFrameID(), image->IsIncomplete(), last);
                        image->Release();
                    } catch (const Exception&) {
                    }
                }
            });
        // Wakes after 2700 of the 3000 ms, so memory is sampled while the streams are still
        // running.
        std::this_thread::sleep_for(kWindow * 9 / 10);
        rss = RssMiB() - rss0;
        for (std::thread& t : threads) t.join();
        const double cpu = ProcessCpuSeconds() - cpu0;
        r = Summarise(tally, cpu, rss, duration<double, std::milli>(kWindow).count());
        r.firstFrameMs = duration<double, std::milli>(tally[0].firstAt - setUp).count();
        for (CameraPtr& c : cameras) {
            // Read while the camera is still initialised and acquiring, then summed over all
            // cameras.
            r.failedPackets += Stat(c, "GevFailedPacketCount");
            r.streamLost += Stat(c, "StreamLostFrameCount");
            c->EndAcquisition();
            c->DeInit();
        }
    }
    // The camera references and the list are dropped before the system instance is released.
    cameras.clear();
    list.Clear();
    system->ReleaseInstance();
    unsetenv("KORVANTIS_GEV_STREAM");
    return r;
}

#ifdef KORV_HAVE_ARAVIS
// The same measurement through the peer library, with the same window, buffer count and sampling
// points as Ours, so a change to one belongs in the other as well.
Result Peer(int n, bool socket) {
    struct Cam {
        ArvCamera* camera = nullptr;
        ArvStream* stream = nullptr;
    };
    std::vector<Cam> cams;
    const double rss0 = RssMiB();
    steady_clock::time_point setUp;  // camera 0's stream (and its ring) is made here
    for (int i = 0; i < n; ++i) {
        GError* error = nullptr;
        Cam c;
        c.camera = arv_camera_new(Ip(i).c_str(), &error);
        if (error) g_clear_error(&error);
        if (!c.camera) break;
        // Rules out the packet socket, so the peer is measured on the same read path as ours.
        if (socket) arv_camera_gv_set_stream_options(c.camera, ARV_GV_STREAM_OPTION_PACKET_SOCKET_DISABLED);
        if (i == 0) setUp = steady_clock::now();
        c.stream = arv_camera_create_stream(c.camera, nullptr, nullptr, &error);
        if (error) g_clear_error(&error);
        if (!c.stream) {
            // This camera is not in cams yet, so the clean-up at the end would not reach it.
            g_object_unref(c.camera);
            break;
        }
        const gint payload = arv_camera_get_payload(c.camera, &error);
        if (error) g_clear_error(&error);
        // The stream takes ownership of each pushed buffer, so there is no unref for them here.
        for (int b = 0; b < kBuffers; ++b) arv_stream_push_buffer(c.stream, arv_buffer_new(std::size_t(payload), nullptr));
        cams.push_back(c);
    }
    Result r;
    if (int(cams.size()) == n) {
        for (Cam& c : cams) {
            GError* error = nullptr;
            arv_camera_start_acquisition(c.camera, &error);
            if (error) g_clear_error(&error);
        }
        std::vector<CameraTally> tally(cams.size());
        const double cpu0 = ProcessCpuSeconds();
        const auto end = steady_clock::now() + kWindow;
        std::vector<std::thread> threads;
        for (std::size_t i = 0; i < cams.size(); ++i)
            threads.emplace_back([&, i] {
                steady_clock::time_point last;
                while (steady_clock::now() < end) {
                    // The timeout is in microseconds: 1 second, as in Ours. Null means that
                    // nothing came, and the loop checks the end again.
                    ArvBuffer* b = arv_stream_timeout_pop_buffer(cams[i].stream, 1000000);
                    if (!b) continue;
                    tally[i].Frame(arv_buffer_get_frame_id(b), arv_buffer_get_status(b) != ARV_BUFFER_STATUS_SUCCESS, last);
                    arv_stream_push_buffer(cams[i].stream, b);
                }
            });
        std::this_thread::sleep_for(kWindow * 9 / 10);
        const double rss = RssMiB() - rss0;
        for (std::thread& t : threads) t.join();
        const double cpu = ProcessCpuSeconds() - cpu0;
        r = Summarise(tally, cpu, rss, duration<double, std::milli>(kWindow).count());
        r.firstFrameMs = duration<double, std::milli>(tally[0].firstAt - setUp).count();
        for (Cam& c : cams) {
            GError* error = nullptr;
            arv_camera_stop_acquisition(c.camera, &error);
            if (error) g_clear_error(&error);
        }
    }
    // Outside the check on the count, so cameras opened before a failure are released too.
    for (Cam& c : cams) {
        g_object_unref(c.stream);
        g_object_unref(c.camera);
    }
    return r;
}
#else
// Without the peer library ran stays false: the peer's rows say that it did not run, and our
// ratios print as 0.
Result Peer(int, bool) { return {}; }
#endif

// 0 stands for "no ratio": the peer did not run, or its figure was not positive, as memory growth
// can be. 120 against 150 gives 0.80.
double Ratio(double ours, double peer) { return peer > 0 ? ours / peer : 0; }

// The peer's own rows pass the same result twice, so their ratio is 1.00 wherever the figure is
// positive.
void PrintRow(const char* client, int n, int loss, const Result& r, const Result& peer) {
    if (!r.ran) {
        std::printf("%-11s %2d %5d  (did not run)\n", client, n, loss);
        return;
    }
    std::printf("%-11s %2d %5d %8.1f %8.1f %6.1f %9.1f %9.1f %7.2f %9.1f %7.2f %8lld %8lld %8.0f\n", client, n, loss, r.whole,
                r.incomplete, r.lost, r.longestGapPeriods, r.cpuUsPerFrame, Ratio(r.cpuUsPerFrame, peer.cpuUsPerFrame),
                r.rssMiBPerStream, Ratio(r.rssMiBPerStream, peer.rssMiBPerStream), static_cast<long long>(r.failedPackets),
                static_cast<long long>(r.streamLost), r.firstFrameMs);
}

// A 50 ms image handler at the simulator's highest frame rate.
void SlowHandler(bool socket) {
    if (socket) setenv("KORVANTIS_GEV_STREAM", "socket", 1);
    else unsetenv("KORVANTIS_GEV_STREAM");
    UseCameras(1);
    SystemPtr system = System::GetInstance();
    CameraList list = system->GetCameras();
    CameraPtr camera = list.GetBySerial(Serial(0));
    if (!camera) {
        std::printf("slow handler (%s): no camera\n", socket ? "socket" : "ring");
        list.Clear();
        system->ReleaseInstance();
        return;
    }
    struct Slow : ImageEvent {
        std::atomic<uint64_t> frames{0}, incomplete{0};
        std::atomic<uint64_t> firstId{0}, lastId{0};
        void HandleImageEvent(ImagePtr image) override {
            // The post-increment yields the old count, so only the first call stores firstId.
            if (frames++ == 0) firstId = image->GetFrameID();
            lastId = std::max<uint64_t>(lastId, image->GetFrameID());
            incomplete += image->IsIncomplete();
            // Calls made one after another at 50 ms each handle at most 20 frames a second, about
            // 60 in the 3000 ms window.
            std::this_thread::sleep_for(milliseconds(50));
            image->Release();
        }
    } handler;
    camera->Init();
    double rate = 0;
    // The rate is raised if the device allows it. Otherwise the run goes on at the device's
    // current rate, and 0.0 fps is printed.
    try {
        GenApi::CFloatPtr fps = camera->GetNodeMap().GetNode("AcquisitionFrameRate");
        if (fps && GenApi::IsWritable(fps)) {
            fps->SetValue(fps->GetMax());
            rate = fps->GetValue();
        }
    } catch (const Exception&) {
    }
    // Registered before acquisition starts, so the first frames reach it. The handler is a local
    // object, so it has to be unregistered before this function returns.
    camera->RegisterEvent(handler);
    camera->BeginAcquisition();
    std::this_thread::sleep_for(kWindow);
    // A snapshot in mid-stream: frames still being received or queued are started but not yet
    // delivered, failed or lost, so these figures need not add up.
    const int64_t started = Stat(camera, "StreamStartedFrameCount"), lost = Stat(camera, "StreamLostFrameCount"),
                  underruns = Stat(camera, "StreamBufferUnderrunCount"), failedPackets = Stat(camera, "GevFailedPacketCount");
    camera->EndAcquisition();
    camera->UnregisterEvent(handler);
    // Read again once acquisition has ended, for the balance printed last: started against the sum
    // of delivered, failed and lost.
    const int64_t delivered = Stat(camera, "StreamDeliveredFrameCount"), failed = Stat(camera, "StreamFailedBufferCount"),
                  lostAfter = Stat(camera, "StreamLostFrameCount"), startedAfter = Stat(camera, "StreamStartedFrameCount");
    std::printf("slow handler %-6s %5.1f fps: started %lld, to the handler %llu (incomplete %llu), lost %lld of which "
                "underruns %lld (oldest first: every lost frame found the pool spent), missing packets %lld; after the "
                "end started %lld = delivered %lld + failed %lld + lost %lld\n",
                socket ? "socket" : "ring", rate, static_cast<long long>(started),
                static_cast<unsigned long long>(handler.frames.load()), static_cast<unsigned long long>(handler.incomplete.load()),
                static_cast<long long>(lost), static_cast<long long>(underruns), static_cast<long long>(failedPackets),
                static_cast<long long>(startedAfter), static_cast<long long>(delivered), static_cast<long long>(failed),
                static_cast<long long>(lostAfter));
    camera->DeInit();
    camera = nullptr;
    list.Clear();
    system->ReleaseInstance();
    unsetenv("KORVANTIS_GEV_STREAM");
}

}  // namespace

int main(int argc, char** argv) {
    // "quick": one camera without loss and the slow handler, for a look while developing.
    const bool quick = argc > 1 && std::strcmp(argv[1], "quick") == 0;
    const auto begin = steady_clock::now();
    std::printf("Ratios: ours over the peer on the same read path (ring: packet socket; socket: UDP socket).\n"
                "client       N  loss  whole/c  incompl/c lost/c  gap/period cpu_us/fr  ratio  rss_MiB/s  ratio  failed_pk  str_lost first_ms\n");
    // The full run makes 2 x 3 simulator sets with four client runs of 3 s each, 72 s of
    // streaming, and the slow handler adds 6 s. Quick makes one set, 12 s plus 6 s.
    for (int loss : quick ? std::vector<int>{0} : std::vector<int>{0, 5}) {
        for (int n : quick ? std::vector<int>{1} : std::vector<int>{1, 4, 8}) {
            // Lives for one pass of the loop, so all four runs meet the same devices, which are
            // stopped before the next set starts.
            Simulators sims(n, loss);
            if (!sims.Running(n)) {
                std::printf("arv-fake-gv-camera-0.8 did not start\n");
                return 1;
            }
            const Result ring = Ours(n, false);
            const Result peerRing = Peer(n, false);
            const Result socket = Ours(n, true);
            const Result peerSocket = Peer(n, true);
            PrintRow("ring", n, loss, ring, peerRing);
            PrintRow("peer ring", n, loss, peerRing, peerRing);
            PrintRow("socket", n, loss, socket, peerSocket);
            PrintRow("peer socket", n, loss, peerSocket, peerSocket);
            // Shows each group of rows as soon as it is measured, even when the output goes to a
            // pipe or a file.
            std::fflush(stdout);
        }
    }
    {
        // The block stops this simulator before the total time is taken. If it did not start,
        // SlowHandler finds no camera and says so.
        Simulators sims(1, 0);
        SlowHandler(false);
        SlowHandler(true);
    }
    std::printf("whole run: %.0f s\n", duration<double>(steady_clock::now() - begin).count());
}
