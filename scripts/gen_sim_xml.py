#!/usr/bin/env python3
"""Writes the GenICam XML of the simulated devices to core/sim/xml/.

Run by hand after changing a feature here; the build embeds the XML files as committed.
Camera.xml describes the full simulated camera's device node map (every feature a C caller can
reach by name), CameraMono.xml and CameraColor.xml those of the default monochrome and colour
GigE Vision cameras (see MODELS), <document>Defaults.xml their power-up register values, TLDevice.xml, TLStream.xml and
TLInterface.xml the transport-layer node maps of a camera, its stream and an interface.

Every feature is register-backed: <Feature>Reg holds its value (strings and raw registers are
the feature node themselves). The simulated device finds the addresses by these names, so a
feature can move without touching the device code. All registers are NoCache: the device
changes many of them on its own (user sets, reset, computed limits, status).
"""
import os
import sys
from xml.sax.saxutils import escape

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "core", "sim", "xml")

CAMERA_FEATURES = """
LUTIndex LUTEnable LUTValue LUTSelector ExposureTime AcquisitionStop AcquisitionResultingFrameRate
AcquisitionLineRate AcquisitionStart TriggerSoftware ExposureMode AcquisitionMode
AcquisitionFrameCount TriggerSource TriggerActivation SensorShutterMode TriggerDelay TriggerMode
AcquisitionFrameRate TriggerOverlap TriggerSelector AcquisitionFrameRateEnable ExposureAuto
AcquisitionBurstFrameCount EventTest EventTestTimestamp EventExposureEndFrameID EventExposureEnd
EventExposureEndTimestamp EventError EventErrorTimestamp EventErrorCode EventErrorFrameID
EventSelector EventSerialReceiveOverflow EventSerialPortReceive EventSerialPortReceiveTimestamp
EventSerialData EventSerialDataLength EventNotification LogicBlockLUTRowIndex LogicBlockSelector
LogicBlockLUTInputActivation LogicBlockLUTInputSelector LogicBlockLUTInputSource
LogicBlockLUTOutputValue LogicBlockLUTOutputValueAll LogicBlockLUTSelector ColorTransformationValue
ColorTransformationEnable ColorTransformationSelector RgbTransformLightSource Saturation
SaturationEnable ColorTransformationValueSelector TimestampLatchValue TimestampReset DeviceUserID
DeviceTemperature MaxDeviceResetTime DeviceTLVersionMinor DeviceSerialNumber DeviceVendorName
DeviceRegistersEndianness DeviceManufacturerInfo DeviceLinkSpeed LinkUptime DeviceEventChannelCount
TimestampLatch DeviceScanType DeviceReset DeviceCharacterSet DeviceLinkThroughputLimit
DeviceFirmwareVersion DeviceStreamChannelCount DeviceTLType DeviceVersion DevicePowerSupplySelector
SensorDescription DeviceModelName DeviceTLVersionMajor DeviceTemperatureSelector EnumerationCount
PowerSupplyCurrent DeviceID DeviceUptime DeviceLinkCurrentThroughput DeviceMaxThroughput
FactoryReset PowerSupplyVoltage DeviceIndicatorMode DeviceLinkBandwidthReserve AasRoiOffsetY
AasRoiOffsetX AutoExposureControlPriority BalanceWhiteAutoLowerLimit BalanceWhiteAutoDamping
AasRoiHeight AutoExposureGreyValueUpperLimit AutoExposureTargetGreyValue AutoExposureGainLowerLimit
AutoExposureGreyValueLowerLimit AutoExposureMeteringMode AutoExposureExposureTimeUpperLimit
AutoExposureGainUpperLimit AutoExposureControlLoopDamping AutoExposureEVCompensation
AutoExposureExposureTimeLowerLimit BalanceWhiteAutoProfile AutoAlgorithmSelector
AutoExposureTargetGreyValueAuto AasRoiEnable AutoExposureLightingMode AasRoiWidth
BalanceWhiteAutoUpperLimit LinkErrorCount GevCurrentIPConfigurationDHCP GevInterfaceSelector GevSCPD
GevTimestampTickFrequency GevSCPSPacketSize GevCurrentDefaultGateway GevSCCFGUnconditionalStreaming
GevMCTT GevSCPSDoNotFragment GevCurrentSubnetMask GevStreamChannelSelector GevCurrentIPAddress
GevMCSP GevGVCPPendingTimeout GevIEEE1588Status GevFirstURL GevMACAddress GevPersistentSubnetMask
GevMCPHostPort GevSCPHostPort GevGVCPPendingAck GevSCPInterfaceIndex GevSupportedOption
GevIEEE1588Mode GevCurrentIPConfigurationLLA GevSCSP GevIEEE1588 GevSCCFGExtendedChunkData
GevPersistentIPAddress GevCurrentIPConfigurationPersistentIP GevIEEE1588ClockAccuracy
GevHeartbeatTimeout GevPersistentDefaultGateway GevCCP GevMCDA GevSCDA GevSCPDirection
GevSCPSFireTestPacket GevSecondURL GevSupportedOptionSelector GevGVCPHeartbeatDisable GevMCRC
GevSCPSBigEndian GevNumberOfInterfaces TLParamsLocked PayloadSize PacketResendRequestCount
SharpeningEnable BlackLevelSelector GammaEnable SharpeningAuto BlackLevelClampingEnable BalanceRatio
BalanceWhiteAuto SharpeningThreshold GainAuto Sharpening Gain BalanceRatioSelector GainSelector
BlackLevel BlackLevelRaw Gamma DefectTableIndex DefectTableFactoryRestore DefectTableCoordinateY
DefectTableSave DefectCorrectionMode DefectTableCoordinateX DefectTablePixelCount
DefectCorrectStaticEnable DefectTableApply UserSetFeatureEnable UserSetSave UserSetSelector
UserSetLoad UserSetDefault SerialPortBaudRate SerialPortDataBits SerialPortParity
SerialTransmitQueueMaxCharacterCount SerialReceiveQueueCurrentCharacterCount SerialPortSelector
SerialPortStopBits SerialReceiveQueueClear SerialReceiveFramingErrorCount
SerialTransmitQueueCurrentCharacterCount SerialReceiveParityErrorCount SerialPortSource
SerialReceiveQueueMaxCharacterCount SequencerSetStart SequencerMode SequencerConfigurationValid
SequencerSetValid SequencerSetSelector SequencerTriggerActivation SequencerConfigurationMode
SequencerSetSave SequencerTriggerSource SequencerSetActive SequencerSetNext SequencerSetLoad
SequencerPathSelector SequencerFeatureEnable TransferBlockCount TransferStart
TransferQueueMaxBlockCount TransferQueueCurrentBlockCount TransferQueueMode TransferOperationMode
TransferStop TransferQueueOverflowCount TransferControlMode ChunkBlackLevel ChunkFrameID
ChunkSerialData ChunkExposureTime ChunkSerialReceiveOverflow ChunkTimestamp ChunkModeActive
ChunkExposureEndLineStatusAll ChunkGainSelector ChunkSelector ChunkBlackLevelSelector ChunkWidth
ChunkImage ChunkHeight ChunkPixelFormat ChunkGain ChunkSequencerSetActive ChunkCRC ChunkOffsetX
ChunkOffsetY ChunkEnable ChunkSerialDataLength FileAccessOffset FileAccessLength FileOperationStatus
FileOperationExecute FileOpenMode FileOperationResult FileOperationSelector FileSelector FileSize
BinningSelector PixelDynamicRangeMin PixelDynamicRangeMax OffsetY BinningHorizontal Width
TestPatternGeneratorSelector CompressionRatio ReverseX ReverseY TestPattern PixelColorFilter
WidthMax AdcBitDepth BinningVertical DecimationHorizontalMode BinningVerticalMode OffsetX HeightMax
DecimationHorizontal PixelSize SensorHeight DecimationSelector IspEnable AdaptiveCompressionEnable
ImageCompressionMode DecimationVertical Height BinningHorizontalMode PixelFormat SensorWidth
DecimationVerticalMode TestEventGenerate TriggerEventTest GuiXmlManifestAddress Test0001 V3_3Enable
LineMode LineSource LineInputFilterSelector UserOutputValue UserOutputValueAll UserOutputSelector
LineStatus LineFormat LineStatusAll LineSelector ExposureActiveMode LineInverter LineFilterWidth
CounterTriggerActivation CounterValue CounterSelector CounterValueAtReset CounterStatus
CounterTriggerSource CounterDelay CounterResetSource CounterEventSource CounterEventActivation
CounterDuration CounterResetActivation DeviceType DeviceFamilyName DeviceSFNCVersionMajor
DeviceSFNCVersionMinor DeviceSFNCVersionSubMinor DeviceManifestEntrySelector
DeviceManifestXMLMajorVersion DeviceManifestXMLMinorVersion DeviceManifestXMLSubMinorVersion
DeviceManifestSchemaMajorVersion DeviceManifestSchemaMinorVersion DeviceManifestPrimaryURL
DeviceManifestSecondaryURL DeviceTLVersionSubMinor DeviceGenCPVersionMajor DeviceGenCPVersionMinor
DeviceConnectionSelector DeviceConnectionSpeed DeviceConnectionStatus DeviceLinkSelector
DeviceLinkThroughputLimitMode DeviceLinkConnectionCount DeviceLinkHeartbeatMode
DeviceLinkHeartbeatTimeout DeviceLinkCommandTimeout DeviceStreamChannelSelector
DeviceStreamChannelType DeviceStreamChannelLink DeviceStreamChannelEndianness
DeviceStreamChannelPacketSize DeviceFeaturePersistenceStart DeviceFeaturePersistenceEnd
DeviceRegistersStreamingStart DeviceRegistersStreamingEnd DeviceRegistersCheck DeviceRegistersValid
DeviceClockSelector DeviceClockFrequency DeviceSerialPortSelector DeviceSerialPortBaudRate Timestamp
SensorTaps SensorDigitizationTaps RegionSelector RegionMode RegionDestination ImageComponentSelector
ImageComponentEnable LinePitch PixelFormatInfoSelector PixelFormatInfoID Deinterlacing
ImageCompressionRateOption ImageCompressionQuality ImageCompressionBitrate
ImageCompressionJPEGFormatOption AcquisitionAbort AcquisitionArm AcquisitionStatusSelector
AcquisitionStatus TriggerDivider TriggerMultiplier ExposureTimeMode ExposureTimeSelector
GainAutoBalance BlackLevelAuto BlackLevelAutoBalance WhiteClipSelector WhiteClip LUTValueAll
UserOutputValueAllMask CounterReset TimerSelector TimerDuration TimerDelay TimerReset TimerValue
TimerStatus TimerTriggerSource TimerTriggerActivation EncoderSelector EncoderSourceA EncoderSourceB
EncoderMode EncoderDivider EncoderOutputMode EncoderStatus EncoderTimeout EncoderResetSource
EncoderResetActivation EncoderReset EncoderValue EncoderValueAtReset SoftwareSignalSelector
SoftwareSignalPulse ActionUnconditionalMode ActionDeviceKey ActionQueueSize ActionSelector
ActionGroupMask ActionGroupKey EventAcquisitionTrigger EventAcquisitionTriggerTimestamp
EventAcquisitionTriggerFrameID EventAcquisitionStart EventAcquisitionStartTimestamp
EventAcquisitionStartFrameID EventAcquisitionEnd EventAcquisitionEndTimestamp
EventAcquisitionEndFrameID EventAcquisitionTransferStart EventAcquisitionTransferStartTimestamp
EventAcquisitionTransferStartFrameID EventAcquisitionTransferEnd
EventAcquisitionTransferEndTimestamp EventAcquisitionTransferEndFrameID EventAcquisitionError
EventAcquisitionErrorTimestamp EventAcquisitionErrorFrameID EventFrameTrigger
EventFrameTriggerTimestamp EventFrameTriggerFrameID EventFrameStart EventFrameStartTimestamp
EventFrameStartFrameID EventFrameEnd EventFrameEndTimestamp EventFrameEndFrameID
EventFrameBurstStart EventFrameBurstStartTimestamp EventFrameBurstStartFrameID EventFrameBurstEnd
EventFrameBurstEndTimestamp EventFrameBurstEndFrameID EventFrameTransferStart
EventFrameTransferStartTimestamp EventFrameTransferStartFrameID EventFrameTransferEnd
EventFrameTransferEndTimestamp EventFrameTransferEndFrameID EventExposureStart
EventExposureStartTimestamp EventExposureStartFrameID EventStream0TransferStart
EventStream0TransferStartTimestamp EventStream0TransferStartFrameID EventStream0TransferEnd
EventStream0TransferEndTimestamp EventStream0TransferEndFrameID EventStream0TransferPause
EventStream0TransferPauseTimestamp EventStream0TransferPauseFrameID EventStream0TransferResume
EventStream0TransferResumeTimestamp EventStream0TransferResumeFrameID EventStream0TransferBlockStart
EventStream0TransferBlockStartTimestamp EventStream0TransferBlockStartFrameID
EventStream0TransferBlockEnd EventStream0TransferBlockEndTimestamp
EventStream0TransferBlockEndFrameID EventStream0TransferBlockTrigger
EventStream0TransferBlockTriggerTimestamp EventStream0TransferBlockTriggerFrameID
EventStream0TransferBurstStart EventStream0TransferBurstStartTimestamp
EventStream0TransferBurstStartFrameID EventStream0TransferBurstEnd
EventStream0TransferBurstEndTimestamp EventStream0TransferBurstEndFrameID
EventStream0TransferOverflow EventStream0TransferOverflowTimestamp
EventStream0TransferOverflowFrameID EventSequencerSetChange EventSequencerSetChangeTimestamp
EventSequencerSetChangeFrameID EventCounter0Start EventCounter0StartTimestamp
EventCounter0StartFrameID EventCounter1Start EventCounter1StartTimestamp EventCounter1StartFrameID
EventCounter0End EventCounter0EndTimestamp EventCounter0EndFrameID EventCounter1End
EventCounter1EndTimestamp EventCounter1EndFrameID EventTimer0Start EventTimer0StartTimestamp
EventTimer0StartFrameID EventTimer1Start EventTimer1StartTimestamp EventTimer1StartFrameID
EventTimer0End EventTimer0EndTimestamp EventTimer0EndFrameID EventTimer1End EventTimer1EndTimestamp
EventTimer1EndFrameID EventEncoder0Stopped EventEncoder0StoppedTimestamp EventEncoder0StoppedFrameID
EventEncoder1Stopped EventEncoder1StoppedTimestamp EventEncoder1StoppedFrameID
EventEncoder0Restarted EventEncoder0RestartedTimestamp EventEncoder0RestartedFrameID
EventEncoder1Restarted EventEncoder1RestartedTimestamp EventEncoder1RestartedFrameID
EventLine0RisingEdge EventLine0RisingEdgeTimestamp EventLine0RisingEdgeFrameID EventLine1RisingEdge
EventLine1RisingEdgeTimestamp EventLine1RisingEdgeFrameID EventLine0FallingEdge
EventLine0FallingEdgeTimestamp EventLine0FallingEdgeFrameID EventLine1FallingEdge
EventLine1FallingEdgeTimestamp EventLine1FallingEdgeFrameID EventLine0AnyEdge
EventLine0AnyEdgeTimestamp EventLine0AnyEdgeFrameID EventLine1AnyEdge EventLine1AnyEdgeTimestamp
EventLine1AnyEdgeFrameID EventLinkTrigger0 EventLinkTrigger0Timestamp EventLinkTrigger0FrameID
EventLinkTrigger1 EventLinkTrigger1Timestamp EventLinkTrigger1FrameID EventActionLate
EventActionLateTimestamp EventActionLateFrameID EventLinkSpeedChange EventLinkSpeedChangeTimestamp
EventLinkSpeedChangeFrameID FileAccessBuffer SourceCount SourceSelector TransferSelector
TransferBurstCount TransferAbort TransferPause TransferResume TransferTriggerSelector
TransferTriggerMode TransferTriggerSource TransferTriggerActivation TransferStatusSelector
TransferStatus TransferComponentSelector TransferStreamChannel Scan3dDistanceUnit
Scan3dCoordinateSystem Scan3dOutputMode Scan3dCoordinateSystemReference Scan3dCoordinateSelector
Scan3dCoordinateScale Scan3dCoordinateOffset Scan3dInvalidDataFlag Scan3dInvalidDataValue
Scan3dAxisMin Scan3dAxisMax Scan3dCoordinateTransformSelector Scan3dTransformValue
Scan3dCoordinateReferenceSelector Scan3dCoordinateReferenceValue ChunkPartSelector
ChunkImageComponent ChunkPixelDynamicRangeMin ChunkPixelDynamicRangeMax ChunkTimestampLatchValue
ChunkLineStatusAll ChunkCounterSelector ChunkCounterValue ChunkTimerSelector ChunkTimerValue
ChunkEncoderSelector ChunkScanLineSelector ChunkEncoderValue ChunkEncoderStatus
ChunkExposureTimeSelector ChunkLinePitch ChunkSourceID ChunkRegionID ChunkTransferBlockID
ChunkTransferStreamID ChunkTransferQueueCurrentBlockCount ChunkStreamChannelID
ChunkScan3dDistanceUnit ChunkScan3dOutputMode ChunkScan3dCoordinateSystem
ChunkScan3dCoordinateSystemReference ChunkScan3dCoordinateSelector ChunkScan3dCoordinateScale
ChunkScan3dCoordinateOffset ChunkScan3dInvalidDataFlag ChunkScan3dInvalidDataValue
ChunkScan3dAxisMin ChunkScan3dAxisMax ChunkScan3dCoordinateTransformSelector
ChunkScan3dTransformValue ChunkScan3dCoordinateReferenceSelector ChunkScan3dCoordinateReferenceValue
TestPendingAck DeviceTapGeometry GevPhysicalLinkConfiguration GevCurrentPhysicalLinkConfiguration
GevActiveLinkCount GevPAUSEFrameReception GevPAUSEFrameTransmission GevIPConfigurationStatus
GevDiscoveryAckDelay GevGVCPExtendedStatusCodesSelector GevGVCPExtendedStatusCodes
GevPrimaryApplicationSwitchoverKey GevGVSPExtendedIDMode GevPrimaryApplicationSocket
GevPrimaryApplicationIPAddress GevSCCFGPacketResendDestination GevSCCFGAllInTransmission
GevSCZoneCount GevSCZoneDirectionAll GevSCZoneConfigurationLock aPAUSEMACCtrlFramesTransmitted
aPAUSEMACCtrlFramesReceived ClConfiguration ClTimeSlotsCount CxpLinkConfigurationStatus
CxpLinkConfigurationPreferred CxpLinkConfiguration CxpConnectionSelector CxpConnectionTestMode
CxpConnectionTestErrorCount CxpConnectionTestPacketCount CxpPoCxpAuto CxpPoCxpTurnOff
CxpPoCxpTripReset CxpPoCxpStatus
""".split()

