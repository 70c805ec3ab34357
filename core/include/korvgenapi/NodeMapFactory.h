#pragma once
// Building node maps from GenICam RegisterDescription XML (schema 1.0 and 1.1).
//
//   auto map = CNodeMapFactory::FromXml(xmlText);   // or FromFile(path), FromZip(data, size)
//   map->Connect(&port, "Device");                   // bind the Port node "Device" to an IPort
//   CIntegerPtr width = map->GetNode("Width");       // Korvantis/GenApi Pointer.h
//   width->SetValue(640);                            // reaches port.Write(&bytes, address, length)
//   int64_t address = CRegisterPtr(map->GetNode("WidthReg"))->GetAddress();
//
// A device model (e.g. a simulated camera) implements IPort over its register space, loads
// its XML here, connects the port, and finds its registers' addresses and lengths through
// IRegister, which every register-backed node offers (IntReg, MaskedIntReg, FloatReg,
// StringReg, StructEntry, Register). CMemoryPort (MemoryPort.h) is a ready register space.
//
// The port must outlive the node map (or be disconnected by connecting another). The map
// calls its port with the map's lock held (one lock per map, recursive): a port may use the
// map from within Read/Write on the same thread, but must not wait for another thread that
// is waiting for the map. Callbacks still registered when the map is destroyed get
// CNodeCallback::Destroy().
//
// Defaults where the description is silent: registers are RO and WriteThrough-cached,
// little-endian and unsigned; nodes are Beginner, Custom, not polled (PollingTime -1);
// DisplayPrecision 6; an Integer's increment is 1; a Boolean's OnValue 1 and OffValue 0;
// a Command's CommandValue 1.
//
// Names: the node of an <EnumEntry Name="Off"> of the enumeration TriggerMode is
// "EnumEntry_TriggerMode_Off" and its symbolic value "Off"; a document that writes the whole
// name ("EnumEntry_TriggerMode_Off") gets the same node. An IntSwissKnife with a Name inside
// a register (part of its address) is a node of the map like any other.
//
// Formulas: integer formulas (IntSwissKnife, IntConverter) compute in 64-bit two's-complement
// integers: + - * ** and << wrap, / and % truncate toward zero, >> is arithmetic,
// comparisons and logical operators give 0 or 1, ABS, SGN, NEG, TRUNC, FLOOR, CEIL and
// ROUND keep an integer. A formula (or one of its expressions) that writes a number that is
// no integer ("0.1 * TO"), PI or E, or a function whose value need not be an integer (ATAN,
// COS, SIN, TAN, EXP, LN, LG, SQRT, ASIN, ACOS) computes in double instead, the result
// rounded to the nearest integer: LN(E) is 1, COS(PI) is -1. An IntConverter's Min and Max
// are FormulaFrom at its pValue's Min and Max, in order, saturated at the ends of int64
// where the integer arithmetic would wrap. A formula may nest brackets, ternaries, unary
// operators and function calls 256 deep.
//
// Representation and Unit: the node's own, else those of the node its pValue names.
//
// Tolerated, with a warning logged: AccessMode "R" or "W" (read as RO, WO); a pIsLocked
// pointing at a Float (non-zero locks); a register without pPort (it uses the Port node
// "Device", or the document's only Port); an empty or unknown value of an optional property
// of a few named values (Visibility, Streamable, Representation, Cachable, Sign, ...), which
// keeps its default. Elements the engine does not know are skipped.
//
// Load failures raise a Korvantis::Exception with KORV_ERR_GENICAM_PROPERTY (-2009) whose
// message names the node and the XML line: malformed XML, a root other than
// RegisterDescription or of another schema major version, two nodes of one name, a
// reference to a node that does not exist or of a type that cannot serve it, a cycle among
// the references a read of a value follows (pValue, pVariable, pAddress, pLength, pIndex,
// pPort, ...; cycles through pMin, pMax, pInc, pIsImplemented, pIsAvailable, pIsLocked,
// pSelected, pValueCopy, pInvalidator load), a formula that does not parse or names an
// unknown variable, lengths outside 1..8 bytes for integer registers (4 or 8 for float
// registers, 0..64 MiB for string and plain registers), bit ranges outside the register,
// value reference chains deeper than 256 nodes. An unreadable file or a broken archive
// raises KORV_ERR_GENICAM_RUNTIME (-2010).
//
// At run time a read or write that reaches a node again through a limit, predicate or
// copy while that node is being evaluated fails with KORV_ERR_GENICAM_RUNTIME (-2010,
// "reference cycle"); an access-mode predicate caught in such a cycle counts as false.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "korvantis/Config.h"
#include "korvantis/GCString.h"
#include "korvgenapi/INodeMap.h"

namespace Korvantis::GenApi {

class KORVANTIS_API CNodeMapFactory {
public:
    // From XML text; zipped XML (a ZIP archive holding one .xml file) is recognised by its
    // signature and inflated first. The device name is what GetDeviceName answers.
    static std::unique_ptr<INodeMap> FromXml(std::string_view Xml, const GenICam::gcstring& DeviceName = "Device");
    // From a file of XML or zipped XML.
    static std::unique_ptr<INodeMap> FromFile(const std::string& Path,
                                              const GenICam::gcstring& DeviceName = "Device");
    // From a ZIP archive in memory holding the XML file: its one .xml entry (or its only
    // entry), unpacked again while that is an archive itself. Archives of more than 64
    // entries, or whose entry unpacks to more than 64 MiB or (past 1 MiB) to more than 1000
    // times its packed size, are refused as broken.
    static std::unique_ptr<INodeMap> FromZip(const void* pData, std::size_t Size,
                                             const GenICam::gcstring& DeviceName = "Device");
};

}  // namespace Korvantis::GenApi
