#include "korvgenapi/NodeMapFactory.h"

#include "korvantis/Exception.h"

namespace Korvantis::GenApi {

std::unique_ptr<INodeMap> CNodeMapFactory::FromXml(std::string_view, const GenICam::gcstring&) {
    KORV_THROW(KORV_ERR_NOT_IMPLEMENTED, "Node-map loading is not available yet");
}
std::unique_ptr<INodeMap> CNodeMapFactory::FromFile(const std::string&, const GenICam::gcstring&) {
    KORV_THROW(KORV_ERR_NOT_IMPLEMENTED, "Node-map loading is not available yet");
}
std::unique_ptr<INodeMap> CNodeMapFactory::FromZip(const void*, std::size_t, const GenICam::gcstring&) {
    KORV_THROW(KORV_ERR_NOT_IMPLEMENTED, "Node-map loading is not available yet");
}

}  // namespace Korvantis::GenApi