TL_DEVICE_FEATURES = """
DeviceID DeviceSerialNumber DeviceVendorName DeviceModelName DeviceType DeviceDisplayName
DeviceAccessStatus DeviceVersion DeviceUserID DeviceDriverVersion DeviceIsUpdater GevCCP
GUIXMLLocation GUIXMLPath GenICamXMLLocation GenICamXMLPath GevDeviceIPAddress GevDeviceSubnetMask
GevDeviceMACAddress GevDeviceGateway DeviceLinkSpeed GevVersionMajor GevVersionMinor
GevDeviceModeIsBigEndian GevDeviceReadAndWriteTimeout GevDeviceMaximumRetryCount GevDevicePort
GevDeviceDiscoverMaximumPacketSize GevDeviceMaximumPacketSize GevDeviceIsWrongSubnet
DeviceMulticastMonitorMode DeviceEndianessMechanism DeviceInstanceId DeviceCurrentSpeed
DeviceU3VProtocol
""".split()

TL_INTERFACE_FEATURES = """
InterfaceID InterfaceDisplayName InterfaceType GevInterfaceGateway GevInterfaceMACAddress
GevInterfaceIPAddress GevInterfaceSubnetMask POEStatus GevActionDeviceKey GevActionGroupKey
GevActionGroupMask GevActionTime ActionCommand DeviceUnlock DeviceUpdateList DeviceCount
DeviceSelector DeviceID DeviceVendorName DeviceModelName DeviceAccessStatus GevDeviceIPAddress
GevDeviceSubnetMask GevDeviceMACAddress AutoForceIP IncompatibleDeviceCount
IncompatibleDeviceSelector IncompatibleDeviceID IncompatibleDeviceVendorName
IncompatibleDeviceModelName IncompatibleGevDeviceIPAddress IncompatibleGevDeviceSubnetMask
IncompatibleGevDeviceMACAddress
""".split()

TL_STREAM_FEATURES = """
StreamID StreamType StreamTotalBufferCount StreamDefaultBufferCount StreamDefaultBufferCountMax
StreamDefaultBufferCountMode StreamBufferCountManual StreamBufferCountResult StreamBufferCountMax
StreamBufferCountMode StreamBufferHandlingMode StreamCRCCheckEnable GevPacketResendMode
GevMaximumNumberResendRequests GevPacketResendTimeout GevMaximumNumberResendBuffers
GevTotalPacketCount GevFailedPacketCount GevResendPacketCount StreamFailedBufferCount
StreamBufferUnderrunCount GevResendRequestCount StreamBlockTransferSize
""".split()

