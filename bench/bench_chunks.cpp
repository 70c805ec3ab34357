// What reading an image's chunk data costs at retrieval. A GigE Vision camera's chunks (its
// own chunk IDs, big-endian tags) are attached to its node map and read through the standard
// chunk features (the a2A2600's XML: frame ID, time stamp, exposure, gain, image info, line
// status), then detached when the image goes back; beside the simulated cameras' own layout,
// parsed directly, and a copy of one 2448 x 2048 Mono8 frame (the least a frame costs).
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "CameraChunks.h"
#include "RatioReporter.h"
#include "korvantis/ChunkData.h"
#include "system/ChunkBinding.h"

namespace {

constexpr std::size_t kImageBytes = 64 * 48;

void DeviceLayout(benchmark::State& state) {
    gvsptest::ZeroPort port;
    auto map = gvsptest::LoadMap("Basler-a2A2600-20gmBAS.xml", port);
    Korvantis::detail::ChunkBinding binding(map.get());
    std::vector<uint8_t> payload(kImageBytes, 9);
    const std::vector<uint8_t> tail = gvsptest::CameraChunks{}.Tail(kImageBytes);
    payload.insert(payload.end(), tail.begin(), tail.end());
    Korvantis::detail::StreamBufferInfo info;
    info.buffer = payload.data();
    info.bufferSize = info.payloadSize = payload.size();
    info.imageDataSize = kImageBytes;
    info.hasChunkData = info.deviceChunkIDs = true;
    for (auto _ : state) {
        const Korvantis::ChunkData d = binding.Attach(&payload, info);
        benchmark::DoNotOptimize(d.GetFrameID() + d.GetWidth());
        binding.Release(&payload);
    }
}
BENCHMARK(DeviceLayout);

void SimulatedLayout(benchmark::State& state) {
    std::vector<uint8_t> payload(kImageBytes, 9);
    const auto tag = [&](uint32_t id, uint32_t length) {
        const uint32_t t[2] = {id, length};
        payload.insert(payload.end(), reinterpret_cast<const uint8_t*>(t), reinterpret_cast<const uint8_t*>(t) + 8);
    };
    tag(Korvantis::CHUNK_ID_IMAGE, kImageBytes);
    for (uint32_t id : {Korvantis::CHUNK_ID_FRAME_ID, Korvantis::CHUNK_ID_TIMESTAMP, Korvantis::CHUNK_ID_EXPOSURE_TIME,
                        Korvantis::CHUNK_ID_GAIN, Korvantis::CHUNK_ID_OFFSET_X, Korvantis::CHUNK_ID_OFFSET_Y,
                        Korvantis::CHUNK_ID_WIDTH, Korvantis::CHUNK_ID_HEIGHT, Korvantis::CHUNK_ID_PIXEL_FORMAT,
                        Korvantis::CHUNK_ID_LINE_STATUS_ALL}) {
        const int64_t v = 5;
        payload.insert(payload.end(), reinterpret_cast<const uint8_t*>(&v), reinterpret_cast<const uint8_t*>(&v) + 8);
        tag(id, 8);
    }
    for (auto _ : state) {
        const Korvantis::ChunkData d = Korvantis::ChunkData::Parse(payload.data(), payload.size());
        benchmark::DoNotOptimize(d.GetFrameID() + d.GetWidth());
    }
}
BENCHMARK(SimulatedLayout);

void MemcpyFrame(benchmark::State& state) {
    std::vector<uint8_t> from(2448 * 2048, 7), to(from.size());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size());
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(MemcpyFrame);

}  // namespace

int main(int argc, char** argv) {
    return RatioReporter::Main(argc, argv, {{"DeviceLayout", "SimulatedLayout"}, {"DeviceLayout", "MemcpyFrame"}});
}
