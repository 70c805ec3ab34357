/*
 * Every load copies the raw bytes into a host integer and then puts them in the wanted order;
 * every store orders the value first and copies it out second. Both directions share the same
 * conversion helpers, because swapping bytes twice gives back the original value. Nothing here
 * checks the pointer: the caller must supply as many readable or writable bytes as the integer is
 * wide.
 */
#pragma once
// Loads and stores of fixed-size integers in big-endian (network) or little-endian byte
// order at any address: the fields of packets, files and registers.
#include <cstdint>
#include <cstring>

namespace Korvantis {

namespace byteorder_detail {

template <class T>
T Load(const void* p) noexcept {
    // Copying with memcpy rather than dereferencing a cast pointer keeps unaligned addresses legal
    // and respects the aliasing rules.
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
template <class T>
void Store(void* p, T v) noexcept {
    std::memcpy(p, &v, sizeof v);
}
constexpr bool kLittleHost = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__;
// The argument's type picks the overload, so the templates below swap exactly the width they were
// given.
inline uint16_t Swap(uint16_t v) noexcept { return __builtin_bswap16(v); }
inline uint32_t Swap(uint32_t v) noexcept { return __builtin_bswap32(v); }
inline uint64_t Swap(uint64_t v) noexcept { return __builtin_bswap64(v); }
// On a little-endian host the bytes 12 34 load as 0x3412, and the swap makes that 0x1234; on a
// big-endian host they already load as 0x1234.
template <class T>
T Big(T v) noexcept {
    return kLittleHost ? Swap(v) : v;
}
template <class T>
T Little(T v) noexcept {
    return kLittleHost ? v : Swap(v);
}

}  // namespace byteorder_detail

inline uint16_t LoadBe16(const void* p) noexcept { return byteorder_detail::Big(byteorder_detail::Load<uint16_t>(p)); }
inline uint32_t LoadBe32(const void* p) noexcept { return byteorder_detail::Big(byteorder_detail::Load<uint32_t>(p)); }
inline uint64_t LoadBe64(const void* p) noexcept { return byteorder_detail::Big(byteorder_detail::Load<uint64_t>(p)); }
inline uint16_t LoadLe16(const void* p) noexcept { return byteorder_detail::Little(byteorder_detail::Load<uint16_t>(p)); }
inline uint32_t LoadLe32(const void* p) noexcept { return byteorder_detail::Little(byteorder_detail::Load<uint32_t>(p)); }
inline uint64_t LoadLe64(const void* p) noexcept { return byteorder_detail::Little(byteorder_detail::Load<uint64_t>(p)); }

inline void StoreBe16(void* p, uint16_t v) noexcept { byteorder_detail::Store(p, byteorder_detail::Big(v)); }
inline void StoreBe32(void* p, uint32_t v) noexcept { byteorder_detail::Store(p, byteorder_detail::Big(v)); }
inline void StoreBe64(void* p, uint64_t v) noexcept { byteorder_detail::Store(p, byteorder_detail::Big(v)); }
inline void StoreLe16(void* p, uint16_t v) noexcept { byteorder_detail::Store(p, byteorder_detail::Little(v)); }
inline void StoreLe32(void* p, uint32_t v) noexcept { byteorder_detail::Store(p, byteorder_detail::Little(v)); }
inline void StoreLe64(void* p, uint64_t v) noexcept { byteorder_detail::Store(p, byteorder_detail::Little(v)); }

}  // namespace Korvantis