# Enumerations and their entries, in entry order.
ENUMERATIONS = {
    "LUTSelector": "LUT1".split(),
    "ExposureMode": "Timed TriggerWidth".split(),
    "AcquisitionMode": "Continuous SingleFrame MultiFrame".split(),
    "TriggerSource": """
        Software Line0 Line1 Line2 Line3 UserOutput0 UserOutput1 UserOutput2 UserOutput3
        Counter0Start Counter1Start Counter0End Counter1End LogicBlock0 LogicBlock1 Action0
    """.split(),
    "TriggerActivation": "LevelLow LevelHigh FallingEdge RisingEdge AnyEdge".split(),
    "SensorShutterMode": "Global Rolling GlobalReset".split(),
    "TriggerMode": "Off On".split(),
    "TriggerOverlap": "Off ReadOut PreviousFrame".split(),
    "TriggerSelector": "AcquisitionStart FrameStart FrameBurstStart".split(),
    "ExposureAuto": "Off Once Continuous".split(),
    "EventSelector": "Error ExposureEnd SerialPortReceive".split(),
    "EventNotification": "On Off".split(),
    "LogicBlockSelector": "LogicBlock0 LogicBlock1".split(),
    "LogicBlockLUTInputActivation": "LevelLow LevelHigh FallingEdge RisingEdge AnyEdge".split(),
    "LogicBlockLUTInputSelector": "Input0 Input1 Input2 Input3".split(),
    "LogicBlockLUTInputSource": """
        Zero Line0 Line1 Line2 Line3 UserOutput0 UserOutput1 UserOutput2 UserOutput3 Counter0Start
        Counter1Start Counter0End Counter1End LogicBlock0 LogicBlock1 ExposureStart ExposureEnd
        FrameTriggerWait AcquisitionActive
    """.split(),
    "LogicBlockLUTSelector": "Value Enable".split(),
    "ColorTransformationSelector": "RGBtoRGB RGBtoYUV".split(),
    "RgbTransformLightSource": """
        General Tungsten2800K WarmFluorescent3000K CoolFluorescent4000K Daylight5000K Cloudy6500K
        Shade8000K Custom
    """.split(),
    "ColorTransformationValueSelector": "Gain00 Gain01 Gain02 Gain10 Gain11 Gain12 Gain20 Gain21 Gain22 Offset0 Offset1 Offset2".split(),
    "DeviceRegistersEndianness": "Little Big".split(),
    "DeviceScanType": "Areascan".split(),
    "DeviceCharacterSet": "UTF8 ASCII".split(),
    "DeviceTLType": "GigEVision CameraLink CameraLinkHS CoaXPress USB3Vision Custom".split(),
    "DevicePowerSupplySelector": "External".split(),
    "DeviceTemperatureSelector": "Sensor".split(),
    "DeviceIndicatorMode": "Inactive Active ErrorStatus".split(),
    "AutoExposureControlPriority": "Gain ExposureTime".split(),
    "AutoExposureMeteringMode": "Average Spot Partial CenterWeighted HistgramPeak".split(),
    "BalanceWhiteAutoProfile": "Indoor Outdoor".split(),
    "AutoAlgorithmSelector": "Awb Ae".split(),
    "AutoExposureTargetGreyValueAuto": "Off Continuous".split(),
    "AutoExposureLightingMode": "AutoDetect Backlight Frontlight Normal".split(),
    "GevIEEE1588Status": "Initializing Faulty Disabled Listening PreMaster Master Passive Uncalibrated Slave".split(),
    "GevIEEE1588Mode": "Auto SlaveOnly".split(),
    "GevIEEE1588ClockAccuracy": "Unknown".split(),
    "GevCCP": "OpenAccess ExclusiveAccess ControlAccess".split(),
    "GevSupportedOptionSelector": """
        UserDefinedName SerialNumber HeartbeatDisable LinkSpeed CCPApplicationSocket ManifestTable
        TestData DiscoveryAckDelay DiscoveryAckDelayWritable ExtendedStatusCodes Action PendingAck
        EventData Event PacketResend WriteMem CommandsConcatenation IPConfigurationLLA
        IPConfigurationDHCP IPConfigurationPersistentIP StreamChannelSourceSocket
        MessageChannelSourceSocket
    """.split(),
    "BlackLevelSelector": "All Analog Digital".split(),
    "BalanceWhiteAuto": "Off Once Continuous".split(),
    "GainAuto": "Off Once Continuous".split(),
    "BalanceRatioSelector": "Red Blue".split(),
    "GainSelector": "All".split(),
    "DefectCorrectionMode": "Average Highlight Zero".split(),
    "UserSetSelector": "Default UserSet0 UserSet1".split(),
    "UserSetDefault": "Default UserSet0 UserSet1".split(),
    "SerialPortBaudRate": """
        Baud300 Baud600 Baud1200 Baud2400 Baud4800 Baud9600 Baud14400 Baud19200 Baud38400
        Baud57600 Baud115200 Baud230400 Baud460800 Baud921600
    """.split(),
    "SerialPortParity": "None Odd Even Mark Space".split(),
    "SerialPortSelector": "SerialPort0".split(),
    "SerialPortStopBits": "Bits1 Bits1AndAHalf Bits2".split(),
    "SerialPortSource": "Line0 Line1 Line2 Line3 Off".split(),
    "SequencerMode": "Off On".split(),
    "SequencerConfigurationValid": "No Yes".split(),
    "SequencerSetValid": "No Yes".split(),
    "SequencerTriggerActivation": "RisingEdge FallingEdge AnyEdge LevelHigh LevelLow".split(),
    "SequencerConfigurationMode": "Off On".split(),
    "SequencerTriggerSource": "Off FrameStart".split(),
    "TransferQueueMode": "FirstInFirstOut".split(),
    "TransferOperationMode": "Continuous MultiBlock".split(),
    "TransferControlMode": "Basic Automatic UserControlled".split(),
    "ChunkGainSelector": "All Red Green Blue".split(),
    "ChunkSelector": """
        Image CRC FrameID OffsetX OffsetY Width Height ExposureTime Gain BlackLevel PixelFormat
        Timestamp SequencerSetActive SerialData ExposureEndLineStatusAll
    """.split(),
    "ChunkBlackLevelSelector": "All".split(),
    "ChunkPixelFormat": """
        Mono8 Mono12Packed Mono16 RGB8Packed YUV422Packed BayerGR8 BayerRG8 BayerGB8 BayerBG8
        YCbCr601_422_8_CbYCrY
    """.split(),
    "FileOperationStatus": "Success Failure Overflow".split(),
    "FileOpenMode": "Read Write ReadWrite".split(),
    "FileOperationSelector": "Open Close Read Write Delete".split(),
    "FileSelector": "UserSetDefault UserSet0 UserSet1 UserFile1 SerialPort0".split(),
    "BinningSelector": "All Sensor ISP".split(),
    "TestPatternGeneratorSelector": "Sensor PipelineStart".split(),
    "TestPattern": "Off Increment SensorTestPattern".split(),
    "PixelColorFilter": "None BayerRG BayerGB BayerGR BayerBG".split(),
    "AdcBitDepth": "Bit8 Bit10 Bit12 Bit14".split(),
    "DecimationHorizontalMode": "Discard".split(),
    "BinningVerticalMode": "Sum Average".split(),
    "PixelSize": """
        Bpp1 Bpp2 Bpp4 Bpp8 Bpp10 Bpp12 Bpp14 Bpp16 Bpp20 Bpp24 Bpp30 Bpp32 Bpp36 Bpp48 Bpp64
        Bpp96
    """.split(),
    "DecimationSelector": "All Sensor".split(),
    "ImageCompressionMode": "Off Lossless".split(),
    "BinningHorizontalMode": "Sum Average".split(),
    "PixelFormat": """
        Mono8 Mono16 RGB8Packed BayerGR8 BayerRG8 BayerGB8 BayerBG8 BayerGR16 BayerRG16 BayerGB16
        BayerBG16 Mono12Packed BayerGR12Packed BayerRG12Packed BayerGB12Packed BayerBG12Packed
        YUV411Packed YUV422Packed YUV444Packed Mono12p BayerGR12p BayerRG12p BayerGB12p BayerBG12p
        YCbCr8 YCbCr422_8 YCbCr411_8 BGR8 BGRa8 Mono10Packed BayerGR10Packed BayerRG10Packed
        BayerGB10Packed BayerBG10Packed Mono10p BayerGR10p BayerRG10p BayerGB10p BayerBG10p Mono1p
        Mono2p Mono4p Mono8s Mono10 Mono12 Mono14 BayerBG10 BayerBG12 BayerGB10 BayerGB12
        BayerGR10 BayerGR12 BayerRG10 BayerRG12 RGBa8 RGBa10 RGBa10p RGBa12 RGBa12p RGBa14 RGBa16
        RGB8 RGB8_Planar RGB10 RGB10_Planar RGB10p RGB10p32 RGB12 RGB12_Planar RGB12p RGB14 RGB16
        RGB16_Planar RGB565p BGRa10 BGRa10p BGRa12 BGRa12p BGRa14 BGRa16 BGR10 BGR10p BGR12 BGR12p
        BGR14 BGR16 BGR565p R8 R10 R12 R16 G8 G10 G12 G16 B8 B10 B12 B16 Coord3D_ABC8
        Coord3D_ABC8_Planar Coord3D_ABC10p Coord3D_ABC10p_Planar Coord3D_ABC12p
        Coord3D_ABC12p_Planar Coord3D_ABC16 Coord3D_ABC16_Planar Coord3D_ABC32f
        Coord3D_ABC32f_Planar Coord3D_AC8 Coord3D_AC8_Planar Coord3D_AC10p Coord3D_AC10p_Planar
        Coord3D_AC12p Coord3D_AC12p_Planar Coord3D_AC16 Coord3D_AC16_Planar Coord3D_AC32f
        Coord3D_AC32f_Planar Coord3D_A8 Coord3D_A10p Coord3D_A12p Coord3D_A16 Coord3D_A32f
        Coord3D_B8 Coord3D_B10p Coord3D_B12p Coord3D_B16 Coord3D_B32f Coord3D_C8 Coord3D_C10p
        Coord3D_C12p Coord3D_C16 Coord3D_C32f Confidence1 Confidence1p Confidence8 Confidence16
        Confidence32f BiColorBGRG8 BiColorBGRG10 BiColorBGRG10p BiColorBGRG12 BiColorBGRG12p
        BiColorRGBG8 BiColorRGBG10 BiColorRGBG10p BiColorRGBG12 BiColorRGBG12p SCF1WBWG8
        SCF1WBWG10 SCF1WBWG10p SCF1WBWG12 SCF1WBWG12p SCF1WBWG14 SCF1WBWG16 SCF1WGWB8 SCF1WGWB10
        SCF1WGWB10p SCF1WGWB12 SCF1WGWB12p SCF1WGWB14 SCF1WGWB16 SCF1WGWR8 SCF1WGWR10 SCF1WGWR10p
        SCF1WGWR12 SCF1WGWR12p SCF1WGWR14 SCF1WGWR16 SCF1WRWG8 SCF1WRWG10 SCF1WRWG10p SCF1WRWG12
        SCF1WRWG12p SCF1WRWG14 SCF1WRWG16 YCbCr8_CbYCr YCbCr10_CbYCr YCbCr10p_CbYCr YCbCr12_CbYCr
        YCbCr12p_CbYCr YCbCr411_8_CbYYCrYY YCbCr422_8_CbYCrY YCbCr422_10 YCbCr422_10_CbYCrY
        YCbCr422_10p YCbCr422_10p_CbYCrY YCbCr422_12 YCbCr422_12_CbYCrY YCbCr422_12p
        YCbCr422_12p_CbYCrY YCbCr601_8_CbYCr YCbCr601_10_CbYCr YCbCr601_10p_CbYCr
        YCbCr601_12_CbYCr YCbCr601_12p_CbYCr YCbCr601_411_8_CbYYCrYY YCbCr601_422_8
        YCbCr601_422_8_CbYCrY YCbCr601_422_10 YCbCr601_422_10_CbYCrY YCbCr601_422_10p
        YCbCr601_422_10p_CbYCrY YCbCr601_422_12 YCbCr601_422_12_CbYCrY YCbCr601_422_12p
        YCbCr601_422_12p_CbYCrY YCbCr709_8_CbYCr YCbCr709_10_CbYCr YCbCr709_10p_CbYCr
        YCbCr709_12_CbYCr YCbCr709_12p_CbYCr YCbCr709_411_8_CbYYCrYY YCbCr709_422_8
        YCbCr709_422_8_CbYCrY YCbCr709_422_10 YCbCr709_422_10_CbYCrY YCbCr709_422_10p
        YCbCr709_422_10p_CbYCrY YCbCr709_422_12 YCbCr709_422_12_CbYCrY YCbCr709_422_12p
        YCbCr709_422_12p_CbYCrY YUV8_UYV YUV411_8_UYYVYY YUV422_8 YUV422_8_UYVY Polarized8
        Polarized10p Polarized12p Polarized16 Raw16 Raw8 R12_Jpeg GR12_Jpeg GB12_Jpeg B12_Jpeg
    """.split(),
    "DecimationVerticalMode": "Discard".split(),
    "LineMode": "Input Output".split(),
    "LineSource": """
        Off Line0 Line1 Line2 Line3 UserOutput0 UserOutput1 UserOutput2 UserOutput3 Counter0Active
        Counter1Active LogicBlock0 LogicBlock1 ExposureActive FrameTriggerWait SerialPort0
        PPSSignal AllPixel AnyPixel
    """.split(),
    "LineInputFilterSelector": "Deglitch Debounce".split(),
    "UserOutputSelector": "UserOutput0 UserOutput1 UserOutput2 UserOutput3".split(),
    "LineFormat": "NoConnect TriState TTL LVDS RS422 OptoCoupled OpenDrain".split(),
    "LineSelector": "Line0 Line1 Line2 Line3".split(),
    "ExposureActiveMode": "Line1 AnyPixels AllPixels".split(),
    "CounterTriggerActivation": "LevelLow LevelHigh FallingEdge RisingEdge AnyEdge".split(),
    "CounterSelector": "Counter0 Counter1".split(),
    "CounterStatus": "CounterIdle CounterTriggerWait CounterActive CounterCompleted CounterOverflow".split(),
    "CounterTriggerSource": """
        Off Line0 Line1 Line2 Line3 UserOutput0 UserOutput1 UserOutput2 UserOutput3 Counter0Start
        Counter1Start Counter0End Counter1End LogicBlock0 LogicBlock1 ExposureStart ExposureEnd
        FrameTriggerWait
    """.split(),
    "CounterResetSource": """
        Off Line0 Line1 Line2 Line3 UserOutput0 UserOutput1 UserOutput2 UserOutput3 Counter0Start
        Counter1Start Counter0End Counter1End LogicBlock0 LogicBlock1 ExposureStart ExposureEnd
        FrameTriggerWait
    """.split(),
    "CounterEventSource": """
        Off MHzTick Line0 Line1 Line2 Line3 UserOutput0 UserOutput1 UserOutput2 UserOutput3
        Counter0Start Counter1Start Counter0End Counter1End LogicBlock0 LogicBlock1 ExposureStart
        ExposureEnd FrameTriggerWait
    """.split(),
    "CounterEventActivation": "LevelLow LevelHigh FallingEdge RisingEdge AnyEdge".split(),
    "CounterResetActivation": "LevelLow LevelHigh FallingEdge RisingEdge AnyEdge".split(),
    "DeviceType": "Transmitter Receiver Transceiver Peripheral".split(),
    "DeviceConnectionStatus": "Active Inactive".split(),
    "DeviceLinkThroughputLimitMode": "On Off".split(),
    "DeviceLinkHeartbeatMode": "On Off".split(),
    "DeviceStreamChannelType": "Transmitter Receiver".split(),
    "DeviceStreamChannelEndianness": "Big Little".split(),
    "DeviceClockSelector": "Sensor SensorDigitization CameraLink".split(),
    "DeviceSerialPortSelector": "CameraLink".split(),
    "DeviceSerialPortBaudRate": "Baud9600 Baud19200 Baud38400 Baud57600 Baud115200 Baud230400 Baud460800 Baud921600".split(),
    "SensorTaps": "One Two Three Four Eight Ten".split(),
    "SensorDigitizationTaps": "One Two Three Four Eight Ten".split(),
    "RegionSelector": "Region0 Region1 Region2 All".split(),
    "RegionMode": "Off On".split(),
    "RegionDestination": "Stream0 Stream1 Stream2".split(),
    "ImageComponentSelector": "Intensity Color Infrared Ultraviolet Range Disparity Confidence Scatter".split(),
    "PixelFormatInfoSelector": """
        Mono1p Mono2p Mono4p Mono8 Mono8s Mono10 Mono10p Mono12 Mono12p Mono14 Mono16 BayerBG8
        BayerBG10 BayerBG10p BayerBG12 BayerBG12p BayerBG16 BayerGB8 BayerGB10 BayerGB10p
        BayerGB12 BayerGB12p BayerGB16 BayerGR8 BayerGR10 BayerGR10p BayerGR12 BayerGR12p
        BayerGR16 BayerRG8 BayerRG10 BayerRG10p BayerRG12 BayerRG12p BayerRG16 RGBa8 RGBa10
        RGBa10p RGBa12 RGBa12p RGBa14 RGBa16 RGB8 RGB8_Planar RGB10 RGB10_Planar RGB10p RGB10p32
        RGB12 RGB12_Planar RGB12p RGB14 RGB16 RGB16_Planar RGB565p BGRa8 BGRa10 BGRa10p BGRa12
        BGRa12p BGRa14 BGRa16 BGR8 BGR10 BGR10p BGR12 BGR12p BGR14 BGR16 BGR565p R8 R10 R12 R16 G8
        G10 G12 G16 B8 B10 B12 B16 Coord3D_ABC8 Coord3D_ABC8_Planar Coord3D_ABC10p
        Coord3D_ABC10p_Planar Coord3D_ABC12p Coord3D_ABC12p_Planar Coord3D_ABC16
        Coord3D_ABC16_Planar Coord3D_ABC32f Coord3D_ABC32f_Planar Coord3D_AC8 Coord3D_AC8_Planar
        Coord3D_AC10p Coord3D_AC10p_Planar Coord3D_AC12p Coord3D_AC12p_Planar Coord3D_AC16
        Coord3D_AC16_Planar Coord3D_AC32f Coord3D_AC32f_Planar Coord3D_A8 Coord3D_A10p
        Coord3D_A12p Coord3D_A16 Coord3D_A32f Coord3D_B8 Coord3D_B10p Coord3D_B12p Coord3D_B16
        Coord3D_B32f Coord3D_C8 Coord3D_C10p Coord3D_C12p Coord3D_C16 Coord3D_C32f Confidence1
        Confidence1p Confidence8 Confidence16 Confidence32f BiColorBGRG8 BiColorBGRG10
        BiColorBGRG10p BiColorBGRG12 BiColorBGRG12p BiColorRGBG8 BiColorRGBG10 BiColorRGBG10p
        BiColorRGBG12 BiColorRGBG12p SCF1WBWG8 SCF1WBWG10 SCF1WBWG10p SCF1WBWG12 SCF1WBWG12p
        SCF1WBWG14 SCF1WBWG16 SCF1WGWB8 SCF1WGWB10 SCF1WGWB10p SCF1WGWB12 SCF1WGWB12p SCF1WGWB14
        SCF1WGWB16 SCF1WGWR8 SCF1WGWR10 SCF1WGWR10p SCF1WGWR12 SCF1WGWR12p SCF1WGWR14 SCF1WGWR16
        SCF1WRWG8 SCF1WRWG10 SCF1WRWG10p SCF1WRWG12 SCF1WRWG12p SCF1WRWG14 SCF1WRWG16 YCbCr8
        YCbCr8_CbYCr YCbCr10_CbYCr YCbCr10p_CbYCr YCbCr12_CbYCr YCbCr12p_CbYCr YCbCr411_8
        YCbCr411_8_CbYYCrYY YCbCr422_8 YCbCr422_8_CbYCrY YCbCr422_10 YCbCr422_10_CbYCrY
        YCbCr422_10p YCbCr422_10p_CbYCrY YCbCr422_12 YCbCr422_12_CbYCrY YCbCr422_12p
        YCbCr422_12p_CbYCrY YCbCr601_8_CbYCr YCbCr601_10_CbYCr YCbCr601_10p_CbYCr
        YCbCr601_12_CbYCr YCbCr601_12p_CbYCr YCbCr601_411_8_CbYYCrYY YCbCr601_422_8
        YCbCr601_422_8_CbYCrY YCbCr601_422_10 YCbCr601_422_10_CbYCrY YCbCr601_422_10p
        YCbCr601_422_10p_CbYCrY YCbCr601_422_12 YCbCr601_422_12_CbYCrY YCbCr601_422_12p
        YCbCr601_422_12p_CbYCrY YCbCr709_8_CbYCr YCbCr709_10_CbYCr YCbCr709_10p_CbYCr
        YCbCr709_12_CbYCr YCbCr709_12p_CbYCr YCbCr709_411_8_CbYYCrYY YCbCr709_422_8
        YCbCr709_422_8_CbYCrY YCbCr709_422_10 YCbCr709_422_10_CbYCrY YCbCr709_422_10p
        YCbCr709_422_10p_CbYCrY YCbCr709_422_12 YCbCr709_422_12_CbYCrY YCbCr709_422_12p
        YCbCr709_422_12p_CbYCrY YUV8_UYV YUV411_8_UYYVYY YUV422_8 YUV422_8_UYVY Polarized8
        Polarized10p Polarized12p Polarized16
    """.split(),
    "Deinterlacing": "Off LineDuplication Weave".split(),
    "ImageCompressionRateOption": "FixBitrate FixQuality".split(),
    "ImageCompressionJPEGFormatOption": "Lossless BaselineStandard BaselineOptimized Progressive".split(),
    "AcquisitionStatusSelector": """
        AcquisitionTriggerWait AcquisitionActive AcquisitionTransfer FrameTriggerWait FrameActive
        ExposureActive
    """.split(),
    "ExposureTimeMode": "Common Individual".split(),
    "ExposureTimeSelector": "Common Red Green Blue Cyan Magenta Yellow Infrared Ultraviolet Stage1 Stage2".split(),
    "GainAutoBalance": "Off Once Continuous".split(),
    "BlackLevelAuto": "Off Once Continuous".split(),
    "BlackLevelAutoBalance": "Off Once Continuous".split(),
    "WhiteClipSelector": "All Red Green Blue Y U V Tap1 Tap2".split(),
    "TimerSelector": "Timer0 Timer1 Timer2".split(),
    "TimerStatus": "TimerIdle TimerTriggerWait TimerActive TimerCompleted".split(),
    "TimerTriggerSource": """
        Off AcquisitionTrigger AcquisitionStart AcquisitionEnd FrameTrigger FrameStart FrameEnd
        FrameBurstStart FrameBurstEnd LineTrigger LineStart LineEnd ExposureStart ExposureEnd
        Line0 Line1 Line2 UserOutput0 UserOutput1 UserOutput2 Counter0Start Counter1Start
        Counter2Start Counter0End Counter1End Counter2End Timer0Start Timer1Start Timer2Start
        Timer0End Timer1End Timer2End Encoder0 Encoder1 Encoder2 SoftwareSignal0 SoftwareSignal1
        SoftwareSignal2 Action0 Action1 Action2 LinkTrigger0 LinkTrigger1 LinkTrigger2
    """.split(),
    "TimerTriggerActivation": "RisingEdge FallingEdge AnyEdge LevelHigh LevelLow".split(),
    "EncoderSelector": "Encoder0 Encoder1 Encoder2".split(),
    "EncoderSourceA": "Off Line0 Line1 Line2".split(),
    "EncoderSourceB": "Off Line0 Line1 Line2".split(),
    "EncoderMode": "FourPhase HighResolution".split(),
    "EncoderOutputMode": "Off PositionUp PositionDown DirectionUp DirectionDown Motion".split(),
    "EncoderStatus": "EncoderUp EncoderDown EncoderIdle EncoderStatic".split(),
    "EncoderResetSource": """
        Off AcquisitionTrigger AcquisitionStart AcquisitionEnd FrameTrigger FrameStart FrameEnd
        ExposureStart ExposureEnd Line0 Line1 Line2 Counter0Start Counter1Start Counter2Start
        Counter0End Counter1End Counter2End Timer0Start Timer1Start Timer2Start Timer0End
        Timer1End Timer2End UserOutput0 UserOutput1 UserOutput2 SoftwareSignal0 SoftwareSignal1
        SoftwareSignal2 Action0 Action1 Action2 LinkTrigger0 LinkTrigger1 LinkTrigger2
    """.split(),
    "EncoderResetActivation": "RisingEdge FallingEdge AnyEdge LevelHigh LevelLow".split(),
    "SoftwareSignalSelector": "SoftwareSignal0 SoftwareSignal1 SoftwareSignal2".split(),
    "ActionUnconditionalMode": "Off On".split(),
    "SourceSelector": "Source0 Source1 Source2 All".split(),
    "TransferSelector": "Stream0 Stream1 Stream2 All".split(),
    "TransferTriggerSelector": """
        TransferStart TransferStop TransferAbort TransferPause TransferResume TransferActive
        TransferBurstStart TransferBurstStop
    """.split(),
    "TransferTriggerMode": "Off On".split(),
    "TransferTriggerSource": """
        Line0 Line1 Line2 Counter0Start Counter1Start Counter2Start Counter0End Counter1End
        Counter2End Timer0Start Timer1Start Timer2Start Timer0End Timer1End Timer2End
        SoftwareSignal0 SoftwareSignal1 SoftwareSignal2 Action0 Action1 Action2
    """.split(),
    "TransferTriggerActivation": "RisingEdge FallingEdge AnyEdge LevelHigh LevelLow".split(),
    "TransferStatusSelector": "Streaming Paused Stopping Stopped QueueOverflow".split(),
    "TransferComponentSelector": "Red Green Blue All".split(),
    "Scan3dDistanceUnit": "Millimeter Inch".split(),
    "Scan3dCoordinateSystem": "Cartesian Spherical Cylindrical".split(),
    "Scan3dOutputMode": """
        UncalibratedC CalibratedABC_Grid CalibratedABC_PointCloud CalibratedAC
        CalibratedAC_Linescan CalibratedC CalibratedC_Linescan RectifiedC RectifiedC_Linescan
        DisparityC DisparityC_Linescan
    """.split(),
    "Scan3dCoordinateSystemReference": "Anchor Transformed".split(),
    "Scan3dCoordinateSelector": "CoordinateA CoordinateB CoordinateC".split(),
    "Scan3dCoordinateTransformSelector": "RotationX RotationY RotationZ TranslationX TranslationY TranslationZ".split(),
    "Scan3dCoordinateReferenceSelector": "RotationX RotationY RotationZ TranslationX TranslationY TranslationZ".split(),
    "ChunkImageComponent": "Intensity Color Infrared Ultraviolet Range Disparity Confidence Scatter".split(),
    "ChunkCounterSelector": "Counter0 Counter1 Counter2".split(),
    "ChunkTimerSelector": "Timer0 Timer1 Timer2".split(),
    "ChunkEncoderSelector": "Encoder0 Encoder1 Encoder2".split(),
    "ChunkEncoderStatus": "EncoderUp EncoderDown EncoderIdle EncoderStatic".split(),
    "ChunkExposureTimeSelector": "Common Red Green Blue Cyan Magenta Yellow Infrared Ultraviolet Stage1 Stage2".split(),
    "ChunkSourceID": "Source0 Source1 Source2".split(),
    "ChunkRegionID": "Region0 Region1 Region2".split(),
    "ChunkTransferStreamID": "Stream0 Stream1 Stream2 Stream3".split(),
    "ChunkScan3dDistanceUnit": "Millimeter Inch".split(),
    "ChunkScan3dOutputMode": """
        UncalibratedC CalibratedABC_Grid CalibratedABC_PointCloud CalibratedAC
        CalibratedAC_Linescan CalibratedC CalibratedC_Linescan RectifiedC RectifiedC_Linescan
        DisparityC DisparityC_Linescan
    """.split(),
    "ChunkScan3dCoordinateSystem": "Cartesian Spherical Cylindrical".split(),
    "ChunkScan3dCoordinateSystemReference": "Anchor Transformed".split(),
    "ChunkScan3dCoordinateSelector": "CoordinateA CoordinateB CoordinateC".split(),
    "ChunkScan3dCoordinateTransformSelector": "RotationX RotationY RotationZ TranslationX TranslationY TranslationZ".split(),
    "ChunkScan3dCoordinateReferenceSelector": "RotationX RotationY RotationZ TranslationX TranslationY TranslationZ".split(),
    "DeviceTapGeometry": """
        Geometry_1X_1Y Geometry_1X2_1Y Geometry_1X2_1Y2 Geometry_2X_1Y Geometry_2X_1Y2
        Geometry_2XE_1Y Geometry_2XE_1Y2 Geometry_2XM_1Y Geometry_2XM_1Y2 Geometry_1X_1Y2
        Geometry_1X_2YE Geometry_1X3_1Y Geometry_3X_1Y Geometry_1X Geometry_1X2 Geometry_2X
        Geometry_2XE Geometry_2XM Geometry_1X3 Geometry_3X Geometry_1X4_1Y Geometry_4X_1Y
        Geometry_2X2_1Y Geometry_2X2E_1Y Geometry_2X2M_1Y Geometry_1X2_2YE Geometry_2X_2YE
        Geometry_2XE_2YE Geometry_2XM_2YE Geometry_1X4 Geometry_4X Geometry_2X2 Geometry_2X2E
        Geometry_2X2M Geometry_1X8_1Y Geometry_8X_1Y Geometry_4X2_1Y Geometry_2X2E_2YE
        Geometry_1X8 Geometry_8X Geometry_4X2 Geometry_4X2E Geometry_4X2E_1Y Geometry_1X10_1Y
        Geometry_10X_1Y Geometry_1X10 Geometry_10X
    """.split(),
    "GevPhysicalLinkConfiguration": "SingleLink MultiLink StaticLAG DynamicLAG".split(),
    "GevCurrentPhysicalLinkConfiguration": "SingleLink MultiLink StaticLAG DynamicLAG".split(),
    "GevIPConfigurationStatus": "None PersistentIP DHCP LLA ForceIP".split(),
    "GevGVCPExtendedStatusCodesSelector": "Version1_1 Version2_0".split(),
    "GevGVSPExtendedIDMode": "Off On".split(),
    "ClConfiguration": "Base Medium Full DualBase EightyBit".split(),
    "ClTimeSlotsCount": "One Two Three".split(),
    "CxpLinkConfigurationStatus": """
        None Pending CXP1_X1 CXP2_X1 CXP3_X1 CXP5_X1 CXP6_X1 CXP1_X2 CXP2_X2 CXP3_X2 CXP5_X2
        CXP6_X2 CXP1_X3 CXP2_X3 CXP3_X3 CXP5_X3 CXP6_X3 CXP1_X4 CXP2_X4 CXP3_X4 CXP5_X4 CXP6_X4
        CXP1_X5 CXP2_X5 CXP3_X5 CXP5_X5 CXP6_X5 CXP1_X6 CXP2_X6 CXP3_X6 CXP5_X6 CXP6_X6
    """.split(),
    "CxpLinkConfigurationPreferred": """
        CXP1_X1 CXP2_X1 CXP3_X1 CXP5_X1 CXP6_X1 CXP1_X2 CXP2_X2 CXP3_X2 CXP5_X2 CXP6_X2 CXP1_X3
        CXP2_X3 CXP3_X3 CXP5_X3 CXP6_X3 CXP1_X4 CXP2_X4 CXP3_X4 CXP5_X4 CXP6_X4 CXP1_X5 CXP2_X5
        CXP3_X5 CXP5_X5 CXP6_X5 CXP1_X6 CXP2_X6 CXP3_X6 CXP5_X6 CXP6_X6
    """.split(),
    "CxpLinkConfiguration": """
        Auto CXP1_X1 CXP2_X1 CXP3_X1 CXP5_X1 CXP6_X1 CXP1_X2 CXP2_X2 CXP3_X2 CXP5_X2 CXP6_X2
        CXP1_X3 CXP2_X3 CXP3_X3 CXP5_X3 CXP6_X3 CXP1_X4 CXP2_X4 CXP3_X4 CXP5_X4 CXP6_X4 CXP1_X5
        CXP2_X5 CXP3_X5 CXP5_X5 CXP6_X5 CXP1_X6 CXP2_X6 CXP3_X6 CXP5_X6 CXP6_X6
    """.split(),
    "CxpConnectionTestMode": "Off Mode1".split(),
    "CxpPoCxpStatus": "Auto Off Tripped".split(),
}


