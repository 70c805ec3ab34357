#pragma once
// The node-map interface of the camera core.
//
// Failure codes (Korvantis::Exception, korvantis/Error.h) of node operations:
//   -2006 KORV_ERR_GENICAM_ACCESS            read of a node that is not readable, write of one
//                                            that is not writable (not implemented, not
//                                            available, locked, read-only, write-only), a
//                                            register whose port is not connected, an
//                                            enumeration entry that is not available (verify)
//   -2004 KORV_ERR_GENICAM_OUT_OF_RANGE      a value outside Min..Max or off the increment
//                                            (verify); a value the register cannot hold; a
//                                            text longer than a string register; a register
//                                            buffer length outside 1..GetLength(); a value
//                                            read that matches no enumeration entry and no
//                                            boolean on/off value
//   -2003 KORV_ERR_GENICAM_INVALID_ARGUMENT  a text FromString cannot parse; an enumeration
//                                            value or symbolic name that has no entry; a null
//                                            buffer; SetReference with a node that is no port
//   -2010 KORV_ERR_GENICAM_RUNTIME           a formula that divides by zero or computes an
//                                            address or length outside its bounds
//   -2005 KORV_ERR_GENICAM_LOGICAL           CPointer dereferenced while null
//   -2009 KORV_ERR_GENICAM_PROPERTY          a description that cannot be loaded
//                                            (NodeMapFactory.h)
//   -2010 KORV_ERR_GENICAM_RUNTIME           also: a read that reaches a node again through
//                                            limits or predicates ("reference cycle")
// Port failures pass through with the port's own code. Messages name the node; the
// exception's function is the public operation called ("IInteger::SetValue",
// "CNodeMapFactory::FromXml"), its file and line those of that operation's code.
//
// Verify: access modes are enforced on every read and write; Verify adds the range and
// increment checks of writes (and of the value read, on reads), and the availability of
// the entry on enumeration writes.
#include "korvgenapi/Adapters.h"
#include "korvgenapi/Containers.h"
#include "korvgenapi/IBase.h"
#include "korvgenapi/IBoolean.h"
#include "korvgenapi/ICategory.h"
#include "korvgenapi/ICommand.h"
#include "korvgenapi/IEnumEntry.h"
#include "korvgenapi/IEnumeration.h"
#include "korvgenapi/IFloat.h"
#include "korvgenapi/IInteger.h"
#include "korvgenapi/INode.h"
#include "korvgenapi/INodeMap.h"
#include "korvgenapi/IPort.h"
#include "korvgenapi/IRegister.h"
#include "korvgenapi/IString.h"
#include "korvgenapi/IValue.h"
#include "korvgenapi/MemoryPort.h"
#include "korvgenapi/NodeCallback.h"
#include "korvgenapi/NodeMapFactory.h"
#include "korvgenapi/Pointer.h"
#include "korvgenapi/Types.h"
