#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "korvantis/Config.h"
#include "korvgenapi/IPort.h"

namespace Korvantis::GenApi {

// A plain register space in memory: Size bytes starting at address Base, zero at first.
// An access outside it raises -1015 (invalid address). Not locked: the node map calls it
// under its own lock; other users must serialise their accesses themselves.
class KORVANTIS_API CMemoryPort : public IPort {
public:
    explicit CMemoryPort(std::size_t Size, int64_t Base = 0);

    EAccessMode GetAccessMode() const override { return RW; }
    void Read(void* pBuffer, int64_t Address, int64_t Length) override;
    void Write(const void* pBuffer, int64_t Address, int64_t Length) override;

    uint8_t* Data() noexcept { return m_Data.data(); }
    std::size_t Size() const noexcept { return m_Data.size(); }
    int64_t Base() const noexcept { return m_Base; }
    uint64_t NumReads() const noexcept { return m_Reads; }
    uint64_t NumWrites() const noexcept { return m_Writes; }

private:
    uint8_t* At(int64_t Address, int64_t Length);

    std::vector<uint8_t> m_Data;
    int64_t m_Base;
    uint64_t m_Reads = 0;
    uint64_t m_Writes = 0;
};

}  // namespace Korvantis::GenApi
