// The GVCP codec, the device-XML helpers and the printing of device text on hand-made bytes.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>

#include "base/Printable.h"
#include "gige/GigeDeviceXml.h"
#include "gige/Gvcp.h"
#include "korvantis/Exception.h"

namespace gige_test {
namespace {

using namespace Korvantis;
using namespace Korvantis::gige;

std::vector<uint8_t> Bytes(std::initializer_list<int> b) { return {b.begin(), b.end()}; }

TEST(GvcpCodec, AcknowledgementsThatAreNotWellFormedAreRefused) {
    std::vector<uint8_t> oversized = MakeAck(0, READREG_ACK, 1);
    oversized.resize(kMaxPacket + 1);
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"short header", Bytes({0, 0, 0, 0x81, 0, 0, 0})},
        {"length beyond the datagram", Bytes({0, 0, 0, 0x81, 0, 8, 0, 1, 0, 0, 0, 0})},
        {"a command, not an answer", Bytes({0x42, 1, 0, 0x80, 0, 0, 0, 1})},
        {"oversized", oversized},
    };
    for (const auto& c : cases) {
        Ack a;
        EXPECT_FALSE(ParseAck(c.bytes.data(), c.bytes.size(), a)) << c.what;
    }
    const uint8_t value[4] = {0x12, 0x34, 0x56, 0x78};
    const auto good = MakeAck(0x8003, READREG_ACK, 0xBEEF, value, 4);
    Ack a;
    ASSERT_TRUE(ParseAck(good.data(), good.size(), a));
    EXPECT_EQ(a.status, 0x8003);
    EXPECT_EQ(a.command, READREG_ACK);
    EXPECT_EQ(a.ackId, 0xBEEF);
    ASSERT_EQ(a.length, 4u);
    EXPECT_EQ(LoadBe32(a.payload), 0x12345678u);
}

TEST(GvcpCodec, DiscoveryAcknowledgementRoundTripsAndKeepsTextsInTheirFields) {
    DiscoveryInfo in;
    in.versionMajor = 2;
    in.versionMinor = 1;
    in.mac = 0x0030531A2B3Cull;
    in.ip = 0xC0A80164;
    in.subnetMask = 0xFFFFFF00;
    in.gateway = 0xC0A80101;
    in.vendor = "Vendor";
    in.model = std::string(40, 'M');  // longer than its field
    in.serial = "SN\x01X";
    auto payload = DiscoveryAckPayload(in);
    ASSERT_EQ(payload.size(), kDiscoveryAckSize);
    DiscoveryInfo out;
    ASSERT_TRUE(ParseDiscoveryAck(payload.data(), payload.size(), out));
    EXPECT_EQ(out.mac, in.mac);
    EXPECT_EQ(out.ip, in.ip);
    EXPECT_EQ(out.subnetMask, in.subnetMask);
    EXPECT_EQ(out.gateway, in.gateway);
    EXPECT_EQ(out.vendor, "Vendor");
    EXPECT_EQ(out.model, std::string(31, 'M'));
    EXPECT_EQ(out.serial, "SN\\x01X");  // control characters do not reach the application
    EXPECT_FALSE(ParseDiscoveryAck(payload.data(), payload.size() - 1, out));
}

TEST(DeviceText, OnlyPrintableTextPassesTheRestIsEscaped) {
    const struct {
        std::string in, out;
    } cases[] = {
        {"Camera 42 (GigE)", "Camera 42 (GigE)"},
        {"a\nb\rc\td", "a\\x0Ab\\x0Dc\\x09d"},
        {"\x1b[2J", "\\x1B[2J"},
        {std::string("x\0y", 3), "x\\x00y"},
        {"\x7f", "\\x7F"},
        {"K\xc3\xa4mera \xe2\x82\xac", "K\xc3\xa4mera \xe2\x82\xac"},  // UTF-8: ä, €
        {"\xc2\x9b" "1m", "\\xC2\\x9B1m"},                                  // C1 control (CSI)
        {"\xe2\x80\xae" "txt", "\\xE2\\x80\\xAEtxt"},                       // right-to-left override
        {"\xe2\x80\xa8", "\\xE2\\x80\\xA8"},                                // line separator
        {"\xff\xfe", "\\xFF\\xFE"},                                         // not UTF-8
        {"\xc0\xaf", "\\xC0\\xAF"},                                         // overlong
        {"\xed\xa0\x80", "\\xED\\xA0\\x80"},                                // a surrogate
        {"\xe2\x82", "\\xE2\\x82"},                                         // cut short
        {"\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80"},                          // beyond the BMP
    };
    for (const auto& c : cases) EXPECT_EQ(PrintableText(c.in), c.out) << c.out;
}

