// libFuzzer target of the GVCP parsers: any datagram parses without reading outside it, and
// what a parse accepts lies inside the datagram.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "gige/GigeDeviceXml.h"
#include "gige/Gvcp.h"

using namespace Korvantis::gige;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    // A copy of exactly 'size' bytes, so that AddressSanitizer sees any read past it.
    const std::vector<uint8_t> bytes(data, data + size);
    const uint8_t* p = bytes.data();
    Ack ack;
    if (ParseAck(p, size, ack)) {
        if (ack.payload != p + kHeaderSize || ack.length > size - kHeaderSize || size > kMaxPacket) std::abort();
        // A text field comes out printable: its 32 bytes, each as itself or as \xNN.
        DiscoveryInfo info;
        if (ParseDiscoveryAck(ack.payload, ack.length, info)) {
            if (info.vendor.size() > 4 * 32) std::abort();
            for (char c : info.vendor + info.model + info.serial + info.userName + info.deviceVersion + info.vendorInfo)
                if (uint8_t(c) < 0x20 || c == 0x7F) std::abort();
        }
    }
    CommandView cmd;
    if (ParseCommand(p, size, cmd)) {
        if (cmd.length > size - kHeaderSize) std::abort();
        std::vector<EventItem> events;
        if (ParseEvents(cmd, events))
            for (const EventItem& e : events)
                if (e.data && (e.data < p || e.data + e.dataSize > p + size)) std::abort();
        uint64_t mac;
        uint32_t ip, mask, gateway;
        ParseForceIp(cmd.payload, cmd.length, mac, ip, mask, gateway);
    }
    try {  // the bootstrap's URL and a zipped XML file are device data as well
        ParseXmlUrl(std::string_view(reinterpret_cast<const char*>(p), size));
        UnpackXml("device.zip", std::string(bytes.begin(), bytes.end()));
    } catch (const std::exception&) {
    }
    return 0;
}
