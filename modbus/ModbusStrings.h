/*
 * Holds the message texts as constants, in two groups: errors the library raises, then names for
 * the exceptions a server can return. The raising code passes the integers for the placeholders
 * separately, so a translation must keep their number and order. Being inline, each constant is
 * one object shared by all the sources that include it.
 */
#pragma once
// Every message of the Modbus library, in one place so they can be translated without touching
// the code that raises them. Placeholders are %d (integers).

#include "platform/system/Types.h"

inline constexpr const Char* SBufferNoSpace = u"There is not enough space in the buffer to perform the requested action";
inline constexpr const Char* SBufferPositionInvalid = u"Buffer position is invalid (%d)";
inline constexpr const Char* SBufferSizeInvalid = u"Buffer size is invalid (%d)";
inline constexpr const Char* SInternalError = u"Internal error";
// The number shown is the requested start, even when the count is what carries the range past
// 65535.
inline constexpr const Char* SStartRegInvalid = u"Starting register index is invalid (%d)";
inline constexpr const Char* SRegIndexInvalid = u"Register index is invalid (%d)";
inline constexpr const Char* SConnectionMustBeActive = u"Connection MUST be active for the requested action to be performed";
inline constexpr const Char* SConnectionMustNotBeActive = u"Connection must NOT be active for the requested action to be performed";
inline constexpr const Char* SFlowControlInvalid = u"Flow control is not valid for the requested action to be performed";
// Takes the lower bound first, then the upper: the server address check passes 1 and 247.
inline constexpr const Char* SValueOutOfRange = u"Value must be between %d and %d";
inline constexpr const Char* SCouldNotOpenPort = u"Could not open serial port";
inline constexpr const Char* SFailedIOBuffers = u"Failed to initialize serial I/O buffers";
inline constexpr const Char* SFailedTimeouts = u"Failed to initialize communication timeouts";
inline constexpr const Char* SFailedEventMask = u"Failed to initialize serial event mask";
inline constexpr const Char* SFailedDCB = u"Failed to update device control block";
// Raised when the output buffer is too small for the encoded frame.
inline constexpr const Char* SFailedEncode = u"Failed to encode frame";
// Concerns a buffer that cannot hold the frame; a damaged frame is reported by a false result
// instead.
inline constexpr const Char* SFailedDecode = u"Failed to decode frame";
// The server also raises this while its connection is still loading or is being designed.
inline constexpr const Char* SNoActiveConnection = u"There is no active connection";
inline constexpr const Char* SClientMustBeDisconnected = u"Client must be disconnected";
// The limit depends on the request: 2008 for reading, 1976 for writing.
inline constexpr const Char* SDiscreteCountInvalid = u"Discrete i/o count must be between 1 and %d";
inline constexpr const Char* SStartDiscreteInvalid = u"Starting discrete i/o index is invalid (%d)";
// The limit is 125 for reading, 123 for writing, and 121 for the write part of function 23.
inline constexpr const Char* SRegCountInvalid = u"Register count must be between 1 and %d";
inline constexpr const Char* SRequestDataSizeInvalid = u"Invalid request data size (%d)";
inline constexpr const Char* SFileRecordListInvalid = u"File record list is empty or invalid";
inline constexpr const Char* SDiagnosticActionUnknown = u"Diagnostic action was not recognized";
// Raised when an exception reply is requested while no query is being answered.
inline constexpr const Char* SNoActiveTransaction = u"There is no active transaction";
inline constexpr const Char* SClockResolutionFailed = u"Failed to enhance system clock resolution";

// These carry no placeholders and can be shown as they are.
inline constexpr const Char* SUnknownExceptionCode = u"Unknown exception code";
inline constexpr const Char* SIllegalCommand = u"Illegal command";
inline constexpr const Char* SIllegalDataAddress = u"Illegal data address";
inline constexpr const Char* SIllegalDataValue = u"Illegal data value";
inline constexpr const Char* SServerFailure = u"Server failure";
inline constexpr const Char* SAcknowledge = u"Acknowledge";
inline constexpr const Char* SServerBusy = u"Server is busy";
inline constexpr const Char* SNegativeAcknowledge = u"Negative acknowledge";
inline constexpr const Char* SMemoryParityError = u"Memory parity error";
