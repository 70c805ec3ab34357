#include <cstdlib>
#include <sstream>

#include "gige/GigeTransport.h"
#include "korvantis/Logging.h"
#include "sim/SimWorld.h"
#include "system/Transport.h"

namespace Korvantis::detail {

// KORVANTIS_TRANSPORTS chooses the transports: "simulation", "gige" or both (the default).
std::vector<std::shared_ptr<ITransport>> BuiltInTransports() {
    bool simulation = true, gige = true;
    if (const char* env = std::getenv("KORVANTIS_TRANSPORTS")) {
        simulation = gige = false;
        std::stringstream list(env);
        std::string item;
        while (std::getline(list, item, ',')) {
            if (item == "simulation")
                simulation = true;
            else if (item == "gige")
                gige = true;
            else if (!item.empty())
                Log::Write(LOG_LEVEL_WARN, "KORVANTIS_TRANSPORTS: unknown transport " + item);
        }
    }
    std::vector<std::shared_ptr<ITransport>> transports;
    // The simulated world lives for the whole process; the system holds it without owning it.
    if (simulation) transports.emplace_back(&sim::SimWorld::Instance(), [](ITransport*) {});
    if (gige) transports.push_back(gige::GigeTransport::Instance());
    return transports;
}

}  // namespace Korvantis::detail
