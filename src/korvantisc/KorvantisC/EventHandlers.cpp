#include "KorvantisC/EventHandlers.h"

#include "KorvantisUtilsC.h"

namespace korvc {

// The overrides take no lock, leave the last-error record alone and let the core's
// exceptions travel back to the core that called them.

void ArrivalEventHandler::HandleArrival(uint64_t serialNumber) {
    if (function_) function_(serialNumber, userData_);
}

void RemovalEventHandler::HandleRemoval(uint64_t serialNumber) {
    if (function_) function_(serialNumber, userData_);
}

void InterfaceEventHandler::HandleArrival(uint64_t serialNumber) {
    if (arrival_) arrival_(serialNumber, userData_);
}

void InterfaceEventHandler::HandleRemoval(uint64_t serialNumber) {
    if (removal_) removal_(serialNumber, userData_);
}

void DeviceEventHandler::HandleDeviceEvent(Korvantis::GenICam::gcstring eventName) {
    HandleRecord record;
    KorvDeviceEventData data;
    record.kind = KIND_DEVICE_EVENT_DATA;
    record.object = &data;
    data.eventId = GetDeviceEventId();
    data.payload = GetEventPayloadData();
    data.payloadSize = GetEventPayloadDataSize();
    data.eventName = eventName;
    if (function_) function_(&record, eventName.c_str(), userData_);
}

void ImageEventHandler::HandleImageEvent(Korvantis::ImagePtr image) {
    // The record's object is the core's own smart pointer, as in every image record.
    HandleRecord record;
    record.kind = KIND_IMAGE;
    record.object = &image;
    if (function_) function_(&record, userData_);
}

void LogEventHandler::HandleLogEvent(Korvantis::LoggingEventDataPtr data) {
    HandleRecord record;
    KorvLogEventData line;
    record.kind = KIND_LOG_EVENT_DATA;
    line.categoryName = data->GetCategoryName();
    line.priority = static_cast<int64_t>(data->GetPriority());
    line.priorityName = data->GetPriorityName();
    line.timestamp = data->GetTimestamp();
    line.ndc = data->GetNDC();
    line.threadName = data->GetThreadName();
    line.logMessage = data->GetLogMessage();
    record.object = &line;
    if (function_) function_(&record, userData_);
}

}  // namespace korvc
