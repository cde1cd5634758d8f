#include <gtest/gtest.h>

#include "modbus/ModbusComm.h"
#include "platform/classes/Application.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Filer.h"
#include "platform/classes/UnitRegistry.h"

namespace {

TEST(ModbusStartup, RaisesTheTimerResolutionForTheLibrarysLifetime) {
  InitializeUnits();
  ASSERT_NE(SystemClockResolutionEnhancer(), nullptr);
  EXPECT_EQ(SystemClockResolutionEnhancer()->TimerInterval(), 1u);
  EXPECT_NE(GetClass(u"TModbusConnection"), nullptr);
  EXPECT_NE(GetClass(u"TModbusClient"), nullptr);
  EXPECT_NE(GetClass(u"TModbusServer"), nullptr);
  FinalizeUnits();
  EXPECT_EQ(SystemClockResolutionEnhancer(), nullptr);
}

// The gauge program's form holds a connection and a client; reading it sets the stored values,
// binds the client, and applies a stored Active only after loading, where a failure to open goes
// to the application instead of aborting the form.
TEST(ModbusStartup, ConnectionAndClientStreamFromAForm) {
  RegisterClasses<TModbusConnection, TModbusClient>();
  TApplication app(nullptr);
  std::vector<String> shown;
  app.OnException = [&](TObject*, Exception* e) { shown.push_back(e->Message()); };
  TComponent form(nullptr);
  ReadComponentText(&form,
                    u"object MainForm: TComponent\n"
                    u"  object Link: TModbusConnection\n"
                    u"    Active = True\n"
                    u"    BaudRate = br9600\n"
                    u"    Parity = psNone\n"
                    u"    Port = '/dev/no-such-gauge'\n"
                    u"    SilentInterval = 25\n"
                    u"  end\n"
                    u"  object Gauge: TModbusClient\n"
                    u"    Connection = Link\n"
                    u"  end\n"
                    u"end\n");
  auto* link = dynamic_cast<TModbusConnection*>(form.FindComponent(u"Link"));
  auto* gauge = dynamic_cast<TModbusClient*>(form.FindComponent(u"Gauge"));
  ASSERT_TRUE(link && gauge);
  EXPECT_EQ(link->BaudRate(), br9600);
  EXPECT_EQ(link->Parity(), psNone);
  EXPECT_EQ(link->SilentInterval(), 25u);
  EXPECT_EQ(gauge->Connection(), link);
  EXPECT_EQ(gauge->ServerAddress(), 1);
  EXPECT_FALSE(link->Active());
  EXPECT_EQ(shown, std::vector<String>{u"Could not open serial port: No such file or directory (ENOENT)"});

  // Written back, only what differs from the declared defaults is stored.
  link->SetPort(u"COM1");
  String text = ComponentToText(link);
  EXPECT_NE(text.find(u"BaudRate = br9600"), String::npos);
  EXPECT_EQ(text.find(u"Port ="), String::npos);
  EXPECT_EQ(text.find(u"MaxRetries"), String::npos);
}

}  // namespace
