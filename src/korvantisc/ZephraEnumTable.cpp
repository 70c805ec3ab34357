// The enumeration table: the entries of 180 enumeration features, each numbered by its position
// within its feature. Both lookups use hash indexes filled when the library is compiled, so no
// lookup allocates or builds anything at run time.
#include "ZephraEnumTable.h"

#include <array>
#include <iterator>

namespace korvc::zephra {

namespace {

constexpr std::string_view kLUTSelector[] = {"LUT1"};
constexpr std::string_view kExposureMode[] = {"Timed", "TriggerWidth"};
constexpr std::string_view kAcquisitionMode[] = {"Continuous", "SingleFrame", "MultiFrame"};
constexpr std::string_view kTriggerSource[] = {
    "Software", "Line0", "Line1", "Line2", "Line3", "UserOutput0", "UserOutput1", "UserOutput2",
    "UserOutput3", "Counter0Start", "Counter1Start", "Counter0End", "Counter1End", "LogicBlock0",
    "LogicBlock1", "Action0"
};
constexpr std::string_view kTriggerActivation[] = {"LevelLow", "LevelHigh", "FallingEdge", "RisingEdge", "AnyEdge"};
constexpr std::string_view kSensorShutterMode[] = {"Global", "Rolling", "GlobalReset"};
constexpr std::string_view kTriggerMode[] = {"Off", "On"};
constexpr std::string_view kTriggerOverlap[] = {"Off", "ReadOut", "PreviousFrame"};
constexpr std::string_view kTriggerSelector[] = {"AcquisitionStart", "FrameStart", "FrameBurstStart"};
constexpr std::string_view kExposureAuto[] = {"Off", "Once", "Continuous"};
constexpr std::string_view kEventSelector[] = {"Error", "ExposureEnd", "SerialPortReceive"};
constexpr std::string_view kEventNotification[] = {"On", "Off"};
constexpr std::string_view kLogicBlockSelector[] = {"LogicBlock0", "LogicBlock1"};
constexpr std::string_view kLogicBlockLUTInputActivation[] = {
    "LevelLow", "LevelHigh", "FallingEdge", "RisingEdge", "AnyEdge"
};
constexpr std::string_view kLogicBlockLUTInputSelector[] = {"Input0", "Input1", "Input2", "Input3"};
constexpr std::string_view kLogicBlockLUTInputSource[] = {
    "Zero", "Line0", "Line1", "Line2", "Line3", "UserOutput0", "UserOutput1", "UserOutput2", "UserOutput3",
    "Counter0Start", "Counter1Start", "Counter0End", "Counter1End", "LogicBlock0", "LogicBlock1",
    "ExposureStart", "ExposureEnd", "FrameTriggerWait", "AcquisitionActive"
};
constexpr std::string_view kLogicBlockLUTSelector[] = {"Value", "Enable"};
constexpr std::string_view kColorTransformationSelector[] = {"RGBtoRGB", "RGBtoYUV"};
constexpr std::string_view kRgbTransformLightSource[] = {
    "General", "Tungsten2800K", "WarmFluorescent3000K", "CoolFluorescent4000K", "Daylight5000K",
    "Cloudy6500K", "Shade8000K", "Custom"
};
constexpr std::string_view kColorTransformationValueSelector[] = {
    "Gain00", "Gain01", "Gain02", "Gain10", "Gain11", "Gain12", "Gain20", "Gain21", "Gain22", "Offset0",
    "Offset1", "Offset2"
};
constexpr std::string_view kDeviceRegistersEndianness[] = {"Little", "Big"};
constexpr std::string_view kDeviceScanType[] = {"Areascan"};
constexpr std::string_view kDeviceCharacterSet[] = {"UTF8", "ASCII"};
constexpr std::string_view kDeviceTLType[] = {
    "GigEVision", "CameraLink", "CameraLinkHS", "CoaXPress", "USB3Vision", "Custom"
};
constexpr std::string_view kDevicePowerSupplySelector[] = {"External"};
constexpr std::string_view kDeviceTemperatureSelector[] = {"Sensor"};
constexpr std::string_view kDeviceIndicatorMode[] = {"Inactive", "Active", "ErrorStatus"};
constexpr std::string_view kAutoExposureControlPriority[] = {"Gain", "ExposureTime"};
constexpr std::string_view kAutoExposureMeteringMode[] = {
    "Average", "Spot", "Partial", "CenterWeighted", "HistgramPeak"
};
constexpr std::string_view kBalanceWhiteAutoProfile[] = {"Indoor", "Outdoor"};
constexpr std::string_view kAutoAlgorithmSelector[] = {"Awb", "Ae"};
constexpr std::string_view kAutoExposureTargetGreyValueAuto[] = {"Off", "Continuous"};
constexpr std::string_view kAutoExposureLightingMode[] = {"AutoDetect", "Backlight", "Frontlight", "Normal"};
constexpr std::string_view kGevIEEE1588Status[] = {
    "Initializing", "Faulty", "Disabled", "Listening", "PreMaster", "Master", "Passive", "Uncalibrated",
    "Slave"
};
constexpr std::string_view kGevIEEE1588Mode[] = {"Auto", "SlaveOnly"};
constexpr std::string_view kGevIEEE1588ClockAccuracy[] = {"Unknown"};
constexpr std::string_view kGevCCP[] = {"OpenAccess", "ExclusiveAccess", "ControlAccess"};
constexpr std::string_view kGevSupportedOptionSelector[] = {
    "UserDefinedName", "SerialNumber", "HeartbeatDisable", "LinkSpeed", "CCPApplicationSocket",
    "ManifestTable", "TestData", "DiscoveryAckDelay", "DiscoveryAckDelayWritable", "ExtendedStatusCodes",
    "Action", "PendingAck", "EventData", "Event", "PacketResend", "WriteMem", "CommandsConcatenation",
    "IPConfigurationLLA", "IPConfigurationDHCP", "IPConfigurationPersistentIP", "StreamChannelSourceSocket",
    "MessageChannelSourceSocket"
};
constexpr std::string_view kBlackLevelSelector[] = {"All", "Analog", "Digital"};
constexpr std::string_view kBalanceWhiteAuto[] = {"Off", "Once", "Continuous"};
constexpr std::string_view kGainAuto[] = {"Off", "Once", "Continuous"};
constexpr std::string_view kBalanceRatioSelector[] = {"Red", "Blue"};
constexpr std::string_view kGainSelector[] = {"All"};
constexpr std::string_view kDefectCorrectionMode[] = {"Average", "Highlight", "Zero"};
constexpr std::string_view kUserSetSelector[] = {"Default", "UserSet0", "UserSet1"};
constexpr std::string_view kUserSetDefault[] = {"Default", "UserSet0", "UserSet1"};
constexpr std::string_view kSerialPortBaudRate[] = {
    "Baud300", "Baud600", "Baud1200", "Baud2400", "Baud4800", "Baud9600", "Baud14400", "Baud19200",
    "Baud38400", "Baud57600", "Baud115200", "Baud230400", "Baud460800", "Baud921600"
};
constexpr std::string_view kSerialPortParity[] = {"None", "Odd", "Even", "Mark", "Space"};
constexpr std::string_view kSerialPortSelector[] = {"SerialPort0"};
constexpr std::string_view kSerialPortStopBits[] = {"Bits1", "Bits1AndAHalf", "Bits2"};
constexpr std::string_view kSerialPortSource[] = {"Line0", "Line1", "Line2", "Line3", "Off"};
constexpr std::string_view kSequencerMode[] = {"Off", "On"};
constexpr std::string_view kSequencerConfigurationValid[] = {"No", "Yes"};
constexpr std::string_view kSequencerSetValid[] = {"No", "Yes"};
constexpr std::string_view kSequencerTriggerActivation[] = {
    "RisingEdge", "FallingEdge", "AnyEdge", "LevelHigh", "LevelLow"
};
constexpr std::string_view kSequencerConfigurationMode[] = {"Off", "On"};
constexpr std::string_view kSequencerTriggerSource[] = {"Off", "FrameStart"};
constexpr std::string_view kTransferQueueMode[] = {"FirstInFirstOut"};
constexpr std::string_view kTransferOperationMode[] = {"Continuous", "MultiBlock"};
constexpr std::string_view kTransferControlMode[] = {"Basic", "Automatic", "UserControlled"};
constexpr std::string_view kChunkGainSelector[] = {"All", "Red", "Green", "Blue"};
constexpr std::string_view kChunkSelector[] = {
    "Image", "CRC", "FrameID", "OffsetX", "OffsetY", "Width", "Height", "ExposureTime", "Gain",
    "BlackLevel", "PixelFormat", "Timestamp", "SequencerSetActive", "SerialData", "ExposureEndLineStatusAll"
};
constexpr std::string_view kChunkBlackLevelSelector[] = {"All"};
constexpr std::string_view kChunkPixelFormat[] = {
    "Mono8", "Mono12Packed", "Mono16", "RGB8Packed", "YUV422Packed", "BayerGR8", "BayerRG8", "BayerGB8",
    "BayerBG8", "YCbCr601_422_8_CbYCrY"
};
constexpr std::string_view kFileOperationStatus[] = {"Success", "Failure", "Overflow"};
constexpr std::string_view kFileOpenMode[] = {"Read", "Write", "ReadWrite"};
constexpr std::string_view kFileOperationSelector[] = {"Open", "Close", "Read", "Write", "Delete"};
constexpr std::string_view kFileSelector[] = {"UserSetDefault", "UserSet0", "UserSet1", "UserFile1", "SerialPort0"};
constexpr std::string_view kBinningSelector[] = {"All", "Sensor", "ISP"};
constexpr std::string_view kTestPatternGeneratorSelector[] = {"Sensor", "PipelineStart"};
constexpr std::string_view kTestPattern[] = {"Off", "Increment", "SensorTestPattern"};
constexpr std::string_view kPixelColorFilter[] = {"None", "BayerRG", "BayerGB", "BayerGR", "BayerBG"};
constexpr std::string_view kAdcBitDepth[] = {"Bit8", "Bit10", "Bit12", "Bit14"};
constexpr std::string_view kDecimationHorizontalMode[] = {"Discard"};
constexpr std::string_view kBinningVerticalMode[] = {"Sum", "Average"};
constexpr std::string_view kPixelSize[] = {
    "Bpp1", "Bpp2", "Bpp4", "Bpp8", "Bpp10", "Bpp12", "Bpp14", "Bpp16", "Bpp20", "Bpp24", "Bpp30", "Bpp32",
    "Bpp36", "Bpp48", "Bpp64", "Bpp96"
};
constexpr std::string_view kDecimationSelector[] = {"All", "Sensor"};
constexpr std::string_view kImageCompressionMode[] = {"Off", "Lossless"};
constexpr std::string_view kBinningHorizontalMode[] = {"Sum", "Average"};
constexpr std::string_view kPixelFormat[] = {
    "Mono8", "Mono16", "RGB8Packed", "BayerGR8", "BayerRG8", "BayerGB8", "BayerBG8", "BayerGR16",
    "BayerRG16", "BayerGB16", "BayerBG16", "Mono12Packed", "BayerGR12Packed", "BayerRG12Packed",
    "BayerGB12Packed", "BayerBG12Packed", "YUV411Packed", "YUV422Packed", "YUV444Packed", "Mono12p",
    "BayerGR12p", "BayerRG12p", "BayerGB12p", "BayerBG12p", "YCbCr8", "YCbCr422_8", "YCbCr411_8", "BGR8",
    "BGRa8", "Mono10Packed", "BayerGR10Packed", "BayerRG10Packed", "BayerGB10Packed", "BayerBG10Packed",
    "Mono10p", "BayerGR10p", "BayerRG10p", "BayerGB10p", "BayerBG10p", "Mono1p", "Mono2p", "Mono4p",
    "Mono8s", "Mono10", "Mono12", "Mono14", "BayerBG10", "BayerBG12", "BayerGB10", "BayerGB12", "BayerGR10",
    "BayerGR12", "BayerRG10", "BayerRG12", "RGBa8", "RGBa10", "RGBa10p", "RGBa12", "RGBa12p", "RGBa14",
    "RGBa16", "RGB8", "RGB8_Planar", "RGB10", "RGB10_Planar", "RGB10p", "RGB10p32", "RGB12", "RGB12_Planar",
    "RGB12p", "RGB14", "RGB16", "RGB16_Planar", "RGB565p", "BGRa10", "BGRa10p", "BGRa12", "BGRa12p",
    "BGRa14", "BGRa16", "BGR10", "BGR10p", "BGR12", "BGR12p", "BGR14", "BGR16", "BGR565p", "R8", "R10",
    "R12", "R16", "G8", "G10", "G12", "G16", "B8", "B10", "B12", "B16", "Coord3D_ABC8",
    "Coord3D_ABC8_Planar", "Coord3D_ABC10p", "Coord3D_ABC10p_Planar", "Coord3D_ABC12p",
    "Coord3D_ABC12p_Planar", "Coord3D_ABC16", "Coord3D_ABC16_Planar", "Coord3D_ABC32f",
    "Coord3D_ABC32f_Planar", "Coord3D_AC8", "Coord3D_AC8_Planar", "Coord3D_AC10p", "Coord3D_AC10p_Planar",
    "Coord3D_AC12p", "Coord3D_AC12p_Planar", "Coord3D_AC16", "Coord3D_AC16_Planar", "Coord3D_AC32f",
    "Coord3D_AC32f_Planar", "Coord3D_A8", "Coord3D_A10p", "Coord3D_A12p", "Coord3D_A16", "Coord3D_A32f",
    "Coord3D_B8", "Coord3D_B10p", "Coord3D_B12p", "Coord3D_B16", "Coord3D_B32f", "Coord3D_C8",
    "Coord3D_C10p", "Coord3D_C12p", "Coord3D_C16", "Coord3D_C32f", "Confidence1", "Confidence1p",
    "Confidence8", "Confidence16", "Confidence32f", "BiColorBGRG8", "BiColorBGRG10", "BiColorBGRG10p",
    "BiColorBGRG12", "BiColorBGRG12p", "BiColorRGBG8", "BiColorRGBG10", "BiColorRGBG10p", "BiColorRGBG12",
    "BiColorRGBG12p", "SCF1WBWG8", "SCF1WBWG10", "SCF1WBWG10p", "SCF1WBWG12", "SCF1WBWG12p", "SCF1WBWG14",
    "SCF1WBWG16", "SCF1WGWB8", "SCF1WGWB10", "SCF1WGWB10p", "SCF1WGWB12", "SCF1WGWB12p", "SCF1WGWB14",
    "SCF1WGWB16", "SCF1WGWR8", "SCF1WGWR10", "SCF1WGWR10p", "SCF1WGWR12", "SCF1WGWR12p", "SCF1WGWR14",
    "SCF1WGWR16", "SCF1WRWG8", "SCF1WRWG10", "SCF1WRWG10p", "SCF1WRWG12", "SCF1WRWG12p", "SCF1WRWG14",
    "SCF1WRWG16", "YCbCr8_CbYCr", "YCbCr10_CbYCr", "YCbCr10p_CbYCr", "YCbCr12_CbYCr", "YCbCr12p_CbYCr",
    "YCbCr411_8_CbYYCrYY", "YCbCr422_8_CbYCrY", "YCbCr422_10", "YCbCr422_10_CbYCrY", "YCbCr422_10p",
    "YCbCr422_10p_CbYCrY", "YCbCr422_12", "YCbCr422_12_CbYCrY", "YCbCr422_12p", "YCbCr422_12p_CbYCrY",
    "YCbCr601_8_CbYCr", "YCbCr601_10_CbYCr", "YCbCr601_10p_CbYCr", "YCbCr601_12_CbYCr",
    "YCbCr601_12p_CbYCr", "YCbCr601_411_8_CbYYCrYY", "YCbCr601_422_8", "YCbCr601_422_8_CbYCrY",
    "YCbCr601_422_10", "YCbCr601_422_10_CbYCrY", "YCbCr601_422_10p", "YCbCr601_422_10p_CbYCrY",
    "YCbCr601_422_12", "YCbCr601_422_12_CbYCrY", "YCbCr601_422_12p", "YCbCr601_422_12p_CbYCrY",
    "YCbCr709_8_CbYCr", "YCbCr709_10_CbYCr", "YCbCr709_10p_CbYCr", "YCbCr709_12_CbYCr",
    "YCbCr709_12p_CbYCr", "YCbCr709_411_8_CbYYCrYY", "YCbCr709_422_8", "YCbCr709_422_8_CbYCrY",
    "YCbCr709_422_10", "YCbCr709_422_10_CbYCrY", "YCbCr709_422_10p", "YCbCr709_422_10p_CbYCrY",
    "YCbCr709_422_12", "YCbCr709_422_12_CbYCrY", "YCbCr709_422_12p", "YCbCr709_422_12p_CbYCrY", "YUV8_UYV",
    "YUV411_8_UYYVYY", "YUV422_8", "YUV422_8_UYVY", "Polarized8", "Polarized10p", "Polarized12p",
    "Polarized16", "Raw16", "Raw8", "R12_Jpeg", "GR12_Jpeg", "GB12_Jpeg", "B12_Jpeg"
};
constexpr std::string_view kDecimationVerticalMode[] = {"Discard"};
constexpr std::string_view kLineMode[] = {"Input", "Output"};
constexpr std::string_view kLineSource[] = {
    "Off", "Line0", "Line1", "Line2", "Line3", "UserOutput0", "UserOutput1", "UserOutput2", "UserOutput3",
    "Counter0Active", "Counter1Active", "LogicBlock0", "LogicBlock1", "ExposureActive", "FrameTriggerWait",
    "SerialPort0", "PPSSignal", "AllPixel", "AnyPixel"
};
constexpr std::string_view kLineInputFilterSelector[] = {"Deglitch", "Debounce"};
constexpr std::string_view kUserOutputSelector[] = {"UserOutput0", "UserOutput1", "UserOutput2", "UserOutput3"};
constexpr std::string_view kLineFormat[] = {
    "NoConnect", "TriState", "TTL", "LVDS", "RS422", "OptoCoupled", "OpenDrain"
};
constexpr std::string_view kLineSelector[] = {"Line0", "Line1", "Line2", "Line3"};
constexpr std::string_view kExposureActiveMode[] = {"Line1", "AnyPixels", "AllPixels"};
constexpr std::string_view kCounterTriggerActivation[] = {
    "LevelLow", "LevelHigh", "FallingEdge", "RisingEdge", "AnyEdge"
};
constexpr std::string_view kCounterSelector[] = {"Counter0", "Counter1"};
constexpr std::string_view kCounterStatus[] = {
    "CounterIdle", "CounterTriggerWait", "CounterActive", "CounterCompleted", "CounterOverflow"
};
constexpr std::string_view kCounterTriggerSource[] = {
    "Off", "Line0", "Line1", "Line2", "Line3", "UserOutput0", "UserOutput1", "UserOutput2", "UserOutput3",
    "Counter0Start", "Counter1Start", "Counter0End", "Counter1End", "LogicBlock0", "LogicBlock1",
    "ExposureStart", "ExposureEnd", "FrameTriggerWait"
};
constexpr std::string_view kCounterResetSource[] = {
    "Off", "Line0", "Line1", "Line2", "Line3", "UserOutput0", "UserOutput1", "UserOutput2", "UserOutput3",
    "Counter0Start", "Counter1Start", "Counter0End", "Counter1End", "LogicBlock0", "LogicBlock1",
    "ExposureStart", "ExposureEnd", "FrameTriggerWait"
};
constexpr std::string_view kCounterEventSource[] = {
    "Off", "MHzTick", "Line0", "Line1", "Line2", "Line3", "UserOutput0", "UserOutput1", "UserOutput2",
    "UserOutput3", "Counter0Start", "Counter1Start", "Counter0End", "Counter1End", "LogicBlock0",
    "LogicBlock1", "ExposureStart", "ExposureEnd", "FrameTriggerWait"
};
constexpr std::string_view kCounterEventActivation[] = {
    "LevelLow", "LevelHigh", "FallingEdge", "RisingEdge", "AnyEdge"
};
constexpr std::string_view kCounterResetActivation[] = {
    "LevelLow", "LevelHigh", "FallingEdge", "RisingEdge", "AnyEdge"
};
constexpr std::string_view kDeviceType[] = {"Transmitter", "Receiver", "Transceiver", "Peripheral"};
constexpr std::string_view kDeviceConnectionStatus[] = {"Active", "Inactive"};
constexpr std::string_view kDeviceLinkThroughputLimitMode[] = {"On", "Off"};
constexpr std::string_view kDeviceLinkHeartbeatMode[] = {"On", "Off"};
constexpr std::string_view kDeviceStreamChannelType[] = {"Transmitter", "Receiver"};
constexpr std::string_view kDeviceStreamChannelEndianness[] = {"Big", "Little"};
constexpr std::string_view kDeviceClockSelector[] = {"Sensor", "SensorDigitization", "CameraLink"};
constexpr std::string_view kDeviceSerialPortSelector[] = {"CameraLink"};
constexpr std::string_view kDeviceSerialPortBaudRate[] = {
    "Baud9600", "Baud19200", "Baud38400", "Baud57600", "Baud115200", "Baud230400", "Baud460800",
    "Baud921600"
};
constexpr std::string_view kSensorTaps[] = {"One", "Two", "Three", "Four", "Eight", "Ten"};
constexpr std::string_view kSensorDigitizationTaps[] = {"One", "Two", "Three", "Four", "Eight", "Ten"};
constexpr std::string_view kRegionSelector[] = {"Region0", "Region1", "Region2", "All"};
constexpr std::string_view kRegionMode[] = {"Off", "On"};
constexpr std::string_view kRegionDestination[] = {"Stream0", "Stream1", "Stream2"};
constexpr std::string_view kImageComponentSelector[] = {
    "Intensity", "Color", "Infrared", "Ultraviolet", "Range", "Disparity", "Confidence", "Scatter"
};
constexpr std::string_view kPixelFormatInfoSelector[] = {
    "Mono1p", "Mono2p", "Mono4p", "Mono8", "Mono8s", "Mono10", "Mono10p", "Mono12", "Mono12p", "Mono14",
    "Mono16", "BayerBG8", "BayerBG10", "BayerBG10p", "BayerBG12", "BayerBG12p", "BayerBG16", "BayerGB8",
    "BayerGB10", "BayerGB10p", "BayerGB12", "BayerGB12p", "BayerGB16", "BayerGR8", "BayerGR10",
    "BayerGR10p", "BayerGR12", "BayerGR12p", "BayerGR16", "BayerRG8", "BayerRG10", "BayerRG10p",
    "BayerRG12", "BayerRG12p", "BayerRG16", "RGBa8", "RGBa10", "RGBa10p", "RGBa12", "RGBa12p", "RGBa14",
    "RGBa16", "RGB8", "RGB8_Planar", "RGB10", "RGB10_Planar", "RGB10p", "RGB10p32", "RGB12", "RGB12_Planar",
    "RGB12p", "RGB14", "RGB16", "RGB16_Planar", "RGB565p", "BGRa8", "BGRa10", "BGRa10p", "BGRa12",
    "BGRa12p", "BGRa14", "BGRa16", "BGR8", "BGR10", "BGR10p", "BGR12", "BGR12p", "BGR14", "BGR16",
    "BGR565p", "R8", "R10", "R12", "R16", "G8", "G10", "G12", "G16", "B8", "B10", "B12", "B16",
    "Coord3D_ABC8", "Coord3D_ABC8_Planar", "Coord3D_ABC10p", "Coord3D_ABC10p_Planar", "Coord3D_ABC12p",
    "Coord3D_ABC12p_Planar", "Coord3D_ABC16", "Coord3D_ABC16_Planar", "Coord3D_ABC32f",
    "Coord3D_ABC32f_Planar", "Coord3D_AC8", "Coord3D_AC8_Planar", "Coord3D_AC10p", "Coord3D_AC10p_Planar",
    "Coord3D_AC12p", "Coord3D_AC12p_Planar", "Coord3D_AC16", "Coord3D_AC16_Planar", "Coord3D_AC32f",
    "Coord3D_AC32f_Planar", "Coord3D_A8", "Coord3D_A10p", "Coord3D_A12p", "Coord3D_A16", "Coord3D_A32f",
    "Coord3D_B8", "Coord3D_B10p", "Coord3D_B12p", "Coord3D_B16", "Coord3D_B32f", "Coord3D_C8",
    "Coord3D_C10p", "Coord3D_C12p", "Coord3D_C16", "Coord3D_C32f", "Confidence1", "Confidence1p",
    "Confidence8", "Confidence16", "Confidence32f", "BiColorBGRG8", "BiColorBGRG10", "BiColorBGRG10p",
    "BiColorBGRG12", "BiColorBGRG12p", "BiColorRGBG8", "BiColorRGBG10", "BiColorRGBG10p", "BiColorRGBG12",
    "BiColorRGBG12p", "SCF1WBWG8", "SCF1WBWG10", "SCF1WBWG10p", "SCF1WBWG12", "SCF1WBWG12p", "SCF1WBWG14",
    "SCF1WBWG16", "SCF1WGWB8", "SCF1WGWB10", "SCF1WGWB10p", "SCF1WGWB12", "SCF1WGWB12p", "SCF1WGWB14",
    "SCF1WGWB16", "SCF1WGWR8", "SCF1WGWR10", "SCF1WGWR10p", "SCF1WGWR12", "SCF1WGWR12p", "SCF1WGWR14",
    "SCF1WGWR16", "SCF1WRWG8", "SCF1WRWG10", "SCF1WRWG10p", "SCF1WRWG12", "SCF1WRWG12p", "SCF1WRWG14",
    "SCF1WRWG16", "YCbCr8", "YCbCr8_CbYCr", "YCbCr10_CbYCr", "YCbCr10p_CbYCr", "YCbCr12_CbYCr",
    "YCbCr12p_CbYCr", "YCbCr411_8", "YCbCr411_8_CbYYCrYY", "YCbCr422_8", "YCbCr422_8_CbYCrY", "YCbCr422_10",
    "YCbCr422_10_CbYCrY", "YCbCr422_10p", "YCbCr422_10p_CbYCrY", "YCbCr422_12", "YCbCr422_12_CbYCrY",
    "YCbCr422_12p", "YCbCr422_12p_CbYCrY", "YCbCr601_8_CbYCr", "YCbCr601_10_CbYCr", "YCbCr601_10p_CbYCr",
    "YCbCr601_12_CbYCr", "YCbCr601_12p_CbYCr", "YCbCr601_411_8_CbYYCrYY", "YCbCr601_422_8",
    "YCbCr601_422_8_CbYCrY", "YCbCr601_422_10", "YCbCr601_422_10_CbYCrY", "YCbCr601_422_10p",
    "YCbCr601_422_10p_CbYCrY", "YCbCr601_422_12", "YCbCr601_422_12_CbYCrY", "YCbCr601_422_12p",
    "YCbCr601_422_12p_CbYCrY", "YCbCr709_8_CbYCr", "YCbCr709_10_CbYCr", "YCbCr709_10p_CbYCr",
    "YCbCr709_12_CbYCr", "YCbCr709_12p_CbYCr", "YCbCr709_411_8_CbYYCrYY", "YCbCr709_422_8",
    "YCbCr709_422_8_CbYCrY", "YCbCr709_422_10", "YCbCr709_422_10_CbYCrY", "YCbCr709_422_10p",
    "YCbCr709_422_10p_CbYCrY", "YCbCr709_422_12", "YCbCr709_422_12_CbYCrY", "YCbCr709_422_12p",
    "YCbCr709_422_12p_CbYCrY", "YUV8_UYV", "YUV411_8_UYYVYY", "YUV422_8", "YUV422_8_UYVY", "Polarized8",
    "Polarized10p", "Polarized12p", "Polarized16"
};
constexpr std::string_view kDeinterlacing[] = {"Off", "LineDuplication", "Weave"};
constexpr std::string_view kImageCompressionRateOption[] = {"FixBitrate", "FixQuality"};
constexpr std::string_view kImageCompressionJPEGFormatOption[] = {
    "Lossless", "BaselineStandard", "BaselineOptimized", "Progressive"
};
constexpr std::string_view kAcquisitionStatusSelector[] = {
    "AcquisitionTriggerWait", "AcquisitionActive", "AcquisitionTransfer", "FrameTriggerWait", "FrameActive",
    "ExposureActive"
};
constexpr std::string_view kExposureTimeMode[] = {"Common", "Individual"};
constexpr std::string_view kExposureTimeSelector[] = {
    "Common", "Red", "Green", "Blue", "Cyan", "Magenta", "Yellow", "Infrared", "Ultraviolet", "Stage1",
    "Stage2"
};
constexpr std::string_view kGainAutoBalance[] = {"Off", "Once", "Continuous"};
constexpr std::string_view kBlackLevelAuto[] = {"Off", "Once", "Continuous"};
constexpr std::string_view kBlackLevelAutoBalance[] = {"Off", "Once", "Continuous"};
constexpr std::string_view kWhiteClipSelector[] = {"All", "Red", "Green", "Blue", "Y", "U", "V", "Tap1", "Tap2"};
constexpr std::string_view kTimerSelector[] = {"Timer0", "Timer1", "Timer2"};
constexpr std::string_view kTimerStatus[] = {"TimerIdle", "TimerTriggerWait", "TimerActive", "TimerCompleted"};
constexpr std::string_view kTimerTriggerSource[] = {
    "Off", "AcquisitionTrigger", "AcquisitionStart", "AcquisitionEnd", "FrameTrigger", "FrameStart",
    "FrameEnd", "FrameBurstStart", "FrameBurstEnd", "LineTrigger", "LineStart", "LineEnd", "ExposureStart",
    "ExposureEnd", "Line0", "Line1", "Line2", "UserOutput0", "UserOutput1", "UserOutput2", "Counter0Start",
    "Counter1Start", "Counter2Start", "Counter0End", "Counter1End", "Counter2End", "Timer0Start",
    "Timer1Start", "Timer2Start", "Timer0End", "Timer1End", "Timer2End", "Encoder0", "Encoder1", "Encoder2",
    "SoftwareSignal0", "SoftwareSignal1", "SoftwareSignal2", "Action0", "Action1", "Action2",
    "LinkTrigger0", "LinkTrigger1", "LinkTrigger2"
};
constexpr std::string_view kTimerTriggerActivation[] = {
    "RisingEdge", "FallingEdge", "AnyEdge", "LevelHigh", "LevelLow"
};
constexpr std::string_view kEncoderSelector[] = {"Encoder0", "Encoder1", "Encoder2"};
constexpr std::string_view kEncoderSourceA[] = {"Off", "Line0", "Line1", "Line2"};
constexpr std::string_view kEncoderSourceB[] = {"Off", "Line0", "Line1", "Line2"};
constexpr std::string_view kEncoderMode[] = {"FourPhase", "HighResolution"};
constexpr std::string_view kEncoderOutputMode[] = {
    "Off", "PositionUp", "PositionDown", "DirectionUp", "DirectionDown", "Motion"
};
constexpr std::string_view kEncoderStatus[] = {"EncoderUp", "EncoderDown", "EncoderIdle", "EncoderStatic"};
constexpr std::string_view kEncoderResetSource[] = {
    "Off", "AcquisitionTrigger", "AcquisitionStart", "AcquisitionEnd", "FrameTrigger", "FrameStart",
    "FrameEnd", "ExposureStart", "ExposureEnd", "Line0", "Line1", "Line2", "Counter0Start", "Counter1Start",
    "Counter2Start", "Counter0End", "Counter1End", "Counter2End", "Timer0Start", "Timer1Start",
    "Timer2Start", "Timer0End", "Timer1End", "Timer2End", "UserOutput0", "UserOutput1", "UserOutput2",
    "SoftwareSignal0", "SoftwareSignal1", "SoftwareSignal2", "Action0", "Action1", "Action2",
    "LinkTrigger0", "LinkTrigger1", "LinkTrigger2"
};
constexpr std::string_view kEncoderResetActivation[] = {
    "RisingEdge", "FallingEdge", "AnyEdge", "LevelHigh", "LevelLow"
};
constexpr std::string_view kSoftwareSignalSelector[] = {"SoftwareSignal0", "SoftwareSignal1", "SoftwareSignal2"};
constexpr std::string_view kActionUnconditionalMode[] = {"Off", "On"};
constexpr std::string_view kSourceSelector[] = {"Source0", "Source1", "Source2", "All"};
constexpr std::string_view kTransferSelector[] = {"Stream0", "Stream1", "Stream2", "All"};
constexpr std::string_view kTransferTriggerSelector[] = {
    "TransferStart", "TransferStop", "TransferAbort", "TransferPause", "TransferResume", "TransferActive",
    "TransferBurstStart", "TransferBurstStop"
};
constexpr std::string_view kTransferTriggerMode[] = {"Off", "On"};
constexpr std::string_view kTransferTriggerSource[] = {
    "Line0", "Line1", "Line2", "Counter0Start", "Counter1Start", "Counter2Start", "Counter0End",
    "Counter1End", "Counter2End", "Timer0Start", "Timer1Start", "Timer2Start", "Timer0End", "Timer1End",
    "Timer2End", "SoftwareSignal0", "SoftwareSignal1", "SoftwareSignal2", "Action0", "Action1", "Action2"
};
constexpr std::string_view kTransferTriggerActivation[] = {
    "RisingEdge", "FallingEdge", "AnyEdge", "LevelHigh", "LevelLow"
};
constexpr std::string_view kTransferStatusSelector[] = {
    "Streaming", "Paused", "Stopping", "Stopped", "QueueOverflow"
};
constexpr std::string_view kTransferComponentSelector[] = {"Red", "Green", "Blue", "All"};
constexpr std::string_view kScan3dDistanceUnit[] = {"Millimeter", "Inch"};
constexpr std::string_view kScan3dCoordinateSystem[] = {"Cartesian", "Spherical", "Cylindrical"};
constexpr std::string_view kScan3dOutputMode[] = {
    "UncalibratedC", "CalibratedABC_Grid", "CalibratedABC_PointCloud", "CalibratedAC",
    "CalibratedAC_Linescan", "CalibratedC", "CalibratedC_Linescan", "RectifiedC", "RectifiedC_Linescan",
    "DisparityC", "DisparityC_Linescan"
};
constexpr std::string_view kScan3dCoordinateSystemReference[] = {"Anchor", "Transformed"};
constexpr std::string_view kScan3dCoordinateSelector[] = {"CoordinateA", "CoordinateB", "CoordinateC"};
constexpr std::string_view kScan3dCoordinateTransformSelector[] = {
    "RotationX", "RotationY", "RotationZ", "TranslationX", "TranslationY", "TranslationZ"
};
constexpr std::string_view kScan3dCoordinateReferenceSelector[] = {
    "RotationX", "RotationY", "RotationZ", "TranslationX", "TranslationY", "TranslationZ"
};
constexpr std::string_view kChunkImageComponent[] = {
    "Intensity", "Color", "Infrared", "Ultraviolet", "Range", "Disparity", "Confidence", "Scatter"
};
constexpr std::string_view kChunkCounterSelector[] = {"Counter0", "Counter1", "Counter2"};
constexpr std::string_view kChunkTimerSelector[] = {"Timer0", "Timer1", "Timer2"};
constexpr std::string_view kChunkEncoderSelector[] = {"Encoder0", "Encoder1", "Encoder2"};
constexpr std::string_view kChunkEncoderStatus[] = {"EncoderUp", "EncoderDown", "EncoderIdle", "EncoderStatic"};
constexpr std::string_view kChunkExposureTimeSelector[] = {
    "Common", "Red", "Green", "Blue", "Cyan", "Magenta", "Yellow", "Infrared", "Ultraviolet", "Stage1",
    "Stage2"
};
constexpr std::string_view kChunkSourceID[] = {"Source0", "Source1", "Source2"};
constexpr std::string_view kChunkRegionID[] = {"Region0", "Region1", "Region2"};
constexpr std::string_view kChunkTransferStreamID[] = {"Stream0", "Stream1", "Stream2", "Stream3"};
constexpr std::string_view kChunkScan3dDistanceUnit[] = {"Millimeter", "Inch"};
constexpr std::string_view kChunkScan3dOutputMode[] = {
    "UncalibratedC", "CalibratedABC_Grid", "CalibratedABC_PointCloud", "CalibratedAC",
    "CalibratedAC_Linescan", "CalibratedC", "CalibratedC_Linescan", "RectifiedC", "RectifiedC_Linescan",
    "DisparityC", "DisparityC_Linescan"
};
constexpr std::string_view kChunkScan3dCoordinateSystem[] = {"Cartesian", "Spherical", "Cylindrical"};
constexpr std::string_view kChunkScan3dCoordinateSystemReference[] = {"Anchor", "Transformed"};
constexpr std::string_view kChunkScan3dCoordinateSelector[] = {"CoordinateA", "CoordinateB", "CoordinateC"};
constexpr std::string_view kChunkScan3dCoordinateTransformSelector[] = {
    "RotationX", "RotationY", "RotationZ", "TranslationX", "TranslationY", "TranslationZ"
};
constexpr std::string_view kChunkScan3dCoordinateReferenceSelector[] = {
    "RotationX", "RotationY", "RotationZ", "TranslationX", "TranslationY", "TranslationZ"
};
constexpr std::string_view kDeviceTapGeometry[] = {
    "Geometry_1X_1Y", "Geometry_1X2_1Y", "Geometry_1X2_1Y2", "Geometry_2X_1Y", "Geometry_2X_1Y2",
    "Geometry_2XE_1Y", "Geometry_2XE_1Y2", "Geometry_2XM_1Y", "Geometry_2XM_1Y2", "Geometry_1X_1Y2",
    "Geometry_1X_2YE", "Geometry_1X3_1Y", "Geometry_3X_1Y", "Geometry_1X", "Geometry_1X2", "Geometry_2X",
    "Geometry_2XE", "Geometry_2XM", "Geometry_1X3", "Geometry_3X", "Geometry_1X4_1Y", "Geometry_4X_1Y",
    "Geometry_2X2_1Y", "Geometry_2X2E_1Y", "Geometry_2X2M_1Y", "Geometry_1X2_2YE", "Geometry_2X_2YE",
    "Geometry_2XE_2YE", "Geometry_2XM_2YE", "Geometry_1X4", "Geometry_4X", "Geometry_2X2", "Geometry_2X2E",
    "Geometry_2X2M", "Geometry_1X8_1Y", "Geometry_8X_1Y", "Geometry_4X2_1Y", "Geometry_2X2E_2YE",
    "Geometry_1X8", "Geometry_8X", "Geometry_4X2", "Geometry_4X2E", "Geometry_4X2E_1Y", "Geometry_1X10_1Y",
    "Geometry_10X_1Y", "Geometry_1X10", "Geometry_10X"
};
constexpr std::string_view kGevPhysicalLinkConfiguration[] = {"SingleLink", "MultiLink", "StaticLAG", "DynamicLAG"};
constexpr std::string_view kGevCurrentPhysicalLinkConfiguration[] = {
    "SingleLink", "MultiLink", "StaticLAG", "DynamicLAG"
};
constexpr std::string_view kGevIPConfigurationStatus[] = {"None", "PersistentIP", "DHCP", "LLA", "ForceIP"};
constexpr std::string_view kGevGVCPExtendedStatusCodesSelector[] = {"Version1_1", "Version2_0"};
constexpr std::string_view kGevGVSPExtendedIDMode[] = {"Off", "On"};
constexpr std::string_view kClConfiguration[] = {"Base", "Medium", "Full", "DualBase", "EightyBit"};
constexpr std::string_view kClTimeSlotsCount[] = {"One", "Two", "Three"};
constexpr std::string_view kCxpLinkConfigurationStatus[] = {
    "None", "Pending", "CXP1_X1", "CXP2_X1", "CXP3_X1", "CXP5_X1", "CXP6_X1", "CXP1_X2", "CXP2_X2",
    "CXP3_X2", "CXP5_X2", "CXP6_X2", "CXP1_X3", "CXP2_X3", "CXP3_X3", "CXP5_X3", "CXP6_X3", "CXP1_X4",
    "CXP2_X4", "CXP3_X4", "CXP5_X4", "CXP6_X4", "CXP1_X5", "CXP2_X5", "CXP3_X5", "CXP5_X5", "CXP6_X5",
    "CXP1_X6", "CXP2_X6", "CXP3_X6", "CXP5_X6", "CXP6_X6"
};
constexpr std::string_view kCxpLinkConfigurationPreferred[] = {
    "CXP1_X1", "CXP2_X1", "CXP3_X1", "CXP5_X1", "CXP6_X1", "CXP1_X2", "CXP2_X2", "CXP3_X2", "CXP5_X2",
    "CXP6_X2", "CXP1_X3", "CXP2_X3", "CXP3_X3", "CXP5_X3", "CXP6_X3", "CXP1_X4", "CXP2_X4", "CXP3_X4",
    "CXP5_X4", "CXP6_X4", "CXP1_X5", "CXP2_X5", "CXP3_X5", "CXP5_X5", "CXP6_X5", "CXP1_X6", "CXP2_X6",
    "CXP3_X6", "CXP5_X6", "CXP6_X6"
};
constexpr std::string_view kCxpLinkConfiguration[] = {
    "Auto", "CXP1_X1", "CXP2_X1", "CXP3_X1", "CXP5_X1", "CXP6_X1", "CXP1_X2", "CXP2_X2", "CXP3_X2",
    "CXP5_X2", "CXP6_X2", "CXP1_X3", "CXP2_X3", "CXP3_X3", "CXP5_X3", "CXP6_X3", "CXP1_X4", "CXP2_X4",
    "CXP3_X4", "CXP5_X4", "CXP6_X4", "CXP1_X5", "CXP2_X5", "CXP3_X5", "CXP5_X5", "CXP6_X5", "CXP1_X6",
    "CXP2_X6", "CXP3_X6", "CXP5_X6", "CXP6_X6"
};
constexpr std::string_view kCxpConnectionTestMode[] = {"Off", "Mode1"};
constexpr std::string_view kCxpPoCxpStatus[] = {"Auto", "Off", "Tripped"};

constexpr EnumFeature kFeatures[] = {
    {"LUTSelector", kLUTSelector},
    {"ExposureMode", kExposureMode},
    {"AcquisitionMode", kAcquisitionMode},
    {"TriggerSource", kTriggerSource},
    {"TriggerActivation", kTriggerActivation},
    {"SensorShutterMode", kSensorShutterMode},
    {"TriggerMode", kTriggerMode},
    {"TriggerOverlap", kTriggerOverlap},
    {"TriggerSelector", kTriggerSelector},
    {"ExposureAuto", kExposureAuto},
    {"EventSelector", kEventSelector},
    {"EventNotification", kEventNotification},
    {"LogicBlockSelector", kLogicBlockSelector},
    {"LogicBlockLUTInputActivation", kLogicBlockLUTInputActivation},
    {"LogicBlockLUTInputSelector", kLogicBlockLUTInputSelector},
    {"LogicBlockLUTInputSource", kLogicBlockLUTInputSource},
    {"LogicBlockLUTSelector", kLogicBlockLUTSelector},
    {"ColorTransformationSelector", kColorTransformationSelector},
    {"RgbTransformLightSource", kRgbTransformLightSource},
    {"ColorTransformationValueSelector", kColorTransformationValueSelector},
    {"DeviceRegistersEndianness", kDeviceRegistersEndianness},
    {"DeviceScanType", kDeviceScanType},
    {"DeviceCharacterSet", kDeviceCharacterSet},
    {"DeviceTLType", kDeviceTLType},
    {"DevicePowerSupplySelector", kDevicePowerSupplySelector},
    {"DeviceTemperatureSelector", kDeviceTemperatureSelector},
    {"DeviceIndicatorMode", kDeviceIndicatorMode},
    {"AutoExposureControlPriority", kAutoExposureControlPriority},
    {"AutoExposureMeteringMode", kAutoExposureMeteringMode},
    {"BalanceWhiteAutoProfile", kBalanceWhiteAutoProfile},
    {"AutoAlgorithmSelector", kAutoAlgorithmSelector},
    {"AutoExposureTargetGreyValueAuto", kAutoExposureTargetGreyValueAuto},
    {"AutoExposureLightingMode", kAutoExposureLightingMode},
    {"GevIEEE1588Status", kGevIEEE1588Status},
    {"GevIEEE1588Mode", kGevIEEE1588Mode},
    {"GevIEEE1588ClockAccuracy", kGevIEEE1588ClockAccuracy},
    {"GevCCP", kGevCCP},
    {"GevSupportedOptionSelector", kGevSupportedOptionSelector},
    {"BlackLevelSelector", kBlackLevelSelector},
    {"BalanceWhiteAuto", kBalanceWhiteAuto},
    {"GainAuto", kGainAuto},
    {"BalanceRatioSelector", kBalanceRatioSelector},
    {"GainSelector", kGainSelector},
    {"DefectCorrectionMode", kDefectCorrectionMode},
    {"UserSetSelector", kUserSetSelector},
    {"UserSetDefault", kUserSetDefault},
    {"SerialPortBaudRate", kSerialPortBaudRate},
    {"SerialPortParity", kSerialPortParity},
    {"SerialPortSelector", kSerialPortSelector},
    {"SerialPortStopBits", kSerialPortStopBits},
    {"SerialPortSource", kSerialPortSource},
    {"SequencerMode", kSequencerMode},
    {"SequencerConfigurationValid", kSequencerConfigurationValid},
    {"SequencerSetValid", kSequencerSetValid},
    {"SequencerTriggerActivation", kSequencerTriggerActivation},
    {"SequencerConfigurationMode", kSequencerConfigurationMode},
    {"SequencerTriggerSource", kSequencerTriggerSource},
    {"TransferQueueMode", kTransferQueueMode},
    {"TransferOperationMode", kTransferOperationMode},
    {"TransferControlMode", kTransferControlMode},
    {"ChunkGainSelector", kChunkGainSelector},
    {"ChunkSelector", kChunkSelector},
    {"ChunkBlackLevelSelector", kChunkBlackLevelSelector},
    {"ChunkPixelFormat", kChunkPixelFormat},
    {"FileOperationStatus", kFileOperationStatus},
    {"FileOpenMode", kFileOpenMode},
    {"FileOperationSelector", kFileOperationSelector},
    {"FileSelector", kFileSelector},
    {"BinningSelector", kBinningSelector},
    {"TestPatternGeneratorSelector", kTestPatternGeneratorSelector},
    {"TestPattern", kTestPattern},
    {"PixelColorFilter", kPixelColorFilter},
    {"AdcBitDepth", kAdcBitDepth},
    {"DecimationHorizontalMode", kDecimationHorizontalMode},
    {"BinningVerticalMode", kBinningVerticalMode},
    {"PixelSize", kPixelSize},
    {"DecimationSelector", kDecimationSelector},
    {"ImageCompressionMode", kImageCompressionMode},
    {"BinningHorizontalMode", kBinningHorizontalMode},
    {"PixelFormat", kPixelFormat},
    {"DecimationVerticalMode", kDecimationVerticalMode},
    {"LineMode", kLineMode},
    {"LineSource", kLineSource},
    {"LineInputFilterSelector", kLineInputFilterSelector},
    {"UserOutputSelector", kUserOutputSelector},
    {"LineFormat", kLineFormat},
    {"LineSelector", kLineSelector},
    {"ExposureActiveMode", kExposureActiveMode},
    {"CounterTriggerActivation", kCounterTriggerActivation},
    {"CounterSelector", kCounterSelector},
    {"CounterStatus", kCounterStatus},
    {"CounterTriggerSource", kCounterTriggerSource},
    {"CounterResetSource", kCounterResetSource},
    {"CounterEventSource", kCounterEventSource},
    {"CounterEventActivation", kCounterEventActivation},
    {"CounterResetActivation", kCounterResetActivation},
    {"DeviceType", kDeviceType},
    {"DeviceConnectionStatus", kDeviceConnectionStatus},
    {"DeviceLinkThroughputLimitMode", kDeviceLinkThroughputLimitMode},
    {"DeviceLinkHeartbeatMode", kDeviceLinkHeartbeatMode},
    {"DeviceStreamChannelType", kDeviceStreamChannelType},
    {"DeviceStreamChannelEndianness", kDeviceStreamChannelEndianness},
    {"DeviceClockSelector", kDeviceClockSelector},
    {"DeviceSerialPortSelector", kDeviceSerialPortSelector},
    {"DeviceSerialPortBaudRate", kDeviceSerialPortBaudRate},
    {"SensorTaps", kSensorTaps},
    {"SensorDigitizationTaps", kSensorDigitizationTaps},
    {"RegionSelector", kRegionSelector},
    {"RegionMode", kRegionMode},
    {"RegionDestination", kRegionDestination},
    {"ImageComponentSelector", kImageComponentSelector},
    {"PixelFormatInfoSelector", kPixelFormatInfoSelector},
    {"Deinterlacing", kDeinterlacing},
    {"ImageCompressionRateOption", kImageCompressionRateOption},
    {"ImageCompressionJPEGFormatOption", kImageCompressionJPEGFormatOption},
    {"AcquisitionStatusSelector", kAcquisitionStatusSelector},
    {"ExposureTimeMode", kExposureTimeMode},
    {"ExposureTimeSelector", kExposureTimeSelector},
    {"GainAutoBalance", kGainAutoBalance},
    {"BlackLevelAuto", kBlackLevelAuto},
    {"BlackLevelAutoBalance", kBlackLevelAutoBalance},
    {"WhiteClipSelector", kWhiteClipSelector},
    {"TimerSelector", kTimerSelector},
    {"TimerStatus", kTimerStatus},
    {"TimerTriggerSource", kTimerTriggerSource},
    {"TimerTriggerActivation", kTimerTriggerActivation},
    {"EncoderSelector", kEncoderSelector},
    {"EncoderSourceA", kEncoderSourceA},
    {"EncoderSourceB", kEncoderSourceB},
    {"EncoderMode", kEncoderMode},
    {"EncoderOutputMode", kEncoderOutputMode},
    {"EncoderStatus", kEncoderStatus},
    {"EncoderResetSource", kEncoderResetSource},
    {"EncoderResetActivation", kEncoderResetActivation},
    {"SoftwareSignalSelector", kSoftwareSignalSelector},
    {"ActionUnconditionalMode", kActionUnconditionalMode},
    {"SourceSelector", kSourceSelector},
    {"TransferSelector", kTransferSelector},
    {"TransferTriggerSelector", kTransferTriggerSelector},
    {"TransferTriggerMode", kTransferTriggerMode},
    {"TransferTriggerSource", kTransferTriggerSource},
    {"TransferTriggerActivation", kTransferTriggerActivation},
    {"TransferStatusSelector", kTransferStatusSelector},
    {"TransferComponentSelector", kTransferComponentSelector},
    {"Scan3dDistanceUnit", kScan3dDistanceUnit},
    {"Scan3dCoordinateSystem", kScan3dCoordinateSystem},
    {"Scan3dOutputMode", kScan3dOutputMode},
    {"Scan3dCoordinateSystemReference", kScan3dCoordinateSystemReference},
    {"Scan3dCoordinateSelector", kScan3dCoordinateSelector},
    {"Scan3dCoordinateTransformSelector", kScan3dCoordinateTransformSelector},
    {"Scan3dCoordinateReferenceSelector", kScan3dCoordinateReferenceSelector},
    {"ChunkImageComponent", kChunkImageComponent},
    {"ChunkCounterSelector", kChunkCounterSelector},
    {"ChunkTimerSelector", kChunkTimerSelector},
    {"ChunkEncoderSelector", kChunkEncoderSelector},
    {"ChunkEncoderStatus", kChunkEncoderStatus},
    {"ChunkExposureTimeSelector", kChunkExposureTimeSelector},
    {"ChunkSourceID", kChunkSourceID},
    {"ChunkRegionID", kChunkRegionID},
    {"ChunkTransferStreamID", kChunkTransferStreamID},
    {"ChunkScan3dDistanceUnit", kChunkScan3dDistanceUnit},
    {"ChunkScan3dOutputMode", kChunkScan3dOutputMode},
    {"ChunkScan3dCoordinateSystem", kChunkScan3dCoordinateSystem},
    {"ChunkScan3dCoordinateSystemReference", kChunkScan3dCoordinateSystemReference},
    {"ChunkScan3dCoordinateSelector", kChunkScan3dCoordinateSelector},
    {"ChunkScan3dCoordinateTransformSelector", kChunkScan3dCoordinateTransformSelector},
    {"ChunkScan3dCoordinateReferenceSelector", kChunkScan3dCoordinateReferenceSelector},
    {"DeviceTapGeometry", kDeviceTapGeometry},
    {"GevPhysicalLinkConfiguration", kGevPhysicalLinkConfiguration},
    {"GevCurrentPhysicalLinkConfiguration", kGevCurrentPhysicalLinkConfiguration},
    {"GevIPConfigurationStatus", kGevIPConfigurationStatus},
    {"GevGVCPExtendedStatusCodesSelector", kGevGVCPExtendedStatusCodesSelector},
    {"GevGVSPExtendedIDMode", kGevGVSPExtendedIDMode},
    {"ClConfiguration", kClConfiguration},
    {"ClTimeSlotsCount", kClTimeSlotsCount},
    {"CxpLinkConfigurationStatus", kCxpLinkConfigurationStatus},
    {"CxpLinkConfigurationPreferred", kCxpLinkConfigurationPreferred},
    {"CxpLinkConfiguration", kCxpLinkConfiguration},
    {"CxpConnectionTestMode", kCxpConnectionTestMode},
    {"CxpPoCxpStatus", kCxpPoCxpStatus},
};

constexpr size_t kFeatureCount = std::size(kFeatures);
constexpr size_t kEntryCount = [] {
    size_t n = 0;
    for (const EnumFeature& f : kFeatures) n += f.entries.size();
    return n;
}();
static_assert(kFeatureCount == 180 && kEntryCount == 1460);

constexpr std::string_view kEntryNodePrefix = "EnumEntry_";

// A word-at-a-time hash; its constant evaluation and its run-time evaluation agree.
constexpr uint64_t Word(std::string_view text, size_t at, size_t count) {
    uint64_t word = 0;
    for (size_t i = 0; i < count; ++i) word |= uint64_t{static_cast<unsigned char>(text[at + i])} << (8 * i);
    return word;
}
constexpr uint64_t Hash(std::string_view text) {
    constexpr uint64_t kMultiplier = 0xff51afd7ed558ccdull;
    uint64_t hash = text.size() * 0x9e3779b97f4a7c15ull;
    size_t at = 0;
    for (; at + 8 <= text.size(); at += 8) {
        hash = (hash ^ Word(text, at, 8)) * kMultiplier;
        hash ^= hash >> 32;
    }
    if (at < text.size()) hash = (hash ^ Word(text, at, text.size() - at)) * kMultiplier;
    return hash ^ (hash >> 29);
}

// The hash of "<feature>_<entry>", the part of an entry node's name after the prefix.
constexpr uint64_t EntryKeyHash(std::string_view feature, std::string_view entry) {
    std::array<char, 128> key{};
    size_t n = 0;
    for (char c : feature) key[n++] = c;
    key[n++] = '_';
    for (char c : entry) key[n++] = c;
    return Hash(std::string_view(key.data(), n));
}

constexpr bool IsEntryKey(std::string_view key, const EnumFeature& f, std::string_view entry) {
    return key.size() == f.name.size() + 1 + entry.size() && key.starts_with(f.name) && key[f.name.size()] == '_' &&
           key.ends_with(entry);
}

// Open-addressed hash indexes, filled when the library is compiled: features by name, and rows
// by "<feature>_<entry>", their entry node's name "EnumEntry_<feature>_<entry>" without the prefix.
struct Row {
    uint8_t feature;
    uint8_t ordinal;
};
constexpr uint8_t kNoFeature = 0xFF;
constexpr uint16_t kNoRow = 0xFFFF;
constexpr size_t kFeatureSlots = 512;
constexpr size_t kRowSlots = 4096;

constexpr size_t SlotOf(uint64_t hash, size_t slots) { return static_cast<size_t>(hash ^ (hash >> 32)) & (slots - 1); }

struct Index {
    std::array<uint8_t, kFeatureSlots> features{};
    std::array<Row, kEntryCount> rows{};
    std::array<uint16_t, kRowSlots> rowSlots{};
    bool sound = true;  // every feature name and every entry node name is distinct
};

constexpr Index kIndex = [] {
    Index index;
    index.features.fill(kNoFeature);
    index.rowSlots.fill(kNoRow);
    size_t n = 0;
    for (size_t i = 0; i < kFeatureCount; ++i) {
        const EnumFeature& f = kFeatures[i];
        size_t slot = SlotOf(Hash(f.name), kFeatureSlots);
        for (; index.features[slot] != kNoFeature; slot = (slot + 1) & (kFeatureSlots - 1))
            if (kFeatures[index.features[slot]].name == f.name) index.sound = false;
        index.features[slot] = static_cast<uint8_t>(i);
        for (size_t k = 0; k < f.entries.size(); ++k, ++n) {
            index.rows[n] = Row{static_cast<uint8_t>(i), static_cast<uint8_t>(k)};
            slot = SlotOf(EntryKeyHash(f.name, f.entries[k]), kRowSlots);
            for (; index.rowSlots[slot] != kNoRow; slot = (slot + 1) & (kRowSlots - 1)) {
                const Row other = index.rows[index.rowSlots[slot]];
                if (other.feature == i && f.entries[other.ordinal] == f.entries[k]) index.sound = false;
            }
            index.rowSlots[slot] = static_cast<uint16_t>(n);
        }
    }
    return index;
}();

constexpr bool TableIsSound() {
    if (!kIndex.sound || kFeatureCount >= kNoFeature) return false;
    for (const EnumFeature& f : kFeatures)
        if (f.name.empty() || f.entries.empty() || f.entries.size() > 256) return false;
    return true;
}
static_assert(TableIsSound());

const EnumFeature* FindFeature(std::string_view name) noexcept {
    for (size_t slot = SlotOf(Hash(name), kFeatureSlots); kIndex.features[slot] != kNoFeature;
         slot = (slot + 1) & (kFeatureSlots - 1)) {
        const EnumFeature& f = kFeatures[kIndex.features[slot]];
        if (f.name == name) return &f;
    }
    return nullptr;
}

}  // namespace

std::span<const EnumFeature> EnumFeatures() noexcept { return kFeatures; }

size_t EnumEntryCount() noexcept { return kEntryCount; }

std::optional<std::string_view> EnumEntryName(std::string_view feature, uint32_t ordinal) noexcept {
    const EnumFeature* f = FindFeature(feature);
    if (!f || ordinal >= f->entries.size()) return std::nullopt;
    return f->entries[ordinal];
}

std::optional<uint32_t> EnumEntryOrdinal(std::string_view entryNodeName) noexcept {
    if (!entryNodeName.starts_with(kEntryNodePrefix)) return std::nullopt;
    const std::string_view key = entryNodeName.substr(kEntryNodePrefix.size());
    for (size_t slot = SlotOf(Hash(key), kRowSlots); kIndex.rowSlots[slot] != kNoRow;
         slot = (slot + 1) & (kRowSlots - 1)) {
        const Row row = kIndex.rows[kIndex.rowSlots[slot]];
        const EnumFeature& f = kFeatures[row.feature];
        if (IsEntryKey(key, f, f.entries[row.ordinal])) return row.ordinal;
    }
    return std::nullopt;
}

}  // namespace korvc::zephra
