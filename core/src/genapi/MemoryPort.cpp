/*
 * Serves register reads and writes from a zero-filled byte buffer that begins at a base address,
 * with one bounds check shared by both directions.
 */
#include "korvgenapi/MemoryPort.h"

#include <cstring>
#include <string>

#include "korvantis/Exception.h"

namespace Korvantis::GenApi {

CMemoryPort::CMemoryPort(std::size_t Size, int64_t Base) : m_Data(Size, 0), m_Base(Base) {}

uint8_t* CMemoryPort::At(int64_t Address, int64_t Length) {
    const auto size = static_cast<int64_t>(m_Data.size());
    // Length is compared with the bytes left, so address and length are never added and cannot
    // overflow. With 16 bytes at base 0x100, address 0x10C allows up to 4.
    if (Length < 0 || Address < m_Base || Address - m_Base > size || Length > size - (Address - m_Base))
        KORV_THROW(KORV_ERR_INVALID_ADDRESS, "Memory port: access of " + std::to_string(Length) +
                                                 " bytes at address " + std::to_string(Address) +
                                                 " lies outside the register space");
    return m_Data.data() + (Address - m_Base);
}

void CMemoryPort::Read(void* pBuffer, int64_t Address, int64_t Length) {
    uint8_t* p = At(Address, Length);
    // A zero length copies nothing, yet is bounds-checked and counted.
    if (Length > 0) std::memcpy(pBuffer, p, static_cast<std::size_t>(Length));
    ++m_Reads;
}

void CMemoryPort::Write(const void* pBuffer, int64_t Address, int64_t Length) {
    uint8_t* p = At(Address, Length);
    if (Length > 0) std::memcpy(p, pBuffer, static_cast<std::size_t>(Length));
    ++m_Writes;
}

}  // namespace Korvantis::GenApi
