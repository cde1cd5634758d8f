/*
 * Publishes the properties of the port's four settings objects, copies one object to another and
 * has the owning port apply a change. Each Changed calls the port's Apply method for its group:
 * time-outs and buffer sizes have their own, while flow control and parity share the device state.
 * Assign writes the fields directly and does not call Changed, so copied settings reach an open
 * port when the group is next applied. Changed uses FComPort without a check, so it needs an
 * owning port.
 */
#include "serialport/ComSettings.h"

#include "platform/classes/Properties.h"
#include "serialport/ComPort.h"

namespace CPort {

const TClassInfo& TComTimeouts::StaticClassInfo() {
  using C = TComTimeouts;
  // By the Win32 rule of multiplier times count plus constant, the defaults give a write of 10
  // bytes 10 * 100 + 1000 = 2000 ms. As a DWORD, -1 is MAXDWORD, which together with two zero read
  // totals means a read that returns at once with what has arrived.
  static const TClassInfo info =
      TClassBuilder<C, TPersistent>(u"TComTimeouts")
          .Property(u"ReadInterval", &C::ReadInterval, &C::SetReadInterval).Default(-1)
          .Property(u"ReadTotalMultiplier", &C::ReadTotalMultiplier, &C::SetReadTotalMultiplier).Default(0)
          .Property(u"ReadTotalConstant", &C::ReadTotalConstant, &C::SetReadTotalConstant).Default(0)
          .Property(u"WriteTotalMultiplier", &C::WriteTotalMultiplier, &C::SetWriteTotalMultiplier).Default(100)
          .Property(u"WriteTotalConstant", &C::WriteTotalConstant, &C::SetWriteTotalConstant).Default(1000)
          .Build();
  return info;
}

const TClassInfo& TComFlowControl::StaticClassInfo() {
  using C = TComFlowControl;
  // FlowControl is not stored because it is worked out from four of the other properties; loading
  // it as well would overwrite them through SetFlowControl.
  static const TClassInfo info =
      TClassBuilder<C, TPersistent>(u"TComFlowControl")
          .Property(u"OutCTSFlow", &C::OutCTSFlow, &C::SetOutCTSFlow).Default(false)
          .Property(u"OutDSRFlow", &C::OutDSRFlow, &C::SetOutDSRFlow).Default(false)
          .Property(u"ControlDTR", &C::ControlDTR, &C::SetControlDTR).Default(dtrDisable)
          .Property(u"ControlRTS", &C::ControlRTS, &C::SetControlRTS).Default(rtsDisable)
          .Property(u"XonXoffOut", &C::XonXoffOut, &C::SetXonXoffOut).Default(false)
          .Property(u"XonXoffIn", &C::XonXoffIn, &C::SetXonXoffIn).Default(false)
          .Property(u"DSRSensitivity", &C::DSRSensitivity, &C::SetDSRSensitivity).Default(false)
          .Property(u"TxContinueOnXoff", &C::TxContinueOnXoff, &C::SetTxContinueOnXoff).Default(false)
          .Property(u"XonChar", &C::XonChar, &C::SetXonChar).Default(17)
          .Property(u"XoffChar", &C::XoffChar, &C::SetXoffChar).Default(19)
          .Property(u"FlowControl", &C::FlowControl, &C::SetFlowControl).Stored(false)
          .Build();
  return info;
}

const TClassInfo& TComParity::StaticClassInfo() {
  using C = TComParity;
  static const TClassInfo info = TClassBuilder<C, TPersistent>(u"TComParity")
                                     .Property(u"Bits", &C::Bits, &C::SetBits).Default(prNone)
                                     .Property(u"Check", &C::Check, &C::SetCheck).Default(false)
                                     .Property(u"Replace", &C::Replace, &C::SetReplace).Default(false)
                                     .Property(u"ReplaceChar", &C::ReplaceChar, &C::SetReplaceChar).Default(0)
                                     .Build();
  return info;
}

const TClassInfo& TComBuffer::StaticClassInfo() {
  using C = TComBuffer;
  static const TClassInfo info = TClassBuilder<C, TPersistent>(u"TComBuffer")
                                     .Property(u"InputSize", &C::InputSize, &C::SetInputSize).Default(1024)
                                     .Property(u"OutputSize", &C::OutputSize, &C::SetOutputSize).Default(1024)
                                     .Build();
  return info;
}

// ---- time-outs -----------------------------------------------------------------------------------

void TComTimeouts::Changed() { FComPort->ApplyTimeoutSettings(); }

void TComTimeouts::Assign(TPersistent* Source) {
  // The cast gives null for a null Source as well as for another type, and both go to the base
  // class. FComPort is not copied, so the target stays with its own port.
  auto* source = dynamic_cast<TComTimeouts*>(Source);
  if (!source) return TPersistent::Assign(Source);
  FReadInterval = source->FReadInterval;
  FReadTotalM = source->FReadTotalM;
  FReadTotalC = source->FReadTotalC;
  FWriteTotalM = source->FWriteTotalM;
  FWriteTotalC = source->FWriteTotalC;
}

// ---- flow control --------------------------------------------------------------------------------

void TComFlowControl::Changed() { FComPort->ApplyDeviceState(); }

void TComFlowControl::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TComFlowControl*>(Source);
  if (!source) return TPersistent::Assign(Source);
  FOutCTSFlow = source->FOutCTSFlow;
  FOutDSRFlow = source->FOutDSRFlow;
  FControlDTR = source->FControlDTR;
  FControlRTS = source->FControlRTS;
  FXonXoffOut = source->FXonXoffOut;
  FXonXoffIn = source->FXonXoffIn;
  FDSRSensitivity = source->FDSRSensitivity;
  FTxContinueOnXoff = source->FTxContinueOnXoff;
  FXonChar = source->FXonChar;
  FXoffChar = source->FXoffChar;
}

