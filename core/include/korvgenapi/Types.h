#pragma once
// Enumerations of the node-map interface, numbered as in the GenICam GenApi standard.
#include <cstdint>

namespace Korvantis::GenApi {

// The principal interface a node offers.
enum EInterfaceType : int32_t {
    intfIValue = 0,
    intfIBase = 1,
    intfIInteger = 2,
    intfIBoolean = 3,
    intfICommand = 4,
    intfIFloat = 5,
    intfIString = 6,
    intfIRegister = 7,
    intfICategory = 8,
    intfIEnumeration = 9,
    intfIEnumEntry = 10,
    intfIPort = 11,
};

enum EAccessMode : int32_t {
    NI = 0,  // not implemented
    NA = 1,  // not available
    WO = 2,  // write-only
    RO = 3,  // read-only
    RW = 4,  // read-write
    _UndefinedAccesMode = 5,
};

enum EVisibility : int32_t {
    Beginner = 0,
    Expert = 1,
    Guru = 2,
    Invisible = 3,
    _UndefinedVisibility = 99,
};

enum ECachingMode : int32_t {
    NoCache = 0,       // every read goes to the port
    WriteThrough = 1,  // a write stores the written value in the cache
    WriteAround = 2,   // a write drops the cache; the next read goes to the port
    _UndefinedCachingMode = 3,
};

enum ENameSpace : int32_t {
    Custom = 0,
    Standard = 1,
    _UndefinedNameSpace = 2,
};

enum ERepresentation : int32_t {
    Linear = 0,
    Logarithmic = 1,
    Boolean = 2,
    PureNumber = 3,
    HexNumber = 4,
    IPV4Address = 5,
    MACAddress = 6,
    _UndefinedRepresentation = 7,
};

enum EDisplayNotation : int32_t {
    fnAutomatic = 0,
    fnFixed = 1,
    fnScientific = 2,
    _UndefinedEDisplayNotation = 3,
};

enum EIncMode : int32_t {
    noIncrement = 0,
    fixedIncrement = 1,
    listIncrement = 2,
};

enum EEndianess : int32_t {
    BigEndian = 0,
    LittleEndian = 1,
};

enum ESign : int32_t {
    Signed = 0,
    Unsigned = 1,
};

// When a node callback runs: while the node map's lock is still held, or after it is
// released (on the thread that made the change).
enum ECallbackType : int32_t {
    cbPostInsideLock = 1,
    cbPostOutsideLock = 2,
};

// Registration of a node callback; never 0 for a valid registration.
using CallbackHandleType = uint64_t;

}  // namespace Korvantis::GenApi
