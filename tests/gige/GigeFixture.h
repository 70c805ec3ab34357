#pragma once
// What the GigE Vision suites share: loopback addresses for devices, the peer device
// simulator started and stopped by process ID, and the transport's settings.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <ifaddrs.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

#include "../common/RunsToTheEnd.h"
#include "gige/GigeDiscovery.h"
#include "gige/Gvcp.h"
#include "gige/Udp.h"

extern char** environ;

namespace gige_test {

using namespace Korvantis::gige;

inline uint32_t Ip(const char* text) {
    uint32_t ip = 0;
    ParseIp(text, ip);
    return ip;
}

// The devices of these suites live on 127.0.14.x, apart from anything on 127.0.0.1.
// Binding to any 127/8 address works without an interface having it, but the peer
// simulator serves only an address an interface has: look it up among the interfaces.
inline bool HasLocalAddress(uint32_t ip) {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool found = false;
    for (const ifaddrs* a = list; a && !found; a = a->ifa_next)
        if (a->ifa_addr && a->ifa_addr->sa_family == AF_INET)
            found = ntohl(reinterpret_cast<const sockaddr_in*>(a->ifa_addr)->sin_addr.s_addr) == ip;
    freeifaddrs(list);
    return found;
}
inline bool EnsureLoopbackAddress(const std::string& ip) {
    if (HasLocalAddress(Ip(ip.c_str()))) return true;
    const std::string cmd = "ip addr add " + ip + "/32 dev lo >/dev/null 2>&1";
    return std::system(cmd.c_str()) == 0 && HasLocalAddress(Ip(ip.c_str()));
}

inline bool WaitFor(const std::function<bool()>& condition, int ms = 5000) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < until) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return condition();
}

using korv_test::RunsToTheEnd;

// Does anything answer discovery at ip?
inline bool Answers(uint32_t ip) {
    DiscoveryPlan plan;
    plan.unicast = {ip};
    plan.timeout = std::chrono::milliseconds(200);
    return !Discover(plan).empty();
}

// arv-fake-gv-camera-0.8 on one address, stopped by its process ID.
class FakeCamera {
public:
    // lossPerThousand: GVSP packets the simulator drops per thousand (-r).
    FakeCamera(std::string ip, std::string serial, int lossPerThousand = 0)
        : ip_(std::move(ip)), serial_(std::move(serial)), loss_(std::to_string(lossPerThousand)) {}
    ~FakeCamera() { Stop(); }
    bool Start() {
        const char* argv[] = {"arv-fake-gv-camera-0.8", "-i", ip_.c_str(), "-s", serial_.c_str(), "-r", loss_.c_str(), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        const int r = posix_spawnp(&pid_, argv[0], &actions, nullptr, const_cast<char**>(argv), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (r != 0) {
            pid_ = 0;
            return false;
        }
        return WaitFor([&] { return Answers(Ip(ip_.c_str())); }, 5000);
    }
    void Stop() {
        if (!pid_) return;
        ::kill(pid_, SIGKILL);  // stopped or not
        ::waitpid(pid_, nullptr, 0);
        pid_ = 0;
    }
    // SIGSTOP and SIGCONT: a device that hangs and comes back with its state.
    void Pause() {
        if (pid_) ::kill(pid_, SIGSTOP);
    }
    void Resume() {
        if (pid_) ::kill(pid_, SIGCONT);
    }
    static bool Installed() { return std::system("command -v arv-fake-gv-camera-0.8 >/dev/null 2>&1") == 0; }

private:
    std::string ip_, serial_, loss_;
    pid_t pid_ = 0;
};

// The transport's settings for a test: GigE Vision only, loopback only, these targets.
inline void UseLoopback(const std::string& unicast) {
    setenv("KORVANTIS_TRANSPORTS", "gige", 1);
    setenv("KORVANTIS_GEV_INTERFACES", "lo", 1);
    setenv("KORVANTIS_GEV_DISCOVERY", unicast.c_str(), 1);
    setenv("KORVANTIS_GEV_DISCOVERY_TIMEOUT", "200", 1);
}

}  // namespace gige_test