# ---------------------------------------------------------------------------------------------
# Camera features with their own definition; every other name gets the type its name implies.

PFNC = {
    "Mono8": 0x01080001, "Mono10": 0x01100003, "Mono12": 0x01100005, "Mono16": 0x01100007,
    "Mono10p": 0x010A0046, "Mono12p": 0x010C0047, "Mono12Packed": 0x010C0006,
    "BayerGR8": 0x01080008, "BayerRG8": 0x01080009, "BayerGB8": 0x0108000A, "BayerBG8": 0x0108000B,
    "BayerGR16": 0x0110002E, "BayerRG16": 0x0110002F, "BayerGB16": 0x01100030,
    "BayerBG16": 0x01100031, "RGB8": 0x02180014, "BGR8": 0x02180015,
    "RGB8Packed": 0x02180014, "YUV422Packed": 0x0210001F, "YCbCr601_422_8_CbYCrY": 0x02100044,
}
MONO_FORMATS = ["Mono8", "Mono10", "Mono12", "Mono16", "Mono10p", "Mono12p", "Mono12Packed"]
COLOR_FORMATS = ["BayerGR8", "BayerRG8", "BayerGB8", "BayerBG8", "BayerGR16", "BayerRG16",
                 "BayerGB16", "BayerBG16", "RGB8", "BGR8"]

# ---------------------------------------------------------------------------------------------
# Camera models. The default cameras look like real GigE Vision area-scan cameras of their kind:
# a monochrome one and a Bayer colour one, with the features and entries such a camera has. The
# full model (opt-in) offers every feature and entry above.

# Features no GigE Vision area-scan camera has: other transport layers and 3D output.
NOT_GIGE_AREASCAN = ("Cxp", "Cl", "DeviceTapGeometry", "DeviceSerialPort", "Scan3d", "ChunkScan3d")
# Features of a colour sensor.
COLOUR_FEATURES = ("ColorTransformation", "RgbTransformLightSource", "Saturation", "BalanceRatio",
                   "BalanceWhiteAuto", "GainAutoBalance", "BlackLevelAutoBalance")

# Entries a GigE Vision area-scan camera offers, by enumeration (others: every entry).
GIGE_ENTRIES = {
    "DeviceTLType": ["GigEVision"],
    "DeviceClockSelector": ["Sensor", "SensorDigitization"],
    "ImageComponentSelector": ["Intensity"],
    "ChunkImageComponent": ["Intensity"],
    "SensorTaps": ["One"],
    "SensorDigitizationTaps": ["One"],
    "ExposureTimeSelector": ["Common"],
    "ChunkExposureTimeSelector": ["Common"],
    "LineFormat": ["NoConnect", "TTL", "OptoCoupled"],
    "LineSource": ["Off", "UserOutput0", "UserOutput1", "UserOutput2", "UserOutput3", "Counter0Active",
                   "Counter1Active", "ExposureActive", "FrameTriggerWait"],
    "ExposureActiveMode": ["AllPixels"],
    "AutoExposureMeteringMode": ["Average", "Spot", "CenterWeighted"],
    "RegionSelector": ["Region0"],
    "RegionDestination": ["Stream0"],
    "SourceSelector": ["Source0"],
    "TransferSelector": ["Stream0"],
    "ChunkSourceID": ["Source0"],
    "ChunkRegionID": ["Region0"],
    "ChunkTransferStreamID": ["Stream0"],
}
MONO_ENTRIES = {
    "PixelColorFilter": ["None"],
    "ChunkPixelFormat": ["Mono8", "Mono12Packed", "Mono16"],
    "ChunkGainSelector": ["All"],
    "WhiteClipSelector": ["All"],
    "TransferComponentSelector": ["All"],
    "AutoAlgorithmSelector": ["Ae"],
    "PixelFormatInfoSelector": ["Mono8", "Mono10", "Mono10p", "Mono12", "Mono12p", "Mono16"],
}
COLOUR_ENTRIES = {
    "PixelColorFilter": ["None", "BayerRG"],
    "ChunkPixelFormat": ["Mono8", "Mono16", "RGB8Packed", "BayerRG8"],
    "ChunkGainSelector": ["All", "Red", "Green", "Blue"],
    "WhiteClipSelector": ["All", "Red", "Green", "Blue"],
    "TransferComponentSelector": ["Red", "Green", "Blue", "All"],
    "PixelFormatInfoSelector": ["Mono8", "Mono10", "Mono12", "Mono16", "BayerRG8", "BayerRG16", "RGB8", "BGR8"],
}

