#pragma once
// A GigE Vision device's stream channel 0, as the device's StartStream opens it:
//   - the packet size is the device's SCPS (what GevSCPSPacketSize in its node map set),
//     lowered to the host interface's MTU when larger; the packet delay (SCPD,
//     GevSCPD) is left as the node map set it;
//   - a receiver (GigeStreamReceiver) is bound on the host address that reaches the device,
//     and SCDA / SCP point the channel at it; it reads through a packet ring where the
//     process may, unless KORVANTIS_GEV_STREAM=socket asks for the socket;
//   - the reassembler works with the buffer count and size of the sink's pool and the resend
//     settings of the stream's node map (resend); resend requests go out as PACKETRESEND_CMD
//     from the stream socket to the device's control port (no acknowledgement is asked for),
//     and only to a device whose GVCP capability register says it serves them (deviceResends);
//   - the receiver publishes the stream's packet counters to counters;
//   - time stamps are converted to ns with the device's timestamp tick frequency.
// Stop ends the receiver and closes the channel (SCP = 0); a lost device is not written to.
//
// DiscoverGvspPacketSize finds the largest packet the path carries: the device fires test
// packets (SCPS with the fire-test and do-not-fragment bits) of sizes between 576 bytes and
// the interface MTU, and the largest that arrives wins. A device that sends no test packet
// at all keeps its current packet size, bounded by the MTU. Bounded whatever the device
// sends: each test packet is awaited 200 ms (among at most 64 other datagrams), at most 24
// are asked for, within 5 s; the largest size that arrived by then wins.
#include <cstdint>
#include <memory>

#include "gige/GigeStreamReceiver.h"
#include "gige/GvcpClient.h"

namespace Korvantis::gige {

// The resend settings of a stream's transport-layer node map (the time-out in ms).
struct ResendSettings {
    bool resend = true;
    unsigned maxResendRequests = 100;
    unsigned resendTimeoutMs = 100;
    unsigned maxResendBuffers = 25;
};

class GigeStreamChannel {
public:
    GigeStreamChannel(GvcpClient& client, std::shared_ptr<detail::IFrameSink> sink, const ResendSettings& resend,
                      bool deviceResends, std::shared_ptr<PacketCounters> counters);
    ~GigeStreamChannel();
    GigeStreamChannel(const GigeStreamChannel&) = delete;
    GigeStreamChannel& operator=(const GigeStreamChannel&) = delete;

    // deviceReachable false: the device is gone, the channel is left as it is.
    void Stop(bool deviceReachable = true);
    const GigeStreamReceiver& Receiver() const { return *receiver_; }

private:
    GvcpClient& client_;
    std::shared_ptr<detail::IFrameSink> sink_;
    std::unique_ptr<GigeStreamReceiver> receiver_;
    bool stopped_ = false;
};

// The MTU of the host interface with that address (host byte order); 1500 when unknown.
uint32_t InterfaceMtu(uint32_t ip);
uint32_t DiscoverGvspPacketSize(GvcpClient& client);

}  // namespace Korvantis::gige
