#pragma once
// Names of device events as a node map knows them.
#include <cstdint>
#include <string>

#include "korvgenapi/INodeMap.h"

namespace Korvantis::GenApi::detail {

// The name of the event that the map's event port of this EventID carries: the port's name
// without "EventPort", "Port" or "Data" at its end and with "Event" in front
// ("ExposureEndEventPort" -> "EventExposureEnd", "EventTestPort" -> "EventTest"). Empty when
// the map has no such port or is not one of the engine's.
std::string EventNameOf(const INodeMap& map, uint64_t eventId);

}  // namespace Korvantis::GenApi::detail