# Enumerations whose values the simulated device reads or that select registers: every model
# numbers them as the full one does (the device's behaviour depends on these values). The
# others are numbered as a device numbers its own entries: consecutively over the entries it
# has, so a model that lacks some entries gives the later ones other values than the full one.
DEVICE_NUMBERED = {"TriggerMode", "TriggerSource", "TriggerSelector", "AcquisitionMode",
                   "EventNotification", "EventSelector", "AcquisitionStatusSelector",
                   "UserSetSelector", "UserSetDefault", "ChunkSelector", "ActionUnconditionalMode",
                   "TestPattern", "PixelColorFilter", "PixelSize", "PixelFormat", "ChunkPixelFormat"}


class Model:
    def __init__(self, name, document, model_name, tooltip, drop=(), entries=None, formats=None):
        self.name, self.document, self.model_name, self.tooltip = name, document, model_name, tooltip
        self.drop = tuple(drop)
        self.entries = entries      # enumeration -> entries offered; None: every entry
        self.formats = formats      # PixelFormat entries; None: every format, colour ones on colour sensors

    def has(self, feature):
        return not feature.startswith(self.drop) if self.drop else True

    def offered(self, enumeration, entries):
        if self.entries is None or enumeration not in self.entries:
            return entries
        keep = self.entries[enumeration]
        return [e for e in entries if (e[0] if isinstance(e, tuple) else e) in keep]


MODELS = [
    Model("full", "Camera.xml", "KorvantisSimCamera", "Simulated area-scan camera"),
    Model("mono", "CameraMono.xml", "KorvantisSimMonoGigE", "Simulated monochrome GigE Vision area-scan camera",
          drop=NOT_GIGE_AREASCAN + COLOUR_FEATURES, entries={**GIGE_ENTRIES, **MONO_ENTRIES},
          formats=MONO_FORMATS),
    Model("color", "CameraColor.xml", "KorvantisSimColorGigE", "Simulated Bayer colour GigE Vision area-scan camera",
          drop=NOT_GIGE_AREASCAN, entries={**GIGE_ENTRIES, **COLOUR_ENTRIES},
          formats=["Mono8", "Mono10", "Mono12", "Mono16", "BayerRG8", "BayerRG16", "RGB8", "BGR8"]),
]

# Bootstrap registers (GigE Vision layout) that carry device information.
BOOTSTRAP = {
    "DeviceVendorName": (0x0048, 32), "DeviceModelName": (0x0068, 32),
    "DeviceVersion": (0x0088, 32), "DeviceManufacturerInfo": (0x00A8, 48),
    "DeviceSerialNumber": (0x00D8, 16), "DeviceUserID": (0x00E8, 16),
    "GevFirstURL": (0x0200, 512), "GevSecondURL": (0x0400, 512),
}

TRIGGER_SELECTED = ["TriggerMode", "TriggerSource", "TriggerActivation", "TriggerDelay",
                    "TriggerOverlap", "TriggerDivider", "TriggerMultiplier", "TriggerSoftware"]
LINE_SELECTED = ["LineMode", "LineSource", "LineInverter", "LineStatus", "LineFormat",
                 "LineFilterWidth"]
COUNTER_SELECTED = ["CounterTriggerActivation", "CounterValue", "CounterValueAtReset",
                    "CounterStatus", "CounterTriggerSource", "CounterDelay", "CounterResetSource",
                    "CounterEventSource", "CounterEventActivation", "CounterDuration",
                    "CounterResetActivation", "CounterReset"]
TIMER_SELECTED = ["TimerDuration", "TimerDelay", "TimerReset", "TimerValue", "TimerStatus",
                  "TimerTriggerSource", "TimerTriggerActivation"]
ENCODER_SELECTED = ["EncoderSourceA", "EncoderSourceB", "EncoderMode", "EncoderDivider",
                    "EncoderOutputMode", "EncoderStatus", "EncoderTimeout", "EncoderResetSource",
                    "EncoderResetActivation", "EncoderReset", "EncoderValue", "EncoderValueAtReset"]

# name -> dict of: kind, access, min, max, inc, pmax, unit, repr, default, sel, entries, vis,
#                  locked, tip, length, formats
SPECS = {
    # Image format
    "SensorWidth": dict(kind="Integer", access="RO", unit="px", vis="Expert",
                        tip="Effective width of the sensor in pixels."),
    "SensorHeight": dict(kind="Integer", access="RO", unit="px", vis="Expert",
                         tip="Effective height of the sensor in pixels."),
    "WidthMax": dict(kind="Integer", access="RO", unit="px", vis="Expert",
                     tip="Largest possible image width at the current binning and offset."),
    "HeightMax": dict(kind="Integer", access="RO", unit="px", vis="Expert",
                      tip="Largest possible image height at the current binning and offset."),
    "Width": dict(kind="Integer", min=16, pmax="WidthMax", inc=8, unit="px", locked=True,
                  vis="Beginner", tip="Width of the image provided by the device, in pixels."),
    "Height": dict(kind="Integer", min=8, pmax="HeightMax", inc=2, unit="px", locked=True,
                   vis="Beginner", tip="Height of the image provided by the device, in pixels."),
    "OffsetX": dict(kind="Integer", min=0, pmax="OffsetXMax", inc=8, unit="px", default=0,
                    vis="Beginner", locked=True,
                    tip="Horizontal offset from the origin to the region of interest."),
    "OffsetY": dict(kind="Integer", min=0, pmax="OffsetYMax", inc=2, unit="px", default=0,
                    vis="Beginner", locked=True,
                    tip="Vertical offset from the origin to the region of interest."),
    "BinningHorizontal": dict(kind="Integer", min=1, max=4, inc=1, default=1, locked=True,
                              tip="Number of horizontal pixels combined into one."),
    "BinningVertical": dict(kind="Integer", min=1, max=4, inc=1, default=1, locked=True,
                            tip="Number of vertical pixels combined into one."),
    "DecimationHorizontal": dict(kind="Integer", min=1, max=1, inc=1, default=1),
    "DecimationVertical": dict(kind="Integer", min=1, max=1, inc=1, default=1),
    "PixelFormat": dict(kind="Enumeration", locked=True, vis="Beginner",
                        entries=[(f, PFNC[f]) for f in MONO_FORMATS + COLOR_FORMATS],
                        colour_only=set(COLOR_FORMATS),
                        tip="Format of the pixels provided by the device."),
    "ChunkPixelFormat": dict(kind="Enumeration", access="RO",
                             entries="pfnc", tip="Pixel format of the image in the chunk data."),
    "PixelColorFilter": dict(kind="Enumeration", access="RO",
                             tip="Colour filter array of the sensor in the current pixel format."),
    "PixelSize": dict(kind="Enumeration", access="RO",
                      entries=[(e, int(e[3:])) for e in ["Bpp1", "Bpp2", "Bpp4", "Bpp8", "Bpp10",
                               "Bpp12", "Bpp14", "Bpp16", "Bpp20", "Bpp24", "Bpp30", "Bpp32",
                               "Bpp36", "Bpp48", "Bpp64", "Bpp96"]],
                      tip="Total size in bits of a pixel of the image."),
    "PixelDynamicRangeMin": dict(kind="Integer", access="RO"),
    "PixelDynamicRangeMax": dict(kind="Integer", access="RO"),
    "PayloadSize": dict(kind="Integer", access="RO", unit="B", vis="Expert",
                        tip="Bytes of one frame's payload: the image and, in chunk mode, its chunk data."),
    "TestPattern": dict(kind="Enumeration", vis="Beginner",
                        tip="Selects the type of test pattern generated by the device."),
    "ReverseX": dict(kind="Boolean", locked=False, tip="Flips the image horizontally."),
    "ReverseY": dict(kind="Boolean", locked=False, tip="Flips the image vertically."),
    "AdcBitDepth": dict(kind="Enumeration", default="Bit12"),
    # Acquisition
    "AcquisitionMode": dict(kind="Enumeration", vis="Beginner", locked=True,
                            tip="Sets the acquisition mode of the device."),
    "AcquisitionStart": dict(kind="Command", vis="Beginner", tip="Starts the acquisition of the device."),
    "AcquisitionStop": dict(kind="Command", vis="Beginner", tip="Stops the acquisition of the device at the end of the current frame."),
    "AcquisitionAbort": dict(kind="Command", tip="Aborts the acquisition immediately."),
    "AcquisitionFrameCount": dict(kind="Integer", min=1, max=65535, inc=1, default=1,
                                  tip="Number of frames to acquire in MultiFrame mode."),
    "AcquisitionBurstFrameCount": dict(kind="Integer", min=1, max=255, inc=1, default=1,
                                       tip="Number of frames to acquire for each FrameBurstStart trigger."),
    "AcquisitionFrameRate": dict(kind="Float", min=1.0, pmax="AcquisitionFrameRateMax", unit="Hz",
                                 default=30.0, vis="Beginner",
                                 tip="Frame rate of the acquisition when AcquisitionFrameRateEnable is on."),
    "AcquisitionFrameRateEnable": dict(kind="Boolean", default=0, vis="Beginner",
                                       tip="Limits the frame rate to AcquisitionFrameRate; off, the device runs as fast as its exposure allows."),
    "AcquisitionResultingFrameRate": dict(kind="Float", access="RO", unit="Hz",
                                          tip="Frame rate that the current settings give."),
    "AcquisitionStatus": dict(kind="Boolean", access="RO", sel="AcquisitionStatusSelector"),
    "TriggerSelector": dict(kind="Enumeration", selects=TRIGGER_SELECTED, vis="Beginner"),
    "TriggerMode": dict(kind="Enumeration", sel="TriggerSelector", vis="Beginner"),
    "TriggerSource": dict(kind="Enumeration", sel="TriggerSelector", vis="Beginner",
                          tip="Source of the selected trigger: Software (TriggerSoftware) or Action0 (action commands)."),
    "TriggerActivation": dict(kind="Enumeration", sel="TriggerSelector", default="RisingEdge"),
    "TriggerOverlap": dict(kind="Enumeration", sel="TriggerSelector"),
    "TriggerDelay": dict(kind="Float", sel="TriggerSelector", min=0.0, max=1000000.0, unit="us"),
    "TriggerDivider": dict(kind="Integer", sel="TriggerSelector", min=1, max=255, default=1),
    "TriggerMultiplier": dict(kind="Integer", sel="TriggerSelector", min=1, max=255, default=1),
    "TriggerSoftware": dict(kind="Command", sel="TriggerSelector", vis="Beginner",
                            tip="Generates a software trigger for the selected trigger."),
    "ExposureTime": dict(kind="Float", min=10.0, max=10000000.0, unit="us", default=10000.0,
                         vis="Beginner", tip="Exposure time in microseconds."),
    "ExposureAuto": dict(kind="Enumeration", vis="Beginner"),
    # Analog
    "GainSelector": dict(kind="Enumeration", selects=["Gain", "GainAuto"]),
    "Gain": dict(kind="Float", min=0.0, max=48.0, unit="dB", default=0.0, vis="Beginner",
                 sel="GainSelector", tip="Amplification of the video signal, in dB."),
    "GainAuto": dict(kind="Enumeration", sel="GainSelector"),
    "BlackLevelSelector": dict(kind="Enumeration",
                               selects=["BlackLevel", "BlackLevelRaw", "BlackLevelClampingEnable"]),
    "BlackLevel": dict(kind="Float", min=0.0, max=10.0, unit="%", sel="BlackLevelSelector",
                       tip="Offset of the video signal, in percent of the pixel range."),
    "BlackLevelRaw": dict(kind="Integer", min=0, max=1023, sel="BlackLevelSelector"),
    "BlackLevelClampingEnable": dict(kind="Boolean", sel="BlackLevelSelector", default=1),
    "Gamma": dict(kind="Float", min=0.25, max=4.0, default=1.0),
    "BalanceRatioSelector": dict(kind="Enumeration", selects=["BalanceRatio"]),
    "BalanceRatio": dict(kind="Float", min=0.25, max=8.0, default=1.0, sel="BalanceRatioSelector",
                         tip="Ratio of the selected colour component to green."),
    "Saturation": dict(kind="Float", min=0.0, max=4.0, default=1.0),
    "Sharpening": dict(kind="Float", min=0.0, max=8.0, default=1.0),
    "SharpeningThreshold": dict(kind="Float", min=0.0, max=1.0, default=0.25),
    # Device
    "DeviceVendorName": dict(kind="String", access="RO", vis="Beginner"),
    "DeviceModelName": dict(kind="String", access="RO", vis="Beginner"),
    "DeviceFamilyName": dict(kind="String", access="RO"),
    "DeviceVersion": dict(kind="String", access="RO"),
    "DeviceFirmwareVersion": dict(kind="String", access="RO"),
    "DeviceManufacturerInfo": dict(kind="String", access="RO"),
    "DeviceSerialNumber": dict(kind="String", access="RO", vis="Beginner"),
    "DeviceID": dict(kind="String", access="RO"),
    "DeviceUserID": dict(kind="String", tip="User-programmable device identifier."),
    "SensorDescription": dict(kind="String", access="RO"),
    "DeviceManifestPrimaryURL": dict(kind="String", access="RO", sel="DeviceManifestEntrySelector"),
    "DeviceManifestSecondaryURL": dict(kind="String", access="RO", sel="DeviceManifestEntrySelector"),
    "DeviceManifestEntrySelector": dict(kind="Integer", min=1, max=1, default=1,
                                        selects=["DeviceManifestXMLMajorVersion",
                                                 "DeviceManifestXMLMinorVersion",
                                                 "DeviceManifestXMLSubMinorVersion",
                                                 "DeviceManifestSchemaMajorVersion",
                                                 "DeviceManifestSchemaMinorVersion",
                                                 "DeviceManifestPrimaryURL",
                                                 "DeviceManifestSecondaryURL"]),
    "DeviceTemperatureSelector": dict(kind="Enumeration", selects=["DeviceTemperature"]),
    "DeviceTemperature": dict(kind="Float", access="RO", unit="C", sel="DeviceTemperatureSelector",
                              tip="Temperature of the selected part of the device, in degrees Celsius."),
    "DeviceLinkSpeed": dict(kind="Integer", access="RO", unit="Bps",
                            tip="Speed of transmission negotiated on the link, in bytes per second."),
    "DeviceLinkThroughputLimit": dict(kind="Integer", min=1000000, max=125000000, default=125000000,
                                      unit="Bps"),
    "DeviceLinkCurrentThroughput": dict(kind="Integer", access="RO", unit="Bps"),
    "DeviceMaxThroughput": dict(kind="Integer", access="RO", unit="Bps"),
    "DeviceUptime": dict(kind="Integer", access="RO", unit="s"),
    "LinkUptime": dict(kind="Integer", access="RO", unit="s"),
    "DeviceReset": dict(kind="Command", tip="Resets the device; it leaves the bus and comes back."),
    "FactoryReset": dict(kind="Command", tip="Returns every setting to its factory value and resets the device."),
    "MaxDeviceResetTime": dict(kind="Integer", access="RO", unit="ms"),
    "DeviceScanType": dict(kind="Enumeration", access="RO"),
    "DeviceTLType": dict(kind="Enumeration", access="RO"),
    "DeviceType": dict(kind="Enumeration", access="RO"),
    "DeviceCharacterSet": dict(kind="Enumeration", access="RO"),
    "DeviceRegistersEndianness": dict(kind="Enumeration", access="RO"),
    "DeviceTLVersionMajor": dict(kind="Integer", access="RO"),
    "DeviceTLVersionMinor": dict(kind="Integer", access="RO"),
    "DeviceTLVersionSubMinor": dict(kind="Integer", access="RO"),
    "DeviceSFNCVersionMajor": dict(kind="Integer", access="RO"),
    "DeviceSFNCVersionMinor": dict(kind="Integer", access="RO"),
    "DeviceSFNCVersionSubMinor": dict(kind="Integer", access="RO"),
    "DeviceStreamChannelCount": dict(kind="Integer", access="RO"),
    "DeviceEventChannelCount": dict(kind="Integer", access="RO"),
    "Timestamp": dict(kind="Integer", access="RO", unit="ns",
                      tip="Current value of the device's timestamp counter, in nanoseconds."),
    "TimestampLatch": dict(kind="Command", tip="Latches the timestamp counter into TimestampLatchValue."),
    "TimestampLatchValue": dict(kind="Integer", access="RO", unit="ns"),
    "TimestampReset": dict(kind="Command", tip="Resets the timestamp counter to 0."),
    "GevTimestampTickFrequency": dict(kind="Integer", access="RO", unit="Hz"),
    # User sets
    "UserSetSelector": dict(kind="Enumeration", selects=["UserSetLoad", "UserSetSave"],
                            vis="Beginner"),
    "UserSetLoad": dict(kind="Command", sel="UserSetSelector", vis="Beginner",
                        tip="Loads the selected user set into the active settings."),
    "UserSetSave": dict(kind="Command", sel="UserSetSelector", vis="Beginner",
                        tip="Saves the active settings to the selected user set (not to Default)."),
    "UserSetDefault": dict(kind="Enumeration", tip="User set loaded when the device powers up or resets."),
    # Events
    "EventSelector": dict(kind="Enumeration", selects=["EventNotification"]),
    "EventNotification": dict(kind="Enumeration", sel="EventSelector", default="Off"),
    "TestEventGenerate": dict(kind="Command", tip="Raises the EventTest device event."),
    "TriggerEventTest": dict(kind="Command", tip="Raises the EventTest device event."),
    # Chunks
    "ChunkModeActive": dict(kind="Boolean", locked=True,
                            tip="Appends the enabled chunks to every frame's payload."),
    "ChunkSelector": dict(kind="Enumeration", selects=["ChunkEnable"]),
    "ChunkEnable": dict(kind="Boolean", sel="ChunkSelector", locked=True),
    # Actions
    "ActionDeviceKey": dict(kind="Integer", access="WO", min=0, max=0xFFFFFFFF,
                            repr="HexNumber", tip="Device key that action commands must carry."),
    "ActionSelector": dict(kind="Integer", min=0, max=1, selects=["ActionGroupKey", "ActionGroupMask"]),
    "ActionGroupKey": dict(kind="Integer", sel="ActionSelector", min=0, max=0xFFFFFFFF, repr="HexNumber"),
    "ActionGroupMask": dict(kind="Integer", sel="ActionSelector", min=0, max=0xFFFFFFFF, repr="HexNumber"),
    "ActionQueueSize": dict(kind="Integer", access="RO"),
    "ActionUnconditionalMode": dict(kind="Enumeration"),
    # Transport
    "TLParamsLocked": dict(kind="Integer", min=0, max=1, vis="Invisible",
                           tip="Set while the stream runs: locks the features that change the payload."),
    "GevSCPSPacketSize": dict(kind="Integer", min=576, max=9000, inc=4, default=1500, unit="B"),
    "GevCurrentIPAddress": dict(kind="Integer", access="RO", repr="IPV4Address"),
    "GevCurrentSubnetMask": dict(kind="Integer", access="RO", repr="IPV4Address"),
    "GevCurrentDefaultGateway": dict(kind="Integer", access="RO", repr="IPV4Address"),
    "GevPersistentIPAddress": dict(kind="Integer", repr="IPV4Address"),
    "GevPersistentSubnetMask": dict(kind="Integer", repr="IPV4Address"),
    "GevPersistentDefaultGateway": dict(kind="Integer", repr="IPV4Address"),
    "GevMCDA": dict(kind="Integer", repr="IPV4Address"),
    "GevSCDA": dict(kind="Integer", repr="IPV4Address"),
    "GevPrimaryApplicationIPAddress": dict(kind="Integer", access="RO", repr="IPV4Address"),
    "GevMACAddress": dict(kind="Integer", access="RO", repr="MACAddress", length=8),
    "GevCCP": dict(kind="Enumeration"),
    "GevHeartbeatTimeout": dict(kind="Integer", min=500, max=600000, default=3000, unit="ms"),
    "GevNumberOfInterfaces": dict(kind="Integer", access="RO"),
    "GevFirstURL": dict(kind="String", access="RO"),
    "GevSecondURL": dict(kind="String", access="RO"),
    # Test registers
    "GuiXmlManifestAddress": dict(kind="Integer", access="RO", repr="HexNumber"),
    "Test0001": dict(kind="Integer"),
    "TestPendingAck": dict(kind="Integer", min=0, max=10000, unit="ms"),
    # Selectors of the I/O blocks
    "LineSelector": dict(kind="Enumeration", selects=LINE_SELECTED),
    "LineInputFilterSelector": dict(kind="Enumeration", selects=["LineFilterWidth"]),
    "LineStatus": dict(kind="Boolean", access="RO", sel="LineSelector"),
    "LineStatusAll": dict(kind="Integer", access="RO"),
    "UserOutputSelector": dict(kind="Enumeration", selects=["UserOutputValue"]),
    "UserOutputValue": dict(kind="Boolean", sel="UserOutputSelector"),
    "CounterSelector": dict(kind="Enumeration", selects=COUNTER_SELECTED),
    "TimerSelector": dict(kind="Enumeration", selects=TIMER_SELECTED),
    "EncoderSelector": dict(kind="Enumeration", selects=ENCODER_SELECTED),
    "SoftwareSignalSelector": dict(kind="Enumeration", selects=["SoftwareSignalPulse"]),
    "LUTSelector": dict(kind="Enumeration", selects=["LUTEnable", "LUTIndex", "LUTValue"]),
    "LUTIndex": dict(kind="Integer", min=0, max=255, selects=["LUTValue"]),
    "LUTValue": dict(kind="Integer", min=0, max=4095, sel="LUTIndex"),
    "LUTValueAll": dict(kind="Register", length=1024),
    "FileAccessBuffer": dict(kind="Register", length=1024),
    "AcquisitionStatusSelector": dict(kind="Enumeration", selects=["AcquisitionStatus"]),
    "ColorTransformationSelector": dict(kind="Enumeration", selects=["ColorTransformationEnable"]),
    "ColorTransformationValueSelector": dict(kind="Enumeration", selects=["ColorTransformationValue"]),
    "ColorTransformationValue": dict(kind="Float", min=-8.0, max=8.0,
                                     sel="ColorTransformationValueSelector"),
}