// The first two tests take exact matches, so the third sees just the mixtures. RTS handshake
// without OutCTSFlow passes both and gives fcCustom. DTR and DSR settings are not looked at, so
// OutDSRFlow alone still reads as fcNone.
TFlowControl TComFlowControl::FlowControl() const {
  if (FControlRTS == rtsHandshake && FOutCTSFlow && !FXonXoffIn && !FXonXoffOut) return fcHardware;
  if (FControlRTS == rtsDisable && !FOutCTSFlow && FXonXoffIn && FXonXoffOut) return fcSoftware;
  if (FControlRTS != rtsDisable || FOutCTSFlow || FXonXoffIn || FXonXoffOut) return fcCustom;
  return fcNone;
}

void TComFlowControl::SetFlowControl(TFlowControl Value) {
  // fcCustom keeps the four fields as they are. The other presets set all four, so that
  // FlowControl() gives the same value back; fcNone switches them off.
  if (Value != fcCustom) {
    FControlRTS = Value == fcHardware ? rtsHandshake : rtsDisable;
    FOutCTSFlow = Value == fcHardware;
    FXonXoffIn = Value == fcSoftware;
    FXonXoffOut = Value == fcSoftware;
  }
  // A null port is allowed here: the values are then just kept.
  if (FComPort) Changed();
}

// ---- parity --------------------------------------------------------------------------------------

void TComParity::Changed() { FComPort->ApplyDeviceState(); }

// Check also decides whether LastErrors returns ceRxParity, so copying it into the port's own
// object changes that result before the device state is applied.
void TComParity::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TComParity*>(Source);
  if (!source) return TPersistent::Assign(Source);
  FBits = source->FBits;
  FCheck = source->FCheck;
  FReplace = source->FReplace;
  FReplaceChar = source->FReplaceChar;
}

// ---- buffer sizes --------------------------------------------------------------------------------

void TComBuffer::Changed() { FComPort->ApplyBufferSizes(); }

void TComBuffer::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TComBuffer*>(Source);
  if (!source) return TPersistent::Assign(Source);
  FInputSize = source->FInputSize;
  FOutputSize = source->FOutputSize;
}

}  // namespace CPort
