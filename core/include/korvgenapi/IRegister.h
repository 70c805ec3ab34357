#pragma once
#include <cstdint>

#include "korvgenapi/IValue.h"

namespace Korvantis::GenApi {

struct INode;

// A block of bytes at an address of a port. Every register-backed node (Register, IntReg,
// MaskedIntReg, FloatReg, StringReg, StructEntry) offers it.
struct KORVANTIS_API IRegister : virtual IValue {
    // Writes Length bytes (0 < Length <= GetLength()) at the register's address.
    virtual void Set(const uint8_t* pBuffer, int64_t Length, bool Verify = true) = 0;
    // Reads the first Length bytes (0 < Length <= GetLength()) of the register.
    virtual void Get(uint8_t* pBuffer, int64_t Length, bool Verify = false, bool IgnoreCache = false) = 0;
    virtual int64_t GetLength() = 0;
    virtual int64_t GetAddress() = 0;
    // Re-points the register at another port: pReference is a register node (of this or
    // another node map; the port it reads and writes through at this moment) or a node
    // offering IPort (a Port node). From then on the register reads and writes through that
    // port at its own address. Raises -2003 for a null node or any other node.
    virtual void SetReference(INode* pReference) = 0;
};

}  // namespace Korvantis::GenApi