# Command names: actions rather than values.
COMMAND_SUFFIXES = ("Start", "Stop", "Reset", "Execute", "Load", "Save", "Abort", "Arm", "Pause",
                    "Resume", "Apply", "Restore", "Clear", "Latch", "Generate", "Pulse", "TurnOff",
                    "TripReset", "FireTestPacket", "Check", "End")
NOT_COMMANDS = {"SequencerSetStart", "AcquisitionStatus", "CounterValueAtReset", "EncoderValueAtReset"}
BOOLEAN_NAMES = {
    "ReverseX", "ReverseY", "LineInverter", "GevSCPSDoNotFragment", "GevSCPSBigEndian",
    "GevCurrentIPConfigurationLLA", "GevCurrentIPConfigurationDHCP",
    "GevCurrentIPConfigurationPersistentIP", "GevIEEE1588", "GevGVCPHeartbeatDisable",
    "GevSCCFGUnconditionalStreaming", "GevSCCFGExtendedChunkData",
    "GevSCCFGPacketResendDestination", "GevSCCFGAllInTransmission", "GevSupportedOption",
    "GevGVCPPendingAck", "GevPAUSEFrameReception", "GevPAUSEFrameTransmission",
    "DeviceRegistersValid", "SharpeningAuto", "LogicBlockLUTOutputValue",
    "ChunkScan3dInvalidDataFlag", "Scan3dInvalidDataFlag", "GevSCZoneConfigurationLock",
    "CxpPoCxpAuto",
}
FLOAT_NAMES = {
    "AcquisitionLineRate", "PowerSupplyCurrent", "PowerSupplyVoltage", "CompressionRatio",
    "ImageCompressionBitrate", "DeviceClockFrequency", "TimerDuration", "TimerDelay", "TimerValue",
    "EncoderTimeout", "WhiteClip", "ChunkExposureTime", "ChunkGain", "ChunkBlackLevel",
    "ChunkTimerValue", "DeviceLinkHeartbeatTimeout", "DeviceLinkCommandTimeout",
    "AutoExposureEVCompensation", "AutoExposureControlLoopDamping", "BalanceWhiteAutoDamping",
    "BalanceWhiteAutoLowerLimit", "BalanceWhiteAutoUpperLimit", "AutoExposureGainLowerLimit",
    "AutoExposureGainUpperLimit", "AutoExposureExposureTimeLowerLimit",
    "AutoExposureExposureTimeUpperLimit", "Scan3dCoordinateScale", "Scan3dCoordinateOffset",
    "Scan3dInvalidDataValue", "Scan3dAxisMin", "Scan3dAxisMax", "Scan3dTransformValue",
    "Scan3dCoordinateReferenceValue", "ChunkScan3dCoordinateScale", "ChunkScan3dCoordinateOffset",
    "ChunkScan3dInvalidDataValue", "ChunkScan3dAxisMin", "ChunkScan3dAxisMax",
    "ChunkScan3dTransformValue", "ChunkScan3dCoordinateReferenceValue", "DeviceConnectionSpeed",
}
STRING_NAMES = {"EventSerialData", "ChunkSerialData", "DeviceManifestPrimaryURL",
                "DeviceManifestSecondaryURL"}
REGISTER_NAMES = {"ChunkImage"}


def implied_kind(name):
    if name in ENUMERATIONS:
        return "Enumeration"
    if name in STRING_NAMES:
        return "String"
    if name in REGISTER_NAMES:
        return "Register"
    if name in FLOAT_NAMES:
        return "Float"
    if name in BOOLEAN_NAMES or name.endswith("Enable"):
        return "Boolean"
    if name.startswith("Event") or name.startswith("Chunk"):
        return "Integer"  # event data and chunk values
    if name in NOT_COMMANDS:
        return "Integer"
    if name in ("TriggerSoftware", "DeviceReset", "FactoryReset") or name.endswith(COMMAND_SUFFIXES):
        return "Command"
    return "Integer"


def implied_access(name, kind):
    if name.startswith("Event") and name not in ("EventSelector", "EventNotification"):
        return "RO"
    if name.startswith("Chunk") and name not in ("ChunkModeActive", "ChunkSelector", "ChunkEnable",
                                                 "ChunkGainSelector", "ChunkBlackLevelSelector",
                                                 "ChunkCounterSelector", "ChunkTimerSelector",
                                                 "ChunkEncoderSelector", "ChunkExposureTimeSelector",
                                                 "ChunkScanLineSelector", "ChunkPartSelector",
                                                 "ChunkScan3dCoordinateSelector",
                                                 "ChunkScan3dCoordinateTransformSelector",
                                                 "ChunkScan3dCoordinateReferenceSelector"):
        return "RO"
    if name.endswith(("Count", "Status", "Uptime")) and kind != "Command" and not name.startswith(
            ("Acquisition", "Transfer", "Trigger", "Source", "Sensor", "Gev", "Cl", "Enumeration")):
        return "RO"
    if name in ("DeviceConnectionStatus", "DeviceStreamChannelCount", "EnumerationCount",
                "PowerSupplyCurrent", "PowerSupplyVoltage", "DeviceClockFrequency",
                "SequencerConfigurationValid", "SequencerSetValid", "SequencerSetActive",
                "PixelFormatInfoID", "LinkErrorCount", "DeviceLinkConnectionCount",
                "GevSupportedOption", "GevIEEE1588Status", "GevIPConfigurationStatus",
                "GevCurrentPhysicalLinkConfiguration", "GevActiveLinkCount", "FileSize",
                "FileOperationResult", "FileOperationStatus", "CxpLinkConfigurationStatus",
                "CxpPoCxpStatus", "aPAUSEMACCtrlFramesTransmitted", "aPAUSEMACCtrlFramesReceived",
                "DeviceRegistersValid", "LogicBlockLUTOutputValue"):
        return "RO"
    return "RW"


CATEGORY_RULES = [
    ("ChunkDataControl", ("Chunk",)),
    ("EventControl", ("Event", "TestEventGenerate", "TriggerEventTest")),
    ("Scan3dControl", ("Scan3d",)),
    ("AcquisitionControl", ("Acquisition", "Trigger", "Exposure", "SensorShutterMode")),
    ("ImageFormatControl", ("Width", "Height", "Offset", "Pixel", "Binning", "Decimation",
                            "SensorWidth", "SensorHeight", "TestPattern", "Reverse", "AdcBitDepth",
                            "CompressionRatio", "ImageCompression", "ImageComponent", "Region",
                            "IspEnable", "AdaptiveCompressionEnable", "Deinterlacing", "LinePitch")),
    ("LogicBlockControl", ("LogicBlock",)),
    ("ColorTransformationControl", ("ColorTransformation", "RgbTransform", "Saturation")),
    ("AutoAlgorithmControl", ("Aas", "AutoExposure", "BalanceWhiteAuto", "AutoAlgorithm")),
    ("AnalogControl", ("Gain", "BlackLevel", "Gamma", "Balance", "Sharpening", "WhiteClip")),
    ("LUTControl", ("LUT",)),
    ("DefectCorrectionControl", ("Defect",)),
    ("UserSetControl", ("UserSet",)),
    ("SerialPortControl", ("Serial",)),
    ("SequencerControl", ("Sequencer",)),
    ("TransferControl", ("Transfer",)),
    ("FileAccessControl", ("File",)),
    ("DigitalIOControl", ("Line", "UserOutput")),
    ("CounterAndTimerControl", ("Counter", "Timer")),
    ("EncoderControl", ("Encoder",)),
    ("SoftwareSignalControl", ("SoftwareSignal",)),
    ("ActionControl", ("Action",)),
    ("SourceControl", ("Source",)),
    ("TransportLayerControl", ("Gev", "PayloadSize", "TLParamsLocked", "PacketResend", "LinkErrorCount",
                               "aPAUSE", "Cl", "Cxp", "DeviceTapGeometry")),
    ("TestControl", ("Test", "V3_3Enable", "GuiXmlManifestAddress")),
    ("DeviceControl", ("",)),
]


