#pragma once
// The port's four groups of less common settings, published as nested properties of the port:
// time-outs, flow control, parity and driver buffer sizes. Each knows its port; a setter that
// changes a value has the port re-apply that group (which it skips while closed, inside
// BeginUpdate/EndUpdate or while loading). Assign copies the values of another object of the same
// class and re-applies nothing.

#include "platform/classes/Persistent.h"
#include "serialport/ComTypes.h"

namespace CPort {

class TCustomComPort;

// Base of the four: the owning port, set by the port after creating the object (not owned).
class TComSettingsGroup : public TPersistent {
public:
  TCustomComPort* ComPort() const { return FComPort; }
  void SetComPort(TCustomComPort* Port) { FComPort = Port; }

protected:
  // Has the port re-apply this object's group.
  virtual void Changed() = 0;
  template <class T>
  void Change(T& Field, T Value) {
    if (Field == Value) return;
    Field = Value;
    if (FComPort) Changed();
  }

  TCustomComPort* FComPort = nullptr;
};

// The driver's communication time-outs, in milliseconds. A read interval of -1 with zero read
// totals makes a read return at once with what has arrived.
class TComTimeouts : public TComSettingsGroup {
  PUBLISHED_CLASS(TComTimeouts)

  void Assign(TPersistent* Source) override;

  Integer ReadInterval() const { return FReadInterval; }
  void SetReadInterval(Integer Value) { Change(FReadInterval, Value); }
  Integer ReadTotalMultiplier() const { return FReadTotalM; }
  void SetReadTotalMultiplier(Integer Value) { Change(FReadTotalM, Value); }
  Integer ReadTotalConstant() const { return FReadTotalC; }
  void SetReadTotalConstant(Integer Value) { Change(FReadTotalC, Value); }
  Integer WriteTotalMultiplier() const { return FWriteTotalM; }
  void SetWriteTotalMultiplier(Integer Value) { Change(FWriteTotalM, Value); }
  Integer WriteTotalConstant() const { return FWriteTotalC; }
  void SetWriteTotalConstant(Integer Value) { Change(FWriteTotalC, Value); }

protected:
  void Changed() override;

private:
  Integer FReadInterval = -1;
  Integer FReadTotalM = 0;
  Integer FReadTotalC = 0;
  Integer FWriteTotalM = 100;
  Integer FWriteTotalC = 1000;
};

class TComFlowControl : public TComSettingsGroup {
  PUBLISHED_CLASS(TComFlowControl)

  void Assign(TPersistent* Source) override;

  bool OutCTSFlow() const { return FOutCTSFlow; }
  void SetOutCTSFlow(bool Value) { Change(FOutCTSFlow, Value); }
  bool OutDSRFlow() const { return FOutDSRFlow; }
  void SetOutDSRFlow(bool Value) { Change(FOutDSRFlow, Value); }
  TDTRFlowControl ControlDTR() const { return FControlDTR; }
  void SetControlDTR(TDTRFlowControl Value) { Change(FControlDTR, Value); }
  TRTSFlowControl ControlRTS() const { return FControlRTS; }
  void SetControlRTS(TRTSFlowControl Value) { Change(FControlRTS, Value); }
  bool XonXoffOut() const { return FXonXoffOut; }
  void SetXonXoffOut(bool Value) { Change(FXonXoffOut, Value); }
  bool XonXoffIn() const { return FXonXoffIn; }
  void SetXonXoffIn(bool Value) { Change(FXonXoffIn, Value); }
  bool DSRSensitivity() const { return FDSRSensitivity; }
  void SetDSRSensitivity(bool Value) { Change(FDSRSensitivity, Value); }
  bool TxContinueOnXoff() const { return FTxContinueOnXoff; }
  void SetTxContinueOnXoff(bool Value) { Change(FTxContinueOnXoff, Value); }
  Char XonChar() const { return FXonChar; }
  void SetXonChar(Char Value) { Change(FXonChar, Value); }
  Char XoffChar() const { return FXoffChar; }
  void SetXoffChar(Char Value) { Change(FXoffChar, Value); }

  // The preset the flags amount to: RTS handshake with CTS flow and no Xon/Xoff is fcHardware,
  // Xon/Xoff both ways without RTS or CTS flow fcSoftware, any other use of those four fcCustom,
  // none of them fcNone. DTR control, DSR flow, DSR sensitivity and continue-on-Xoff play no part.
  TFlowControl FlowControl() const;
  // Sets the four flags to a preset (fcCustom leaves them) and has the port re-apply its state.
  void SetFlowControl(TFlowControl Value);

protected:
  void Changed() override;

private:
  bool FOutCTSFlow = false;
  bool FOutDSRFlow = false;
  TDTRFlowControl FControlDTR = dtrDisable;
  TRTSFlowControl FControlRTS = rtsDisable;
  bool FXonXoffOut = false;
  bool FXonXoffIn = false;
  bool FDSRSensitivity = false;
  bool FTxContinueOnXoff = false;
  Char FXonChar = 17;
  Char FXoffChar = 19;
};

class TComParity : public TComSettingsGroup {
  PUBLISHED_CLASS(TComParity)

  void Assign(TPersistent* Source) override;

  TParityBits Bits() const { return FBits; }
  void SetBits(TParityBits Value) { Change(FBits, Value); }
  // The driver checks parity.
  bool Check() const { return FCheck; }
  void SetCheck(bool Value) { Change(FCheck, Value); }
  // Bytes received with a parity error are replaced by ReplaceChar (only while Check is on).
  bool Replace() const { return FReplace; }
  void SetReplace(bool Value) { Change(FReplace, Value); }
  Char ReplaceChar() const { return FReplaceChar; }
  void SetReplaceChar(Char Value) { Change(FReplaceChar, Value); }

protected:
  void Changed() override;

private:
  TParityBits FBits = prNone;
  bool FCheck = false;
  bool FReplace = false;
  Char FReplaceChar = 0;
};

// The driver's input and output queue sizes in bytes, kept even: a positive odd size is stored
// one less (1025 becomes 1024).
class TComBuffer : public TComSettingsGroup {
  PUBLISHED_CLASS(TComBuffer)

  void Assign(TPersistent* Source) override;

  Integer InputSize() const { return FInputSize; }
  void SetInputSize(Integer Value) { Change(FInputSize, Even(Value)); }
  Integer OutputSize() const { return FOutputSize; }
  void SetOutputSize(Integer Value) { Change(FOutputSize, Even(Value)); }

protected:
  void Changed() override;

private:
  static Integer Even(Integer Value) { return Value > 0 && Value % 2 == 1 ? Value - 1 : Value; }

  Integer FInputSize = 1024;
  Integer FOutputSize = 1024;
};

}  // namespace CPort