TEST(GvcpCodec, EventsOfBothCommands) {
    Packet two(kFlagAckRequired, EVENT_CMD, 5);
    two.U16(0).U16(0x9001).U16(0).U16(3).U32(1).U32(2);
    two.U16(0).U16(0x9002).U16(0).U16(4).U32(0).U32(9);
    const auto& b = two.Finish();
    CommandView c;
    ASSERT_TRUE(ParseCommand(b.data(), b.size(), c));
    std::vector<EventItem> events;
    ASSERT_TRUE(ParseEvents(c, events));
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].eventId, 0x9001);
    EXPECT_EQ(events[0].timestamp, 0x100000002ull);
    EXPECT_EQ(events[1].blockId, 4);

    Packet data(kFlagAckRequired, EVENTDATA_CMD, 6);
    data.U16(0).U16(0x9003).U16(0).U16(0).U32(0).U32(0).U32(0xCAFEF00D);
    const auto& d = data.Finish();
    ASSERT_TRUE(ParseCommand(d.data(), d.size(), c));
    ASSERT_TRUE(ParseEvents(c, events));
    ASSERT_EQ(events.size(), 1u);
    ASSERT_EQ(events[0].dataSize, 4u);
    EXPECT_EQ(LoadBe32(events[0].data), 0xCAFEF00Du);

    Packet ragged(kFlagAckRequired, EVENT_CMD, 7);
    ragged.U32(0).U32(0).U32(0);  // not a whole event
    const auto& r = ragged.Finish();
    ASSERT_TRUE(ParseCommand(r.data(), r.size(), c));
    EXPECT_FALSE(ParseEvents(c, events));
}

TEST(GvcpCodec, StatusCodesMapToTheCoresErrors) {
    EXPECT_EQ(StatusError(STATUS_INVALID_ADDRESS), KORV_ERR_INVALID_ADDRESS);
    EXPECT_EQ(StatusError(STATUS_ACCESS_DENIED), KORV_ERR_ACCESS_DENIED);
    EXPECT_EQ(StatusError(STATUS_WRITE_PROTECT), KORV_ERR_ACCESS_DENIED);
    EXPECT_EQ(StatusError(STATUS_BUSY), KORV_ERR_BUSY);
    EXPECT_EQ(StatusError(0x8123), KORV_ERR_IO);
}

// The GVCP capability register numbers its bits from the most significant (bit 0) down; a
// device that reports concatenation, PACKETRESEND, events and actions sets the low bits.
TEST(GvcpCodec, CapabilityBitsFollowTheRegistersNumbering) {
    const struct {
        const char* name;
        unsigned bit;  // as the register's diagram numbers it
        uint32_t mask;
    } bits[] = {
        {"concatenation", 31, kCapConcatenation}, {"WRITEMEM", 30, kCapWriteMem},
        {"PACKETRESEND", 29, kCapPacketResend},   {"EVENT", 28, kCapEvent},
        {"EVENTDATA", 27, kCapEventData},         {"PENDING_ACK", 26, kCapPendingAck},
        {"ACTION", 25, kCapAction},               {"scheduled action", 14, kCapScheduledAction},
    };
    for (const auto& b : bits) EXPECT_EQ(b.mask, 1u << (31 - b.bit)) << b.name;
    // What a device with every command but scheduled actions reports.
    EXPECT_EQ(kCapConcatenation | kCapWriteMem | kCapPacketResend | kCapEvent | kCapEventData | kCapPendingAck | kCapAction,
              0x0000007Fu);
}

TEST(GvcpCodec, Addresses) {
    uint32_t ip = 0;
    EXPECT_TRUE(ParseIp("127.0.14.2", ip));
    EXPECT_EQ(ip, 0x7F000E02u);
    EXPECT_EQ(IpText(ip), "127.0.14.2");
    for (const char* bad : {"", "1.2.3", "1.2.3.4.5", "256.0.0.1", "1..2.3", "a.b.c.d", "1.2.3.4 "})
        EXPECT_FALSE(ParseIp(bad, ip)) << bad;
}