def category_of(name):
    for cat, prefixes in CATEGORY_RULES:
        if name.startswith(prefixes):
            return cat
    return "DeviceControl"


# ---------------------------------------------------------------------------------------------
# XML writing

NAMESPACE_ATTRS = ('xmlns="http://www.genicam.org/GenApi/Version_1_1" '
                   'xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" '
                   'xsi:schemaLocation="http://www.genicam.org/GenApi/Version_1_1 '
                   'http://www.genicam.org/GenApi/GenApiSchema_Version_1_1.xsd"')


class Writer:
    """Collects the nodes of one node map and lays out its registers."""

    def __init__(self, port, first_address):
        self.port = port
        self.next_address = first_address
        self.nodes = []       # XML text of each node, in order
        self.categories = {}  # category -> [feature names]
        self.defaults = []    # (register name, kind, value)
        self.selectors = {}   # selected feature -> selector feature
        self.selector_counts = {}

    def allocate(self, size, align=8):
        a = (self.next_address + align - 1) // align * align
        self.next_address = a + size
        return a

    def register(self, reg_type, name, length, access, selector=None, address=None, extra="",
                 sign="Unsigned"):
        count, stride = 1, length
        index = ""
        if selector:
            count = self.selector_counts[selector]
            index = '      <pIndex Offset="%d">%sReg</pIndex>\n' % (stride, selector)
        if address is None:
            address = self.allocate(stride * count)
        text = '  <%s Name="%s">\n' % (reg_type, name)
        text += '    <Visibility>Invisible</Visibility>\n'
        text += '    <Address>0x%X</Address>\n' % address
        text += index.replace("      ", "    ")
        text += '    <Length>%d</Length>\n' % length
        text += '    <AccessMode>%s</AccessMode>\n' % access
        text += '    <pPort>%s</pPort>\n' % self.port
        text += '    <Cachable>NoCache</Cachable>\n'
        text += extra
        if reg_type in ("IntReg", "MaskedIntReg"):
            text += '    <Sign>%s</Sign>\n' % sign
        if reg_type in ("IntReg", "FloatReg", "MaskedIntReg"):
            text += '    <Endianess>LittleEndian</Endianess>\n'
        text += '  </%s>\n' % reg_type
        self.nodes.append(text)
        return address

    def feature(self, name, kind, spec, category, enums):
        access = spec.get("access") or "RW"
        vis = spec.get("vis", "Expert" if not spec.get("guru") else "Guru")
        tip = spec.get("tip", "")
        sel = spec.get("sel")
        reg_access = "RO" if access == "RO" else ("WO" if access == "WO" else "RW")
        head = '  <%s Name="%s" NameSpace="Standard">\n' % (kind, name)
        if tip:
            head += '    <ToolTip>%s</ToolTip>\n' % escape(tip)
        head += '    <DisplayName>%s</DisplayName>\n' % display_name(name)
        head += '    <Visibility>%s</Visibility>\n' % vis
        if spec.get("locked"):
            lock = spec["locked"] if isinstance(spec["locked"], str) else "TLParamsLocked"
            head += '    <pIsLocked>%s</pIsLocked>\n' % lock
        if access in ("RO", "WO") and kind not in ("String", "Register"):
            head += '    <ImposedAccessMode>%s</ImposedAccessMode>\n' % access
        selects = spec.get("selects", [])
        tail = "".join('    <pSelected>%s</pSelected>\n' % s for s in selects)
        reg = spec.get("reg", name + "Reg")
        own_register = "reg" not in spec
        if kind == "Integer":
            body = '    <pValue>%s</pValue>\n' % reg
            body += limits(spec, "%d")
            if spec.get("unit"):
                body += '    <Unit>%s</Unit>\n' % spec["unit"]
            body += '    <Representation>%s</Representation>\n' % spec.get("repr", "Linear")
            self.nodes.append(head + body + tail + '  </Integer>\n')
            if own_register:
                self.register("IntReg", reg, 8, reg_access, sel, sign="Signed")
                self.default(reg, "int", spec.get("default", max(spec.get("min", 0), 0)))
        elif kind == "Float":
            body = '    <pValue>%s</pValue>\n' % reg
            body += limits(spec, "%.17g")
            if spec.get("unit"):
                body += '    <Unit>%s</Unit>\n' % spec["unit"]
            body += '    <Representation>Linear</Representation>\n'
            self.nodes.append(head + body + tail + '  </Float>\n')
            self.register("FloatReg", reg, 8, reg_access, sel)
            self.default(reg, "float", spec.get("default", max(spec.get("min", 0.0), 0.0)))
        elif kind == "Boolean":
            body = '    <pValue>%s</pValue>\n    <OnValue>1</OnValue>\n    <OffValue>0</OffValue>\n' % reg
            self.nodes.append(head + body + tail + '  </Boolean>\n')
            self.register("IntReg", reg, 4, reg_access, sel)
            self.default(reg, "int", spec.get("default"))
        elif kind == "Command":
            body = '    <pValue>%s</pValue>\n    <CommandValue>1</CommandValue>\n' % reg
            self.nodes.append(head + body + tail + '  </Command>\n')
            self.register("IntReg", reg, 4, "RW", sel)
        elif kind == "Enumeration":
            entries = spec.get("entries")
            if entries == "pfnc":
                entries = [(e, PFNC[e]) for e in enums[name]]
            elif entries is None:
                entries = [(e, i) for i, e in enumerate(enums[name])]
            body = ""
            for entry, value in entries:
                body += '    <EnumEntry Name="EnumEntry_%s_%s" NameSpace="Standard">\n' % (name, entry)
                body += '      <DisplayName>%s</DisplayName>\n' % entry
                if entry in spec.get("colour_only", ()):
                    body += '      <pIsImplemented>DeviceColorSensorReg</pIsImplemented>\n'
                body += '      <Value>%d</Value>\n' % value
                body += '      <Symbolic>%s</Symbolic>\n' % entry
                body += '    </EnumEntry>\n'
            body += '    <pValue>%s</pValue>\n' % reg
            self.nodes.append(head + body + tail + '  </Enumeration>\n')
            if own_register:
                self.register("IntReg", reg, 4, reg_access, sel)
                d = spec.get("default")
                value = dict(entries)[d] if d is not None else entries[0][1]
                self.default(reg, "int", value)
            if selects:
                for s in selects:
                    self.selectors[s] = name
        elif kind == "String":
            length = spec.get("length", 64)
            address = None
            if name in BOOTSTRAP and self.port == "Device":
                address, length = BOOTSTRAP[name]
            text = head.replace('<String ', '<StringReg ')
            if address is None:
                count = self.selector_counts[sel] if sel else 1
                address = self.allocate(length * count)
            text += '    <Address>0x%X</Address>\n' % address
            if sel:
                text += '    <pIndex Offset="%d">%sReg</pIndex>\n' % (length, sel)
            text += '    <Length>%d</Length>\n' % length
            text += '    <AccessMode>%s</AccessMode>\n' % reg_access
            text += '    <pPort>%s</pPort>\n' % self.port
            text += '    <Cachable>NoCache</Cachable>\n'
            self.nodes.append(text + tail + '  </StringReg>\n')
            if spec.get("default") is not None:
                self.default(name, "string", spec["default"])
        elif kind == "Register":
            length = spec.get("length", 64)
            text = head + '    <Address>0x%X</Address>\n' % self.allocate(length)
            text += '    <Length>%d</Length>\n' % length
            text += '    <AccessMode>%s</AccessMode>\n' % reg_access
            text += '    <pPort>%s</pPort>\n' % self.port
            text += '    <Cachable>NoCache</Cachable>\n'
            self.nodes.append(text + '  </Register>\n')
        else:
            raise ValueError(kind)
        self.categories.setdefault(category, []).append(name)

    def default(self, reg, kind, value):
        if value is not None and value != 0:
            self.defaults.append((reg, kind, value))

    def document(self, model, tooltip, root_categories=None):
        cats = ""
        names = root_categories or sorted(self.categories)
        cats += '  <Category Name="Root" NameSpace="Standard">\n'
        for c in names:
            cats += '    <pFeature>%s</pFeature>\n' % c
        cats += '  </Category>\n'
        for c in names:
            cats += '  <Category Name="%s" NameSpace="Standard">\n' % c
            cats += '    <DisplayName>%s</DisplayName>\n' % display_name(c)
            for f in self.categories[c]:
                cats += '    <pFeature>%s</pFeature>\n' % f
            cats += '  </Category>\n'
        out = '<?xml version="1.0" encoding="utf-8"?>\n'
        out += ('<RegisterDescription ModelName="%s" VendorName="Korvantis" ToolTip="%s" '
                'StandardNameSpace="None" SchemaMajorVersion="1" SchemaMinorVersion="1" '
                'SchemaSubMinorVersion="0" MajorVersion="1" MinorVersion="0" SubMinorVersion="0" '
                'ProductGuid="5B0C2E61-3F7A-4C4D-9E0B-6A1D2F3C4B50" '
                'VersionGuid="8E7D6C5B-4A39-4281-9F0E-1D2C3B4A5968" %s>\n'
                % (model, escape(tooltip), NAMESPACE_ATTRS))
        out += cats + "".join(self.nodes)
        out += '  <Port Name="%s" NameSpace="Standard">\n' % self.port
        out += '    <Visibility>Invisible</Visibility>\n  </Port>\n'
        out += '</RegisterDescription>\n'
        return out

    def defaults_document(self, root):
        out = '<?xml version="1.0" encoding="utf-8"?>\n'
        out += '<!-- Power-up values of the registers of %s (all others start at 0). -->\n' % root
        out += '<RegisterDefaults>\n'
        for reg, kind, value in self.defaults:
            v = ("%.17g" % value) if kind == "float" else (str(value) if kind == "int" else escape(value))
            out += '  <Register Name="%s" Type="%s" Value="%s"/>\n' % (reg, kind, v)
        out += '</RegisterDefaults>\n'
        return out


def limits(spec, fmt):
    out = ""
    for key, tag in (("min", "Min"), ("max", "Max"), ("inc", "Inc")):
        if ("p" + key) in spec:
            out += '    <p%s>%s</p%s>\n' % (tag, spec["p" + key], tag)
        elif key in spec:
            out += '    <%s>%s</%s>\n' % (tag, fmt % spec[key], tag)
    return out


def display_name(name):
    out = ""
    for i, ch in enumerate(name):
        if i and ch.isupper() and (not name[i - 1].isupper() or
                                   (i + 1 < len(name) and name[i + 1].islower())):
            out += " "
        out += ch
    return out


# ---------------------------------------------------------------------------------------------
# The node maps

def selector_counts(specs, enums):
    counts = {}
    for name, spec in specs.items():
        if not spec.get("selects"):
            continue
        if spec["kind"] == "Enumeration":
            entries = spec.get("entries")
            counts[name] = (max(v for _, v in entries) + 1) if isinstance(entries, list) else len(enums[name])
        else:
            counts[name] = spec["max"] + 1
    return counts


def build(features, specs, port, first_address, enums, category=None, extra=()):
    w = Writer(port, first_address)
    w.selector_counts = selector_counts(specs, enums)
    for name in features:
        spec = dict(specs.get(name, {}))
        kind = spec.get("kind") or implied_kind(name)
        if "access" not in spec:
            spec["access"] = implied_access(name, kind)
        w.feature(name, kind, spec, category(name) if callable(category) else category, enums)
    for name, spec in extra:
        w.feature(name, spec["kind"], spec, None, enums)
    w.categories.pop(None, None)
    return w


def camera(model):
    for name in CAMERA_FEATURES:
        spec = SPECS.get(name)
        if spec and spec.get("sel") and spec["sel"] not in SPECS:
            raise SystemExit("selector of %s has no definition" % name)
    hidden = [
        ("OffsetXMax", dict(kind="Integer", access="RO", vis="Invisible")),
        ("OffsetYMax", dict(kind="Integer", access="RO", vis="Invisible")),
        ("AcquisitionFrameRateMax", dict(kind="Float", access="RO", vis="Invisible")),
        ("DeviceColorSensor", dict(kind="Integer", access="RO", vis="Invisible",
                                   tip="1 on a colour (Bayer) sensor.")),
    ]
    specs = dict(SPECS)
    for s in TRIGGER_SELECTED:
        specs.setdefault(s, {})["sel"] = "TriggerSelector"
    for group, selector in ((LINE_SELECTED, "LineSelector"), (COUNTER_SELECTED, "CounterSelector"),
                            (TIMER_SELECTED, "TimerSelector"), (ENCODER_SELECTED, "EncoderSelector")):
        for s in group:
            specs.setdefault(s, {}).setdefault("sel", selector)
    specs["LineFilterWidth"]["sel"] = "LineInputFilterSelector"
    specs.setdefault("SoftwareSignalPulse", {})["sel"] = "SoftwareSignalSelector"
    specs.setdefault("LUTEnable", {})["sel"] = "LUTSelector"
    specs.setdefault("ColorTransformationEnable", {})["sel"] = "ColorTransformationSelector"
    for name in ("DeviceManifestXMLMajorVersion", "DeviceManifestXMLMinorVersion",
                 "DeviceManifestXMLSubMinorVersion", "DeviceManifestSchemaMajorVersion",
                 "DeviceManifestSchemaMinorVersion"):
        specs.setdefault(name, {})["sel"] = "DeviceManifestEntrySelector"
        specs[name]["access"] = "RO"
    features = [f for f in CAMERA_FEATURES if model.has(f)]
    enums = {}
    for name, entries in ENUMERATIONS.items():
        enums[name] = model.offered(name, entries)
        if not enums[name]:
            raise SystemExit("%s offers no entry of %s" % (model.name, name))
        if name in DEVICE_NUMBERED and "entries" not in specs.get(name, {}) and enums[name] != entries:
            specs[name] = dict(specs.get(name, {}), entries=[(e, entries.index(e)) for e in enums[name]])
    if model.formats is not None:
        pixel = dict(specs["PixelFormat"])
        pixel["entries"] = [(f, PFNC[f]) for f in model.formats]
        pixel.pop("colour_only")
        specs["PixelFormat"] = pixel
    for name, spec in specs.items():
        if spec.get("sel") and spec["sel"] not in features and name in features:
            raise SystemExit("%s keeps %s but drops its selector" % (model.name, name))
    w = build(features, specs, "Device", 0x10000, enums, category_of, hidden)
    order = [c for c, _ in CATEGORY_RULES if c in w.categories]
    return w.document(model.model_name, model.tooltip, order), w.defaults_document(model.document)


