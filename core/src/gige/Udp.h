#pragma once
// UDP sockets and the machine's IPv4 network interfaces, as the GigE Vision transport uses
// them. Addresses are IPv4 in host byte order.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "korvantis/Config.h"

namespace Korvantis::gige {

struct NetInterface {
    std::string name;
    unsigned index = 0;
    uint32_t ip = 0, subnetMask = 0, broadcast = 0, gateway = 0;
    uint64_t mac = 0;
    bool loopback = false;
};

// The IPv4 interfaces that are up, one per interface name (its first address), in the
// order the system lists them; only the named ones when `only` is not empty.
KORVANTIS_API std::vector<NetInterface> ListInterfaces(const std::vector<std::string>& only = {});

class KORVANTIS_API UdpSocket {
public:
    UdpSocket();  // KORV_ERR_IO when the system refuses a socket
    ~UdpSocket();
    UdpSocket(const UdpSocket&) = delete;
    UdpSocket& operator=(const UdpSocket&) = delete;

    void Bind(uint32_t ip, uint16_t port);  // KORV_ERR_IO on failure
    void Connect(uint32_t ip, uint16_t port);
    // Broadcast sends, the receiving interface of every datagram, and ICMP errors reported
    // for unconnected sends (a closed port of a unicast target shows at once).
    void EnableDiscoveryOptions();
    uint32_t LocalIp() const;
    uint16_t LocalPort() const;

    bool Send(const void* data, std::size_t size);  // connected sockets
    // ifIndex: the interface a broadcast leaves through (0: as routed); sourceIp: the address
    // it is sent from (0: as the kernel picks).
    bool SendTo(uint32_t ip, uint16_t port, const void* data, std::size_t size, unsigned ifIndex = 0,
                uint32_t sourceIp = 0);

    struct Datagram {
        std::size_t size = 0;
        uint32_t fromIp = 0;
        uint16_t fromPort = 0;
        unsigned ifIndex = 0;    // with EnableDiscoveryOptions
    };
    enum class Result { Data, Timeout, Refused };
    // Waits up to `timeout` for one datagram. Refused: the peer's port is closed (an ICMP
    // error; for unconnected sockets `refusedIp` names the target).
    Result Receive(uint8_t* buffer, std::size_t capacity, std::chrono::microseconds timeout, Datagram& datagram,
                   uint32_t* refusedIp = nullptr);

private:
    int fd_ = -1;
    bool connected_ = false;
};

}  // namespace Korvantis::gige
