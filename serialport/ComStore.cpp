// The port's settings in an ini file section or a registry key: readable texts (setting names,
// "Yes"/"No", characters as themselves or "#code") and integers under fixed key names.

#include <functional>
#include <memory>

#include "platform/system/FileUtils.h"
#include "platform/system/IniFiles.h"
#include "platform/system/NumberText.h"
#include "platform/system/Registry.h"
#include "platform/system/StringUtils.h"
#include "serialport/ComPort.h"

namespace CPort {

namespace {

String BoolText(bool Value) { return Value ? u"Yes" : u"No"; }
// Anything but "Yes", in whatever case, counts as false: "1", "True" and an empty text all switch
// a flag off.
bool TextBool(const String& Text) { return UpperCase(Text) == u"YES"; }

// Characters outside 33 to 127 go out as a decimal code, so control characters and blanks stay
// readable: 65 becomes "A", 17 becomes "#17", 32 becomes "#32". The character "#" itself (35) goes
// out as a lone "#", which TextChar tells from a code by its length.
String CharText(Char Value) {
  if (Value >= 33 && Value <= 127) return String(1, Value);
  // Appended rather than prefixed: g++ 12 sees a false overlap in inserting before a temporary.
  String text = u"#";
  text += IntToStr(static_cast<Integer>(Value));
  return text;
}

Char TextChar(const String& Text) {
  // An empty text, as the registry reader gives for a missing value, becomes character 0.
  if (Text.empty()) return 0;
  // Something must follow the "#" for it to count as a code: "#19" gives 19, while a lone "#"
  // falls through and gives 35. A code that is not a number gives 0, and the mask keeps the result
  // within 0 to 255.
  if (Text.size() >= 2 && Text[0] == u'#') return static_cast<Char>(StrToIntDef(Text.substr(1), 0) & 0xFF);
  // A text without a code counts by its first character: "AB" gives "A".
  return Text[0];
}

}  // namespace

// Where the settings go: an ini file's section or a registry key's values.
class TComSettingsWriter {
public:
  virtual ~TComSettingsWriter() = default;
  // WriteSettings knows its store through these two calls alone, so another kind of store needs a
  // new subclass and no change to the list of settings.
  virtual void WriteString(const String& Key, const String& Value) = 0;
  virtual void WriteInteger(const String& Key, Integer Value) = 0;
};

// Where they come from. Current is the setting's present value in its stored form.
class TComSettingsReader {
public:
  virtual ~TComSettingsReader() = default;
  virtual String ReadString(const String& Key, const String& Current) = 0;
  // What becomes of Current is up to the store: TIniSettings returns it for a missing key,
  // TRegistrySettings ignores it.
  virtual Integer ReadInteger(const String& Key, Integer Current) = 0;
};

namespace {

// A missing key leaves the setting as it is.
class TIniSettings : public TComSettingsWriter, public TComSettingsReader {
public:
  // The section name is copied, but the ini file is held by reference and must outlive this
  // object; the port's methods create one on the stack for a single save or load.
  TIniSettings(TCustomIniFile& IniFile, const String& Section) : FIni(IniFile), FSection(Section) {}
  void WriteString(const String& Key, const String& Value) override { FIni.WriteString(FSection, Key, Value); }
  void WriteInteger(const String& Key, Integer Value) override { FIni.WriteInteger(FSection, Key, Value); }
  String ReadString(const String& Key, const String& Current) override {
    // Current goes in as the default, already in stored form, so a missing key passes through the
    // same conversion as a stored text and comes out as the present value.
    return FIni.ReadString(FSection, Key, Current);
  }
  Integer ReadInteger(const String& Key, Integer Current) override {
    return FIni.ReadInteger(FSection, Key, Current);
  }

private:
  TCustomIniFile& FIni;
  String FSection;
};

// A missing text reads as empty; a missing integer is a failure.
class TRegistrySettings : public TComSettingsWriter, public TComSettingsReader {
public:
  // Reg must already be open at the port's own key: values go by their bare key names, with no
  // section to keep two ports apart.
  explicit TRegistrySettings(TRegistry& Reg) : FReg(Reg) {}
  void WriteString(const String& Key, const String& Value) override { FReg.WriteString(Key, Value); }
  void WriteInteger(const String& Key, Integer Value) override { FReg.WriteInteger(Key, Value); }
  // An empty text then goes through the converters like any other: a flag turns false, a character
  // 0 and a named setting takes its default, such as br9600.
  String ReadString(const String& Key, const String&) override { return FReg.ReadString(Key); }
  Integer ReadInteger(const String& Key, Integer) override { return FReg.ReadInteger(Key); }

private:
  TRegistry& FReg;
};

// Opens the key named by a path such as "HKEY_LOCAL_MACHINE\Software\Gauge" followed by the
// port's name; false when there is no "\" in the path, or the key is missing and may not be made.
bool OpenPortKey(TRegistry& Reg, const String& Path, const String& Name, bool Create) {
  const std::size_t slash = Path.find(u'\\');
  if (slash == String::npos) return false;
  const String root = UpperCase(Path.substr(0, slash));
  // Root names are compared in full, without regard to case. Any other root, a short form such as
  // "HKCU" included, leaves Reg with the root key it already had.
  if (root == u"HKEY_LOCAL_MACHINE") Reg.SetRootKey(HKEY_LOCAL_MACHINE);
  if (root == u"HKEY_CURRENT_USER") Reg.SetRootKey(HKEY_CURRENT_USER);
  // With the name Port1, "HKEY_CURRENT_USER\Software\Gauge" opens "\Software\Gauge\Port1", with or
  // without a "\" at the end of the path; "HKEY_CURRENT_USER\" opens "\Port1".
  String key = Path.substr(slash + 1);
  if (!key.empty() && !key.ends_with(u'\\')) key += u'\\';
  // A path that ends right after the root's "\" places the key at the root.
  return Create ? Reg.OpenKey(u"\\" + key + Name, true) : Reg.OpenKeyReadOnly(u"\\" + key + Name);
}

}  // namespace

// FStoredProps decides group by group what is written. ReadSettings tests the same groups and uses
// the same key names, so a key added or renamed here must change there too.
void TCustomComPort::WriteSettings(TComSettingsWriter& Writer) {
  if (FStoredProps.Contains(spBasic)) {
    Writer.WriteString(u"Port", FPort);
    Writer.WriteString(u"BaudRate", BaudRateToStr(FBaudRate));
    // ReadSettings asks for this key under the same condition. With any other rate, a value left
    // by an earlier save is not touched.
    if (FBaudRate == brCustom) Writer.WriteInteger(u"CustomBaudRate", FCustomBaudRate);
    Writer.WriteString(u"StopBits", StopBitsToStr(FStopBits));
    Writer.WriteString(u"DataBits", DataBitsToStr(FDataBits));
    Writer.WriteString(u"Parity", ParityToStr(FParity->Bits()));
    // The preset is worked out from the flags, so CTS flow with RTS toggle is stored as "Custom".
    // Such a mix comes back in full only when spFlowControl is stored as well.
    Writer.WriteString(u"FlowControl", FlowControlToStr(FFlowControl->FlowControl()));
  }
  if (FStoredProps.Contains(spOthers)) {
    Writer.WriteString(u"EventChar", CharText(FEventChar));
    Writer.WriteString(u"DiscardNull", BoolText(FDiscardNull));
  }
  if (FStoredProps.Contains(spParity)) {
    Writer.WriteString(u"Parity.Check", BoolText(FParity->Check()));
    Writer.WriteString(u"Parity.Replace", BoolText(FParity->Replace()));
    Writer.WriteString(u"Parity.ReplaceChar", CharText(FParity->ReplaceChar()));
  }
  if (FStoredProps.Contains(spBuffer)) {
    Writer.WriteInteger(u"Buffer.OutputSize", FBuffer->OutputSize());
    Writer.WriteInteger(u"Buffer.InputSize", FBuffer->InputSize());
  }
  if (FStoredProps.Contains(spTimeouts)) {
    Writer.WriteInteger(u"Timeouts.ReadInterval", FTimeouts->ReadInterval());
    Writer.WriteInteger(u"Timeouts.ReadTotalConstant", FTimeouts->ReadTotalConstant());
    Writer.WriteInteger(u"Timeouts.ReadTotalMultiplier", FTimeouts->ReadTotalMultiplier());
    Writer.WriteInteger(u"Timeouts.WriteTotalConstant", FTimeouts->WriteTotalConstant());
    Writer.WriteInteger(u"Timeouts.WriteTotalMultiplier", FTimeouts->WriteTotalMultiplier());
  }
  if (FStoredProps.Contains(spFlowControl)) {
    TComFlowControl& f = *FFlowControl;
    Writer.WriteString(u"FlowControl.ControlRTS", RTSToStr(f.ControlRTS()));
    Writer.WriteString(u"FlowControl.ControlDTR", DTRToStr(f.ControlDTR()));
    Writer.WriteString(u"FlowControl.DSRSensitivity", BoolText(f.DSRSensitivity()));
    Writer.WriteString(u"FlowControl.OutCTSFlow", BoolText(f.OutCTSFlow()));
    Writer.WriteString(u"FlowControl.OutDSRFlow", BoolText(f.OutDSRFlow()));
    Writer.WriteString(u"FlowControl.TxContinueOnXoff", BoolText(f.TxContinueOnXoff()));
    Writer.WriteString(u"FlowControl.XonXoffIn", BoolText(f.XonXoffIn()));
    Writer.WriteString(u"FlowControl.XonXoffOut", BoolText(f.XonXoffOut()));
    Writer.WriteString(u"FlowControl.XoffChar", CharText(f.XoffChar()));
    Writer.WriteString(u"FlowControl.XonChar", CharText(f.XonChar()));
  }
}

// Values go in through the setters, so their rules also hold for a text edited by hand: a buffer
// size of 1025 loads as 1024. If the reader throws, the settings already read stay changed and the
// rest keep their values.
void TCustomComPort::ReadSettings(TComSettingsReader& Reader) {
  auto text = [&Reader](const char16_t* Key, const String& Current) { return Reader.ReadString(Key, Current); };
  auto flag = [&](const char16_t* Key, bool Current) { return TextBool(text(Key, BoolText(Current))); };
  auto character = [&](const char16_t* Key, Char Current) { return TextChar(text(Key, CharText(Current))); };
  if (FStoredProps.Contains(spBasic)) {
    SetPort(text(u"Port", FPort));
    SetBaudRate(StrToBaudRate(text(u"BaudRate", BaudRateToStr(FBaudRate))));
    // Tests the rate set by the line before, so it must stay after it. The fallback is a fixed
    // 9600 rather than the present custom rate.
    if (FBaudRate == brCustom) SetCustomBaudRate(Reader.ReadInteger(u"CustomBaudRate", 9600));
    SetStopBits(StrToStopBits(text(u"StopBits", StopBitsToStr(FStopBits))));
    SetDataBits(StrToDataBits(text(u"DataBits", DataBitsToStr(FDataBits))));
    FParity->SetBits(StrToParity(text(u"Parity", ParityToStr(FParity->Bits()))));
    FFlowControl->SetFlowControl(StrToFlowControl(text(u"FlowControl", FlowControlToStr(FFlowControl->FlowControl()))));
  }
  if (FStoredProps.Contains(spOthers)) {
    SetEventChar(character(u"EventChar", FEventChar));
    SetDiscardNull(flag(u"DiscardNull", FDiscardNull));
  }
  if (FStoredProps.Contains(spParity)) {
    FParity->SetCheck(flag(u"Parity.Check", FParity->Check()));
    FParity->SetReplace(flag(u"Parity.Replace", FParity->Replace()));
    FParity->SetReplaceChar(character(u"Parity.ReplaceChar", FParity->ReplaceChar()));
  }
  if (FStoredProps.Contains(spBuffer)) {
    FBuffer->SetOutputSize(Reader.ReadInteger(u"Buffer.OutputSize", FBuffer->OutputSize()));
    FBuffer->SetInputSize(Reader.ReadInteger(u"Buffer.InputSize", FBuffer->InputSize()));
  }
  if (FStoredProps.Contains(spTimeouts)) {
    TComTimeouts& t = *FTimeouts;
    t.SetReadInterval(Reader.ReadInteger(u"Timeouts.ReadInterval", t.ReadInterval()));
    t.SetReadTotalConstant(Reader.ReadInteger(u"Timeouts.ReadTotalConstant", t.ReadTotalConstant()));
    t.SetReadTotalMultiplier(Reader.ReadInteger(u"Timeouts.ReadTotalMultiplier", t.ReadTotalMultiplier()));
    t.SetWriteTotalConstant(Reader.ReadInteger(u"Timeouts.WriteTotalConstant", t.WriteTotalConstant()));
    t.SetWriteTotalMultiplier(Reader.ReadInteger(u"Timeouts.WriteTotalMultiplier", t.WriteTotalMultiplier()));
  }
  if (FStoredProps.Contains(spFlowControl)) {
    // Must come after the preset in the basic group, which sets the RTS, CTS and Xon/Xoff flags:
    // read in this order, the separate flags have the last word. "Custom" changes none of them and
    // leaves the whole choice to these keys.
    TComFlowControl& f = *FFlowControl;
    f.SetControlRTS(StrToRTS(text(u"FlowControl.ControlRTS", RTSToStr(f.ControlRTS()))));
    f.SetControlDTR(StrToDTR(text(u"FlowControl.ControlDTR", DTRToStr(f.ControlDTR()))));
    f.SetDSRSensitivity(flag(u"FlowControl.DSRSensitivity", f.DSRSensitivity()));
    f.SetOutCTSFlow(flag(u"FlowControl.OutCTSFlow", f.OutCTSFlow()));
    f.SetOutDSRFlow(flag(u"FlowControl.OutDSRFlow", f.OutDSRFlow()));
    f.SetTxContinueOnXoff(flag(u"FlowControl.TxContinueOnXoff", f.TxContinueOnXoff()));
    f.SetXonXoffIn(flag(u"FlowControl.XonXoffIn", f.XonXoffIn()));
    f.SetXonXoffOut(flag(u"FlowControl.XonXoffOut", f.XonXoffOut()));
    f.SetXoffChar(character(u"FlowControl.XoffChar", f.XoffChar()));
    f.SetXonChar(character(u"FlowControl.XonChar", f.XonChar()));
  }
}

// The port's name is the section, so ports with different names can share one file.
void TCustomComPort::SaveToIniFile(TCustomIniFile& IniFile) {
  TIniSettings settings(IniFile, Name());
  WriteSettings(settings);
}

// Unlike StoreSettings, this adds no port name to the key: the caller opens the key that is to
// hold the values.
void TCustomComPort::SaveToRegistryKey(TRegistry& Reg) {
  TRegistrySettings settings(Reg);
  WriteSettings(settings);
}

// Makes no BeginUpdate call of its own, so on an open port each changed group is re-applied setter
// by setter unless the caller brackets the call as LoadSettings does.
void TCustomComPort::ReadFromIniFile(TCustomIniFile& IniFile) {
  TIniSettings settings(IniFile, Name());
  ReadSettings(settings);
}

void TCustomComPort::ReadFromRegistryKey(TRegistry& Reg) {
  TRegistrySettings settings(Reg);
  ReadSettings(settings);
}

void TCustomComPort::StoreSettings(TStoreType StoreType, const String& StoreTo) {
  try {
    if (StoreType == stIniFile) {
      TIniFile ini(StoreTo);
      SaveToIniFile(ini);
    } else {
      TRegistry reg;
      // Thrown to reach the handler below, so a key that cannot be opened is reported just like a
      // failed write.
      if (!OpenPortKey(reg, StoreTo, Name(), true)) throw ERegistryException(u"No key to store the settings in");
      SaveToRegistryKey(reg);
    }
  } catch (const Exception&) {
    ReportPortError(CError_StoreFailed);
  }
}

void TCustomComPort::LoadSettings(TStoreType StoreType, const String& LoadFrom) {
  // Keeps the port from re-applying a group at each setter, so the driver does not see half-loaded
  // combinations.
  BeginUpdate();
  bool loaded = true;
  try {
    if (StoreType == stIniFile) {
      // An ini file reads as empty when it is missing: a mistyped name would change nothing unnoticed.
      if (!FileExists(LoadFrom)) throw EIniFileException(u"No file to load the settings from");
      TIniFile ini(LoadFrom);
      ReadFromIniFile(ini);
    } else {
      // A missing key is a failure: reading its absent values would blank the port's name.
      TRegistry reg(KEY_READ);
      // Passing false opens the key read-only, in line with KEY_READ: loading creates no key and
      // needs no right to write.
      if (!OpenPortKey(reg, LoadFrom, Name(), false)) throw ERegistryException(u"No key to load the settings from");
      ReadFromRegistryKey(reg);
    }
  } catch (const Exception&) {
    // The failure is only noted here, so that EndUpdate still runs and balances BeginUpdate before
    // the error is reported.
    loaded = false;
  }
  EndUpdate();
  if (!loaded) ReportPortError(CError_LoadFailed);
}

}  // namespace CPort