TL_ENUMS = {
    "DeviceType": "Mixed Custom GEV CL IIDC UVC CXP CLHS U3V ETHERNET PCI".split(),
    "DeviceAccessStatus": "Unknown ReadWrite ReadOnly NoAccess Busy OpenReadWrite OpenReadOnly".split(),
    "GevCCP": "OpenAccess ExclusiveAccess ControlAccess".split(),
    "GUIXMLLocation": "Device Host".split(),
    "GenICamXMLLocation": "Device Host".split(),
    "DeviceEndianessMechanism": "Legacy Standard".split(),
    "DeviceCurrentSpeed": "UnknownSpeed LowSpeed FullSpeed HighSpeed SuperSpeed".split(),
    "StreamType": "Mixed Custom GEV CL IIDC UVC CXP CLHS U3V ETHERNET PCI".split(),
    "StreamDefaultBufferCountMode": "Manual Auto".split(),
    "StreamBufferCountMode": "Manual Auto".split(),
    "StreamBufferHandlingMode": "OldestFirst OldestFirstOverwrite NewestOnly NewestFirst".split(),
    "InterfaceType": "Mixed Custom GEV CL IIDC UVC CXP CLHS U3V ETHERNET PCI".split(),
    "POEStatus": "NotSupported PowerOff PowerOn Fault".split(),
}

TL_DEVICE_SPECS = {
    "DeviceID": dict(kind="String", access="RO"),
    "DeviceSerialNumber": dict(kind="String", access="RO"),
    "DeviceVendorName": dict(kind="String", access="RO"),
    "DeviceModelName": dict(kind="String", access="RO"),
    "DeviceType": dict(kind="Enumeration", access="RO", default="GEV"),
    "DeviceDisplayName": dict(kind="String", access="RO"),
    "DeviceAccessStatus": dict(kind="Enumeration", access="RO", default="ReadWrite"),
    "DeviceVersion": dict(kind="String", access="RO"),
    "DeviceUserID": dict(kind="String", access="RO"),
    "DeviceDriverVersion": dict(kind="String", access="RO"),
    "DeviceIsUpdater": dict(kind="Boolean", access="RO"),
    "GevCCP": dict(kind="Enumeration", default="ExclusiveAccess"),
    "GUIXMLLocation": dict(kind="Enumeration", default="Device"),
    "GUIXMLPath": dict(kind="String", access="RO"),
    "GenICamXMLLocation": dict(kind="Enumeration", default="Device"),
    "GenICamXMLPath": dict(kind="String", access="RO"),
    "GevDeviceIPAddress": dict(kind="Integer", access="RO", repr="IPV4Address"),
    "GevDeviceSubnetMask": dict(kind="Integer", access="RO", repr="IPV4Address"),
    "GevDeviceMACAddress": dict(kind="Integer", access="RO", repr="MACAddress"),
    "GevDeviceGateway": dict(kind="Integer", access="RO", repr="IPV4Address"),
    "DeviceLinkSpeed": dict(kind="Integer", access="RO", unit="Bps"),
    "GevVersionMajor": dict(kind="Integer", access="RO"),
    "GevVersionMinor": dict(kind="Integer", access="RO"),
    "GevDeviceModeIsBigEndian": dict(kind="Boolean", access="RO"),
    "GevDeviceReadAndWriteTimeout": dict(kind="Integer", min=1000, max=10000000, default=200000, unit="us"),
    "GevDeviceMaximumRetryCount": dict(kind="Integer", min=0, max=100, default=3),
    "GevDevicePort": dict(kind="Integer", access="RO"),
    "GevDeviceDiscoverMaximumPacketSize": dict(kind="Command",
                                               tip="Finds the largest packet size the link carries."),
    "GevDeviceMaximumPacketSize": dict(kind="Integer", access="RO", unit="B"),
    "GevDeviceIsWrongSubnet": dict(kind="Boolean", access="RO"),
    "DeviceMulticastMonitorMode": dict(kind="Boolean"),
    "DeviceEndianessMechanism": dict(kind="Enumeration", access="RO", default="Standard"),
    "DeviceInstanceId": dict(kind="String", access="RO"),
    "DeviceCurrentSpeed": dict(kind="Enumeration", access="RO", default="UnknownSpeed"),
    "DeviceU3VProtocol": dict(kind="Boolean", access="RO"),
}

TL_STREAM_EXTRA = ["StreamIsGrabbing", "StreamAnnouncedBufferCount", "StreamInputBufferCount",
                   "StreamOutputBufferCount", "StreamStartedFrameCount", "StreamDeliveredFrameCount",
                   "StreamLostFrameCount", "StreamIncompleteFrameCount", "StreamPayloadSize"]
TL_STREAM_SPECS = {
    "StreamID": dict(kind="String", access="RO"),
    "StreamType": dict(kind="Enumeration", access="RO", default="GEV"),
    "StreamTotalBufferCount": dict(kind="Integer", access="RO",
                                   tip="Buffers of the running stream's pool."),
    # The default-count features are the older names of the buffer-count features.
    "StreamDefaultBufferCount": dict(kind="Integer", min=1, pmax="StreamBufferCountMax", reg="StreamBufferCountManualReg",
                                     locked="StreamIsGrabbing"),
    "StreamDefaultBufferCountMax": dict(kind="Integer", access="RO", reg="StreamBufferCountMaxReg"),
    "StreamDefaultBufferCountMode": dict(kind="Enumeration", reg="StreamBufferCountModeReg",
                                         locked="StreamIsGrabbing"),
    "StreamBufferCountManual": dict(kind="Integer", min=1, pmax="StreamBufferCountMax", default=10,
                                    locked="StreamIsGrabbing",
                                    tip="Buffers of the pool in Manual mode."),
    "StreamBufferCountResult": dict(kind="Integer", access="RO",
                                    tip="Buffers that the next or running acquisition uses."),
    "StreamBufferCountMax": dict(kind="Integer", access="RO"),
    "StreamBufferCountMode": dict(kind="Enumeration", locked="StreamIsGrabbing",
                                  tip="Manual: StreamBufferCountManual buffers; Auto: enough for half a second at the frame rate."),
    "StreamBufferHandlingMode": dict(kind="Enumeration", tip="Which buffer a new frame fills and which one the application gets next."),
    "StreamCRCCheckEnable": dict(kind="Boolean"),
    "GevPacketResendMode": dict(kind="Boolean", default=1),
    "GevMaximumNumberResendRequests": dict(kind="Integer", min=0, max=1000, default=100),
    "GevPacketResendTimeout": dict(kind="Integer", min=0, max=1000000, default=100, unit="ms"),
    "GevMaximumNumberResendBuffers": dict(kind="Integer", min=0, max=100, default=25),
    "GevTotalPacketCount": dict(kind="Integer", access="RO"),
    "GevFailedPacketCount": dict(kind="Integer", access="RO"),
    "GevResendPacketCount": dict(kind="Integer", access="RO"),
    "StreamFailedBufferCount": dict(kind="Integer", access="RO"),
    "StreamBufferUnderrunCount": dict(kind="Integer", access="RO",
                                      tip="Frames that found no free buffer."),
    "GevResendRequestCount": dict(kind="Integer", access="RO"),
    "StreamBlockTransferSize": dict(kind="Integer", min=0, max=1 << 30, unit="B", default=1048576),
    "StreamIsGrabbing": dict(kind="Boolean", access="RO"),
    "StreamAnnouncedBufferCount": dict(kind="Integer", access="RO"),
    "StreamInputBufferCount": dict(kind="Integer", access="RO", tip="Buffers waiting to be filled."),
    "StreamOutputBufferCount": dict(kind="Integer", access="RO",
                                    tip="Filled buffers waiting for the application."),
    "StreamStartedFrameCount": dict(kind="Integer", access="RO", tip="Frames the device started."),
    "StreamDeliveredFrameCount": dict(kind="Integer", access="RO",
                                      tip="Frames handed to the application."),
    "StreamLostFrameCount": dict(kind="Integer", access="RO",
                                 tip="Frames lost for want of a buffer or overwritten before retrieval."),
    "StreamIncompleteFrameCount": dict(kind="Integer", access="RO"),
    "StreamPayloadSize": dict(kind="Integer", access="RO", unit="B"),
}

TL_INTERFACE_SELECTED = ["DeviceID", "DeviceVendorName", "DeviceModelName", "DeviceAccessStatus",
                         "GevDeviceIPAddress", "GevDeviceSubnetMask", "GevDeviceMACAddress"]
TL_INCOMPATIBLE_SELECTED = ["IncompatibleDeviceID", "IncompatibleDeviceVendorName",
                            "IncompatibleDeviceModelName", "IncompatibleGevDeviceIPAddress",
                            "IncompatibleGevDeviceSubnetMask", "IncompatibleGevDeviceMACAddress"]
TL_INTERFACE_SPECS = {
    "InterfaceID": dict(kind="String", access="RO"),
    "InterfaceDisplayName": dict(kind="String", access="RO"),
    "InterfaceType": dict(kind="Enumeration", access="RO", default="GEV"),
    "GevInterfaceGateway": dict(kind="Integer", access="RO", repr="IPV4Address"),
    "GevInterfaceMACAddress": dict(kind="Integer", access="RO", repr="MACAddress"),
    "GevInterfaceIPAddress": dict(kind="Integer", access="RO", repr="IPV4Address"),
    "GevInterfaceSubnetMask": dict(kind="Integer", access="RO", repr="IPV4Address"),
    "POEStatus": dict(kind="Enumeration", access="RO", default="NotSupported"),
    "GevActionDeviceKey": dict(kind="Integer", min=0, max=0xFFFFFFFF, repr="HexNumber"),
    "GevActionGroupKey": dict(kind="Integer", min=0, max=0xFFFFFFFF, repr="HexNumber"),
    "GevActionGroupMask": dict(kind="Integer", min=0, max=0xFFFFFFFF, repr="HexNumber"),
    "GevActionTime": dict(kind="Integer", min=0, max=(1 << 63) - 1, unit="ns",
                          tip="Device time at which the action takes place; 0: at once."),
    "ActionCommand": dict(kind="Command", tip="Sends an action command with the keys, mask and time above."),
    "DeviceUnlock": dict(kind="Command"),
    "DeviceUpdateList": dict(kind="Command", tip="Updates the list of devices of the interface."),
    "DeviceCount": dict(kind="Integer", access="RO"),
    "DeviceSelector": dict(kind="Integer", min=0, pmax="DeviceSelectorMax", max=63,
                           selects=TL_INTERFACE_SELECTED),
    "DeviceID": dict(kind="String", access="RO", sel="DeviceSelector"),
    "DeviceVendorName": dict(kind="String", access="RO", sel="DeviceSelector"),
    "DeviceModelName": dict(kind="String", access="RO", sel="DeviceSelector"),
    "DeviceAccessStatus": dict(kind="Enumeration", access="RO", sel="DeviceSelector",
                               entries=[(e, i) for i, e in enumerate(TL_ENUMS["DeviceAccessStatus"])]),
    "GevDeviceIPAddress": dict(kind="Integer", access="RO", repr="IPV4Address", sel="DeviceSelector"),
    "GevDeviceSubnetMask": dict(kind="Integer", access="RO", repr="IPV4Address", sel="DeviceSelector"),
    "GevDeviceMACAddress": dict(kind="Integer", access="RO", repr="MACAddress", sel="DeviceSelector"),
    "AutoForceIP": dict(kind="Command"),
    "IncompatibleDeviceCount": dict(kind="Integer", access="RO"),
    "IncompatibleDeviceSelector": dict(kind="Integer", min=0, max=0, selects=TL_INCOMPATIBLE_SELECTED),
    "IncompatibleDeviceID": dict(kind="String", access="RO", sel="IncompatibleDeviceSelector"),
    "IncompatibleDeviceVendorName": dict(kind="String", access="RO", sel="IncompatibleDeviceSelector"),
    "IncompatibleDeviceModelName": dict(kind="String", access="RO", sel="IncompatibleDeviceSelector"),
    "IncompatibleGevDeviceIPAddress": dict(kind="Integer", access="RO", repr="IPV4Address",
                                           sel="IncompatibleDeviceSelector"),
    "IncompatibleGevDeviceSubnetMask": dict(kind="Integer", access="RO", repr="IPV4Address",
                                            sel="IncompatibleDeviceSelector"),
    "IncompatibleGevDeviceMACAddress": dict(kind="Integer", access="RO", repr="MACAddress",
                                            sel="IncompatibleDeviceSelector"),
}


def tl(features, specs, port, model, category, extra_names=(), hidden=()):
    enums = dict(TL_ENUMS)
    extra = [(n, specs[n]) for n in extra_names] + list(hidden)
    w = build(features, specs, port, 0x1000, enums, category, [])
    for n, s in extra:
        w.feature(n, s["kind"], s, category, enums)
    return w.document(model, model, [category]), w.defaults_document(model)


def main():
    os.makedirs(OUT, exist_ok=True)
    files = {}
    for model in MODELS:
        xml, defaults = camera(model)
        files[model.document] = xml
        files[model.document.replace(".xml", "Defaults.xml")] = defaults
    files["TLDevice.xml"], files["TLDeviceDefaults.xml"] = tl(
        TL_DEVICE_FEATURES, TL_DEVICE_SPECS, "TLDevice", "KorvantisSimTLDevice", "DeviceInformation")
    files["TLStream.xml"], files["TLStreamDefaults.xml"] = tl(
        TL_STREAM_FEATURES, TL_STREAM_SPECS, "TLStream", "KorvantisSimTLStream", "StreamInformation",
        TL_STREAM_EXTRA)
    files["TLInterface.xml"], files["TLInterfaceDefaults.xml"] = tl(
        TL_INTERFACE_FEATURES, TL_INTERFACE_SPECS, "TLInterface", "KorvantisSimTLInterface",
        "InterfaceInformation", (),
        [("DeviceSelectorMax", dict(kind="Integer", access="RO", vis="Invisible"))])
    for name, text in files.items():
        with open(os.path.join(OUT, name), "w") as f:
            f.write(text)
        print("wrote", os.path.join("core/sim/xml", name), len(text), "bytes")


if __name__ == "__main__":
    sys.exit(main())
