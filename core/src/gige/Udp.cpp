/*
 * Lists the machine's IPv4 interfaces and wraps one UDP socket for sending and for receiving with
 * a deadline. Addresses and ports are in host byte order at the interface and are swapped only
 * where they enter or leave a kernel structure. Discovery options have to be on before broadcasts
 * are sent or before a received datagram carries its interface index. Whether the socket was
 * connected decides how the receive path looks up a pending ICMP error.
 */
#include "gige/Udp.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <ifaddrs.h>
#include <linux/errqueue.h>
#include <net/if.h>
#include <netinet/in.h>
#include <netpacket/packet.h>
#include <poll.h>
#include <sstream>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <map>

#include "korvantis/Exception.h"

namespace Korvantis::gige {

namespace {

sockaddr_in Address(uint32_t ip, uint16_t port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(ip);
    a.sin_port = htons(port);
    return a;
}

std::string SystemError(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

// Default gateways by interface name, from the kernel's routing table.
std::map<std::string, uint32_t> Gateways() {
    std::map<std::string, uint32_t> out;
    std::ifstream routes("/proc/net/route");
    std::string line;
    std::getline(routes, line);  // column titles
    while (std::getline(routes, line)) {
        std::istringstream fields(line);
        std::string name, destination, gateway;
        // Rows with any other destination are not default routes. If the table cannot be opened
        // the map stays empty, and each interface keeps gateway 0.
        if (!(fields >> name >> destination >> gateway) || destination != "00000000") continue;
        // The table prints each address's network-order bytes as one native integer.
        const auto raw = uint32_t(std::strtoul(gateway.c_str(), nullptr, 16));
        out.emplace(name, ntohl(raw));
    }
    return out;
}

}  // namespace

// The system reports an interface's hardware address and its IPv4 address as separate entries.
// MACs are therefore collected by name during the walk and joined afterwards, which makes the
// order of entries irrelevant. A failed query gives an empty list.
std::vector<NetInterface> ListInterfaces(const std::vector<std::string>& only) {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return {};
    std::vector<NetInterface> out;
    std::map<std::string, uint64_t> macs;
    for (ifaddrs* a = list; a; a = a->ifa_next) {
        // An interface without an address has a null ifa_addr, so this test must precede any look
        // at the family.
        if (!a->ifa_addr || !(a->ifa_flags & IFF_UP)) continue;
        if (a->ifa_addr->sa_family == AF_PACKET) {
            const auto* ll = reinterpret_cast<const sockaddr_ll*>(a->ifa_addr);
            uint64_t mac = 0;
            // First byte ends up highest: 00:11:22:33:44:55 becomes 0x001122334455.
            for (int i = 0; i < 6 && i < ll->sll_halen; ++i) mac = mac << 8 | ll->sll_addr[i];
            macs[a->ifa_name] = mac;
            continue;
        }
        if (a->ifa_addr->sa_family != AF_INET) continue;
        if (!only.empty() && std::find(only.begin(), only.end(), a->ifa_name) == only.end()) continue;
        if (std::any_of(out.begin(), out.end(), [&](const NetInterface& n) { return n.name == a->ifa_name; }))
            continue;
        NetInterface n;
        n.name = a->ifa_name;
        n.index = if_nametoindex(a->ifa_name);
        n.ip = ntohl(reinterpret_cast<const sockaddr_in*>(a->ifa_addr)->sin_addr.s_addr);
        if (a->ifa_netmask) n.subnetMask = ntohl(reinterpret_cast<const sockaddr_in*>(a->ifa_netmask)->sin_addr.s_addr);
        n.loopback = (a->ifa_flags & IFF_LOOPBACK) != 0;
        n.broadcast = (a->ifa_flags & IFF_BROADCAST) ? (n.ip | ~n.subnetMask) : 0;
        out.push_back(n);
    }
    freeifaddrs(list);
    const auto gateways = Gateways();
    for (NetInterface& n : out) {
        if (auto m = macs.find(n.name); m != macs.end()) n.mac = m->second;
        if (auto g = gateways.find(n.name); g != gateways.end()) n.gateway = g->second;
    }
    return out;
}

UdpSocket::UdpSocket() : fd_(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0)) {
    if (fd_ < 0) KORV_THROW(KORV_ERR_IO, SystemError("UDP socket"));
}

UdpSocket::~UdpSocket() { ::close(fd_); }

void UdpSocket::Bind(uint32_t ip, uint16_t port) {
    const sockaddr_in a = Address(ip, port);
    if (::bind(fd_, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0)
        KORV_THROW(KORV_ERR_IO, SystemError(("Binding a UDP socket to " + std::to_string(port)).c_str()));
}

void UdpSocket::Connect(uint32_t ip, uint16_t port) {
    const sockaddr_in a = Address(ip, port);
    if (::connect(fd_, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0)
        KORV_THROW(KORV_ERR_IO, SystemError("Connecting a UDP socket"));
    // Set only once connect succeeded; Receive relies on it to choose where errors are read.
    connected_ = true;
}

void UdpSocket::EnableDiscoveryOptions() {
    const int on = 1;
    ::setsockopt(fd_, SOL_SOCKET, SO_BROADCAST, &on, sizeof on);
    ::setsockopt(fd_, IPPROTO_IP, IP_PKTINFO, &on, sizeof on);
    ::setsockopt(fd_, IPPROTO_IP, IP_RECVERR, &on, sizeof on);
}

uint32_t UdpSocket::LocalIp() const {
    sockaddr_in a{};
    socklen_t n = sizeof a;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &n);
    // After a bind to address 0 this stays 0 until connecting makes the kernel pick a local
    // address. It is also 0 if the query fails.
    return ntohl(a.sin_addr.s_addr);
}

uint16_t UdpSocket::LocalPort() const {
    sockaddr_in a{};
    socklen_t n = sizeof a;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &n);
    return ntohs(a.sin_port);
}

bool UdpSocket::Send(const void* data, std::size_t size) {
    return ::send(fd_, data, size, MSG_NOSIGNAL) == ssize_t(size);
}

bool UdpSocket::SendTo(uint32_t ip, uint16_t port, const void* data, std::size_t size, unsigned ifIndex,
                       uint32_t sourceIp) {
    sockaddr_in to = Address(ip, port);
    iovec iov{const_cast<void*>(data), size};
    msghdr msg{};
    msg.msg_name = &to;
    msg.msg_namelen = sizeof to;
    msg.msg_iov = &iov;
    msg.msg_iovlen = 1;
    alignas(cmsghdr) uint8_t control[CMSG_SPACE(sizeof(in_pktinfo))] = {};
    // sourceIp travels in the same control message, so it has an effect only together with a
    // non-zero ifIndex.
    if (ifIndex) {
        msg.msg_control = control;
        msg.msg_controllen = sizeof control;
        cmsghdr* c = CMSG_FIRSTHDR(&msg);
        c->cmsg_level = IPPROTO_IP;
        c->cmsg_type = IP_PKTINFO;
        c->cmsg_len = CMSG_LEN(sizeof(in_pktinfo));
        in_pktinfo info{};
        info.ipi_ifindex = int(ifIndex);
        info.ipi_spec_dst.s_addr = htonl(sourceIp);
        std::memcpy(CMSG_DATA(c), &info, sizeof info);
    }
    // A send may report the ICMP error of an earlier one instead of sending: send again.
    for (int attempt = 0; attempt < 4; ++attempt) {
        if (::sendmsg(fd_, &msg, MSG_NOSIGNAL) == ssize_t(size)) return true;
        // These errors may belong to an earlier datagram or an interrupted call, so up to four
        // attempts are made. Any other, such as a datagram too large to send, fails at once.
        if (errno != ECONNREFUSED && errno != EHOSTUNREACH && errno != ENETUNREACH && errno != EINTR) return false;
    }
    return false;
}

// Each pass waits for the time left until a fixed deadline, so interruptions and unrelated ICMP
// errors do not extend the total wait.
UdpSocket::Result UdpSocket::Receive(uint8_t* buffer, std::size_t capacity, std::chrono::microseconds timeout,
                                     Datagram& datagram, uint32_t* refusedIp) {
    const auto until = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // Adding 999 microseconds rounds up to poll's whole milliseconds: 200 left becomes 1199,
        // hence 1 ms. Plain truncation would give 0 and spin until the deadline.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            until - std::chrono::steady_clock::now() + std::chrono::microseconds(999));
        pollfd p{fd_, POLLIN, 0};
        const int ready = ::poll(&p, 1, int(std::max<int64_t>(0, left.count())));
        if (ready < 0 && errno == EINTR) continue;
        // A poll failure other than an interruption is also reported as Timeout.
        if (ready <= 0) return Result::Timeout;

        sockaddr_in from{};
        iovec iov{buffer, capacity};
        msghdr msg{};
        alignas(cmsghdr) uint8_t control[512];
        msg.msg_name = &from;
        msg.msg_namelen = sizeof from;
        msg.msg_iov = &iov;
        msg.msg_iovlen = 1;
        msg.msg_control = control;
        msg.msg_controllen = sizeof control;
        if (p.revents & POLLERR) {
            // An ICMP error of an earlier send; the queue names the target it was sent to.
            const ssize_t n = ::recvmsg(fd_, &msg, MSG_ERRQUEUE | MSG_DONTWAIT);
            // With nothing in the error queue, a connected socket's error is pending in SO_ERROR.
            // Reading it also clears it; otherwise poll would keep reporting it.
            if (n < 0 && connected_) {
                int error = 0;
                socklen_t len = sizeof error;
                ::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &len);
                if (error == ECONNREFUSED) return Result::Refused;
                continue;
            }
            if (n >= 0) {
                for (cmsghdr* c = CMSG_FIRSTHDR(&msg); c; c = CMSG_NXTHDR(&msg, c)) {
                    if (c->cmsg_level != IPPROTO_IP || c->cmsg_type != IP_RECVERR) continue;
                    sock_extended_err err;
                    std::memcpy(&err, CMSG_DATA(c), sizeof err);
                    // Only a closed port ends the wait. Other queued errors, such as an
                    // unreachable host, are consumed and waiting goes on.
                    if (err.ee_errno == ECONNREFUSED) {
                        if (refusedIp) *refusedIp = ntohl(from.sin_addr.s_addr);
                        return Result::Refused;
                    }
                }
            }
            continue;
        }
        // MSG_TRUNC makes the call return the datagram's real length: 1000 bytes read into a
        // 576-byte buffer return 1000. MSG_DONTWAIT keeps the call from blocking past the deadline
        // if the datagram poll announced is gone.
        const ssize_t n = ::recvmsg(fd_, &msg, MSG_DONTWAIT | MSG_TRUNC);
        if (n < 0) {
            if (errno == ECONNREFUSED) return Result::Refused;
            if (errno == EAGAIN || errno == EINTR) continue;
            return Result::Timeout;
        }
        datagram.size = std::size_t(n);  // larger than capacity when truncated: callers drop it
        datagram.fromIp = ntohl(from.sin_addr.s_addr);
        datagram.fromPort = ntohs(from.sin_port);
        // Reset first because the caller may reuse the structure; it stays 0 when no packet info
        // arrives.
        datagram.ifIndex = 0;
        for (cmsghdr* c = CMSG_FIRSTHDR(&msg); c; c = CMSG_NXTHDR(&msg, c))
            if (c->cmsg_level == IPPROTO_IP && c->cmsg_type == IP_PKTINFO) {
                in_pktinfo info;
                std::memcpy(&info, CMSG_DATA(c), sizeof info);
                datagram.ifIndex = unsigned(info.ipi_ifindex);
            }
        return Result::Data;
    }
}

}  // namespace Korvantis::gige
