// GigE Vision control: a register read round trip over loopback against the peer device
// simulator (arv-fake-gv-camera-0.8), beside the same read through the peer library's own
// client; and the time a discovery round and a system start take with no device.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "RatioReporter.h"
#include "gige/GigeDiscovery.h"
#include "gige/GvcpClient.h"
#include "korvantis/System.h"

#ifdef KORV_HAVE_ARAVIS
#include <arv.h>
#endif

extern char** environ;

namespace {

using namespace Korvantis::gige;

constexpr const char* kFakeIp = "127.0.14.3";
constexpr uint32_t kRegister = reg::HeartbeatTimeout;

uint32_t FakeIp() {
    uint32_t ip = 0;
    ParseIp(kFakeIp, ip);
    return ip;
}

// The simulator for the whole run, stopped by its process ID at exit.
struct Fake {
    pid_t pid = 0;
    bool ready = false;
    Fake() {
        std::system((std::string("ip addr add ") + kFakeIp + "/32 dev lo >/dev/null 2>&1").c_str());
        const char* argv[] = {"arv-fake-gv-camera-0.8", "-i", kFakeIp, "-s", "14000003", nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        if (posix_spawnp(&pid, argv[0], &actions, nullptr, const_cast<char**>(argv), environ) != 0) pid = 0;
        posix_spawn_file_actions_destroy(&actions);
        DiscoveryPlan plan;
        plan.unicast = {FakeIp()};
        plan.timeout = std::chrono::milliseconds(100);
        for (int i = 0; pid && i < 50 && !ready; ++i) {
            ready = !Discover(plan).empty();
            if (!ready) std::this_thread::sleep_for(std::chrono::milliseconds(100));  // a closed port answers at once
        }
    }
    ~Fake() {
        if (!pid) return;
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
};
Fake* fake = nullptr;

void BM_ReadRegister_Korvantis(benchmark::State& state) {
    if (!fake->ready) return state.SkipWithError("arv-fake-gv-camera-0.8 did not start");
    GvcpClient client(FakeIp());
    for (auto _ : state) benchmark::DoNotOptimize(client.ReadReg(kRegister));
}
BENCHMARK(BM_ReadRegister_Korvantis)->UseRealTime();

#ifdef KORV_HAVE_ARAVIS
void BM_ReadRegister_Aravis(benchmark::State& state) {
    if (!fake->ready) return state.SkipWithError("arv-fake-gv-camera-0.8 did not start");
    GInetAddress* local = g_inet_address_new_from_string("127.0.0.1");
    GInetAddress* device = g_inet_address_new_from_string(kFakeIp);
    GError* error = nullptr;
    ArvDevice* arv = arv_gv_device_new(local, device, &error);
    if (!arv) {
        state.SkipWithError(error ? error->message : "no aravis device");
    } else {
        for (auto _ : state) {
            guint32 value = 0;
            arv_device_read_register(arv, kRegister, &value, nullptr);
            benchmark::DoNotOptimize(value);
        }
        g_object_unref(arv);
    }
    if (error) g_error_free(error);
    g_object_unref(local);
    g_object_unref(device);
}
BENCHMARK(BM_ReadRegister_Aravis)->UseRealTime();
#endif

// A round over loopback with nothing listening: its closed port ends the round.
void BM_DiscoveryNoDevice_Loopback(benchmark::State& state) {
    DiscoveryPlan plan;
    plan.interfaces = ListInterfaces({"lo"});
    for (auto _ : state) benchmark::DoNotOptimize(Discover(plan));
}
BENCHMARK(BM_DiscoveryNoDevice_Loopback)->UseRealTime()->Unit(benchmark::kMicrosecond);

// A system start with the GigE Vision transport alone on loopback and no device there.
void BM_SystemStartNoDevice(benchmark::State& state) {
    setenv("KORVANTIS_TRANSPORTS", "gige", 1);
    setenv("KORVANTIS_GEV_INTERFACES", "lo", 1);
    for (auto _ : state) {
        Korvantis::SystemPtr system = Korvantis::System::GetInstance();
        benchmark::DoNotOptimize(system->GetCameras().GetSize());
        system->ReleaseInstance();
    }
}
BENCHMARK(BM_SystemStartNoDevice)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    Fake f;
    fake = &f;
    return RatioReporter::Main(argc, argv, {{"BM_ReadRegister_Korvantis", "BM_ReadRegister_Aravis"}});
}