TEST(DeviceXml, Urls) {
    XmlLocation l = ParseXmlUrl("Local:arv-fake-camera.xml;10000;3e67");
    EXPECT_EQ(l.kind, XmlLocation::Local);
    EXPECT_EQ(l.name, "arv-fake-camera.xml");
    EXPECT_EQ(l.address, 0x10000u);
    EXPECT_EQ(l.length, 0x3e67u);
    l = ParseXmlUrl("local:cam.zip;0x8000;200?SchemaVersion=1.1.0");
    EXPECT_EQ(l.name, "cam.zip");
    EXPECT_EQ(l.address, 0x8000u);
    EXPECT_EQ(l.length, 0x200u);
    for (const char* blanks : {"Local: cam.zip; 8000; 200", "Local:cam.zip ;0x8000 ;\t200 ?SchemaVersion=1.0.0"}) {
        l = ParseXmlUrl(blanks);
        EXPECT_EQ(l.name, "cam.zip") << blanks;
        EXPECT_EQ(l.address, 0x8000u) << blanks;
        EXPECT_EQ(l.length, 0x200u) << blanks;
    }
    l = ParseXmlUrl("file:///opt/cam/cam.xml");
    EXPECT_EQ(l.kind, XmlLocation::File);
    EXPECT_EQ(l.name, "/opt/cam/cam.xml");
    EXPECT_EQ(ParseXmlUrl("http://host/cam.xml").kind, XmlLocation::Http);
    for (const char* bad : {"", "Local:cam.xml", "Local:cam.xml;zz;10", "Local:cam.xml;10;0", "ftp://x", "File:"})
        EXPECT_THROW(ParseXmlUrl(bad), Exception) << bad;
}

// A one-file zip archive (deflated) of text, built with zlib.
std::string Zip(const std::string& name, const std::string& text) {
    std::string packed(compressBound(uLong(text.size())) + 16, '\0');
    z_stream z{};
    deflateInit2(&z, 9, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    z.avail_in = uInt(text.size());
    z.next_out = reinterpret_cast<Bytef*>(packed.data());
    z.avail_out = uInt(packed.size());
    deflate(&z, Z_FINISH);
    packed.resize(z.total_out);
    deflateEnd(&z);
    const uint32_t crc = uint32_t(crc32(0, reinterpret_cast<const Bytef*>(text.data()), uInt(text.size())));
    auto le = [](std::string& s, uint32_t v, int n) {
        for (int i = 0; i < n; ++i) s.push_back(char(v >> (8 * i)));
    };
    std::string zip;
    le(zip, 0x04034b50, 4); le(zip, 20, 2); le(zip, 0, 2); le(zip, 8, 2); le(zip, 0, 4); le(zip, crc, 4);
    le(zip, uint32_t(packed.size()), 4); le(zip, uint32_t(text.size()), 4); le(zip, uint32_t(name.size()), 2); le(zip, 0, 2);
    zip += name + packed;
    const auto central = uint32_t(zip.size());
    le(zip, 0x02014b50, 4); le(zip, 20, 2); le(zip, 20, 2); le(zip, 0, 2); le(zip, 8, 2); le(zip, 0, 4); le(zip, crc, 4);
    le(zip, uint32_t(packed.size()), 4); le(zip, uint32_t(text.size()), 4); le(zip, uint32_t(name.size()), 2);
    le(zip, 0, 2); le(zip, 0, 2); le(zip, 0, 2); le(zip, 0, 2); le(zip, 0, 4); le(zip, 0, 4);
    zip += name;
    const auto centralSize = uint32_t(zip.size() - central);
    le(zip, 0x06054b50, 4); le(zip, 0, 2); le(zip, 0, 2); le(zip, 1, 2); le(zip, 1, 2);
    le(zip, centralSize, 4); le(zip, central, 4); le(zip, 0, 2);
    return zip;
}

TEST(DeviceXml, ZippedDocumentsUnpackAndDamagedOnesFail) {
    const std::string xml = "<RegisterDescription>" + std::string(5000, ' ') + "</RegisterDescription>";
    const std::string zip = Zip("cam.xml", xml);
    EXPECT_EQ(UnpackXml("cam.zip", zip), xml);
    EXPECT_EQ(UnpackXml("cam.xml", xml + std::string(7, '\0')), xml);  // padding of the register block

    std::string flipped = zip;
    flipped[40] = char(flipped[40] ^ 0x55);  // inside the deflated data
    std::string truncated = zip.substr(0, zip.size() / 2);
    for (const std::string* bad : {&flipped, &truncated})
        EXPECT_THROW(UnpackXml("cam.zip", *bad), Exception);
    // 30 bytes whose end of central directory points past them (once read out of bounds).
    std::string tiny(30, '\0');
    const uint8_t end[] = {0x50, 0x4b, 0x05, 0x06, 0, 0, 0, 0, 1, 0, 1, 0, 46, 0, 0, 0, 20, 0, 0, 0, 0, 0};
    std::memcpy(tiny.data() + 8, end, sizeof end);
    EXPECT_THROW(UnpackXml("cam.zip", tiny), Exception);
    try {
        UnpackXml("cam.zip", truncated);
    } catch (const Exception& e) {
        EXPECT_EQ(e.GetError(), KORV_ERR_IO);
    }
}

}  // namespace
}  // namespace gige_test
