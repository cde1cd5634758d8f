// Setting names and the four settings objects.

#include "tests/serialport/PortFixture.h"

namespace {

// Converts setting names to enum values and back, maps events to mask bits, and drives the flow
// control, buffer and timeout objects through their setters and getters. The plain tests build
// their own objects and share no state. The last test runs under the PortTest fixture but inspects
// a newly built port, so what it reads are constructor defaults. A name that is not in a table is
// never an error here: each conversion has its own fallback value, and the tests pin those
// fallbacks.
TEST(SettingNames, NamesConvertBackWithoutRegardToCaseAndUnknownNamesGiveTheDefault) {
  struct Case {
    String name;
    TBaudRate rate;
  } rates[] = {{u"Custom", brCustom}, {u"custom", brCustom}, {u"CUSTOM", brCustom}, {u"110", br110},
               {u"19200", br19200},   {u"256000", br256000}, {u"12345", br9600},   {u"", br9600}};
  for (const Case& c : rates) EXPECT_EQ(StrToBaudRate(c.name), c.rate) << UTF8Encode(c.name);
  EXPECT_EQ(StrToStopBits(u"1.5"), sbOne5StopBits);
  EXPECT_EQ(StrToStopBits(u"3"), sbOneStopBit);
  EXPECT_EQ(StrToDataBits(u"5"), dbFive);
  EXPECT_EQ(StrToDataBits(u"9"), dbEight);
  EXPECT_EQ(StrToParity(u"space"), prSpace);
  EXPECT_EQ(StrToParity(u"?"), prNone);
  EXPECT_EQ(StrToFlowControl(u"hardware"), fcHardware);
  // The fallback for flow control is fcCustom, not fcNone: "RTS/CTS" is not one of the names, so
  // it lands there.
  EXPECT_EQ(StrToFlowControl(u"RTS/CTS"), fcCustom);
  EXPECT_EQ(StrToDTR(u"handshake"), dtrHandshake);
  EXPECT_EQ(StrToDTR(u"on"), dtrDisable);
  EXPECT_EQ(StrToRTS(u"Toggle"), rtsToggle);
  EXPECT_EQ(StrToRTS(u"off"), rtsDisable);
  // Every name of every table converts back to its own value.
  for (int v = brCustom; v <= br256000; ++v)
    EXPECT_EQ(StrToBaudRate(BaudRateToStr(TBaudRate(v))), TBaudRate(v)) << v;
  // The loops step through the enums as integers, so they rely on the enumerators being
  // consecutive between the two named ends.
  for (int v = prNone; v <= prSpace; ++v) EXPECT_EQ(StrToParity(ParityToStr(TParityBits(v))), TParityBits(v)) << v;
  for (int v = fcHardware; v <= fcCustom; ++v)
    EXPECT_EQ(StrToFlowControl(FlowControlToStr(TFlowControl(v))), TFlowControl(v)) << v;
}

TEST(SettingNames, EventsMapToTheDriversMaskBits) {
  EXPECT_EQ(EventsToMask(AllComEvents), 0x05FFu);
  EXPECT_EQ(EventsToMask({evRing}), 0x0100u);
  EXPECT_EQ(EventsToMask({evRLSD}), 0x0020u);
  // The bits are combined with OR: 0x0400 for evRx80Full and 0x0001 for evRxChar give 0x0401.
  EXPECT_EQ(EventsToMask({evRx80Full, evRxChar}), 0x0401u);
  EXPECT_EQ(MaskToEvents(0x0100), TComEvents({evRing}));
  // 0x0200 is the one gap below the top bit of 0x05FF, so it must be dropped when a mask is turned
  // into events.
  EXPECT_EQ(MaskToEvents(0x0200), TComEvents());  // no event of ours
  EXPECT_EQ(MaskToEvents(EventsToMask(AllComEvents)), AllComEvents);
}

TEST(FlowControlSettings, PresetsSetTheFourFlagsAndTheFlagsReadAsAPreset) {
  TComFlowControl flow;
  EXPECT_EQ(flow.FlowControl(), fcNone);
  flow.SetFlowControl(fcHardware);
  EXPECT_EQ(flow.ControlRTS(), rtsHandshake);
  EXPECT_TRUE(flow.OutCTSFlow());
  EXPECT_EQ(flow.FlowControl(), fcHardware);
  // Hardware flow control plus Xon/Xoff on input matches no preset, so the getter, which judges by
  // the flags, now answers fcCustom.
  flow.SetXonXoffIn(true);
  EXPECT_EQ(flow.FlowControl(), fcCustom);

  flow.SetFlowControl(fcSoftware);
  EXPECT_EQ(flow.FlowControl(), fcSoftware);
  EXPECT_EQ(flow.ControlRTS(), rtsDisable);
  EXPECT_FALSE(flow.OutCTSFlow());

  // fcNone clears RTS handshake, CTS flow and Xon/Xoff, but not what plays no part.
  flow.SetControlDTR(dtrHandshake);
  // DTR handshake and DSR flow are set before the presets are applied, so that their survival
  // through both fcHardware and fcNone can be seen below.
  flow.SetOutDSRFlow(true);
  flow.SetFlowControl(fcHardware);
  flow.SetFlowControl(fcNone);
  EXPECT_EQ(flow.FlowControl(), fcNone);
  EXPECT_EQ(flow.ControlDTR(), dtrHandshake);
  EXPECT_TRUE(flow.OutDSRFlow());

  // fcCustom leaves the flags as they are.
  flow.SetControlRTS(rtsEnable);
  flow.SetFlowControl(fcCustom);
  EXPECT_EQ(flow.ControlRTS(), rtsEnable);
  EXPECT_EQ(flow.FlowControl(), fcCustom);
}

TEST(BufferSettings, SizesAreKeptEven) {
  struct Case {
    // Odd positive sizes drop by one, so 4097 is stored as 4096 and 1 becomes 0. A negative size
    // is stored unchanged even when odd, as -3 shows.
    Integer given, stored;
  } cases[] = {{4097, 4096}, {1025, 1024}, {1, 0}, {4096, 4096}, {0, 0}, {-3, -3}};
  for (const Case& c : cases) {
    TComBuffer buffer;
    buffer.SetInputSize(c.given);
    buffer.SetOutputSize(c.given);
    EXPECT_EQ(buffer.InputSize(), c.stored) << c.given;
    EXPECT_EQ(buffer.OutputSize(), c.stored) << c.given;
  }
}

TEST(SettingsObjects, AssignCopiesTheSameClassAndRefusesAnother) {
  TComTimeouts a, b;
  b.SetReadInterval(5);
  b.SetWriteTotalConstant(77);
  a.Assign(&b);
  EXPECT_EQ(a.ReadInterval(), 5);
  EXPECT_EQ(a.WriteTotalConstant(), 77);
  TComParity parity;
  // The message names the source class first and the target class second.
  EXPECT_EQ(MessageOf<EConvertError>([&] { a.Assign(&parity); }), u"Cannot assign a TComParity to a TComTimeouts");
  TComFlowControl f1, f2;
  f2.SetXonChar(u'A');
  f2.SetFlowControl(fcHardware);
  f1.Assign(&f2);
  EXPECT_EQ(f1.XonChar(), u'A');
  EXPECT_EQ(f1.FlowControl(), fcHardware);
}

TEST_F(PortTest, PortDefaultsAreThePublishedOnes) {
  TComPort fresh(nullptr);
  EXPECT_FALSE(fresh.Connected());
  EXPECT_EQ(fresh.Port(), u"COM1");
  EXPECT_EQ(fresh.BaudRate(), br9600);
  EXPECT_EQ(fresh.CustomBaudRate(), 9600);
  EXPECT_EQ(fresh.DataBits(), dbEight);
  EXPECT_EQ(fresh.StopBits(), sbOneStopBit);
  EXPECT_EQ(fresh.Events(), AllComEvents);
  // With spBasic alone, the other groups are neither stored nor loaded until StoredProps is
  // widened.
  EXPECT_EQ(fresh.StoredProps(), TStoredProps{spBasic});
  EXPECT_TRUE(fresh.TriggersOnRxChar());
  EXPECT_EQ(fresh.SyncMethod(), smThreadSync);
  EXPECT_EQ(fresh.Timeouts()->ReadInterval(), -1);
  EXPECT_EQ(fresh.Timeouts()->WriteTotalMultiplier(), 100);
  EXPECT_EQ(fresh.Timeouts()->WriteTotalConstant(), 1000);
  EXPECT_EQ(fresh.FlowControl()->XonChar(), 17);
  EXPECT_EQ(fresh.FlowControl()->XoffChar(), 19);
  EXPECT_EQ(fresh.Buffer()->InputSize(), 1024);
}

}  // namespace
