/*
 * Checks the limits of Modbus file records and of the list that holds them. The record tests push
 * construction, setters and indexed access to their edges and compare exact error texts through
 * ErrorOf. The list tests check that count and positions stay right after additions, removals and
 * a refused addition.
 */
#include <gtest/gtest.h>

#include "modbus/ModbusTransaction.h"
#include "error_of.h"

namespace {

TEST(ModbusFileRecord, RangeEndsAtRegister9999) {
  // Start plus count may reach 10000 but not pass it: 9990 + 10 ends at register 9999, while 9990
  // + 11 and 9991 + 10 would both end at 10000.
  TModbusFileRecord last(1, 9990, 10);
  EXPECT_EQ(last.RegCount(), 10);
  EXPECT_EQ(ErrorOf([] { TModbusFileRecord r(1, 9990, 11); }), u"Starting register index is invalid (9990)");
  // Moving the start of an existing record is checked the same way and changes nothing on refusal.
  EXPECT_EQ(ErrorOf([&] { last.SetStartReg(9991); }), u"Starting register index is invalid (9991)");
  EXPECT_EQ(last.StartReg(), 9990);
}

TEST(ModbusFileRecord, GrowingKeepsValuesAndIndexesAreChecked) {
  TModbusFileRecord r(4, 0, 2);
  r.SetRegValue(0, 11);
  r.SetRegValue(1, 22);
  r.SetRegCount(4);
  EXPECT_EQ(r.Values(), (TRegValues{11, 22, 0, 0}));
  EXPECT_EQ(ErrorOf([&] { r.GetRegValue(4); }), u"Register index is invalid (4)");
  EXPECT_EQ(ErrorOf([&] { r.SetRegValue(-1, 0); }), u"Register index is invalid (-1)");
}

TEST(ModbusFileRecordList, AddRemoveClear) {
  TModbusFileRecordList list;
  TModbusFileRecord* a = list.Add(1, 0, 3);
  TModbusFileRecord* b = list.Add(2, 10, TRegValues{5, 6});
  TModbusFileRecord* empty = list.Add(3, 0, TRegValues{});
  EXPECT_EQ(list.Count(), 3);
  EXPECT_EQ(a->Values(), (TRegValues{0, 0, 0}));
  EXPECT_EQ(b->RegValues(1), 6);
  EXPECT_EQ(empty->RegCount(), 0);

  TModbusFileRecord stranger(9, 0, 1);
  // A record the list does not hold gives -1; otherwise Remove returns its former position. Once b
  // leaves position 1, the empty record moves there from 2.
  EXPECT_EQ(list.Remove(&stranger), -1);
  EXPECT_EQ(list.Count(), 3);
  EXPECT_EQ(list.Remove(b), 1);
  EXPECT_EQ(list.Items(1), empty);
  EXPECT_THROW(list.Items(2), EListError);
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
}

TEST(ModbusFileRecordList, AFailedAddLeavesTheListAsItWas) {
  TModbusFileRecordList list;
  EXPECT_THROW(list.Add(1, 9999, 2), EModbusError);
  EXPECT_EQ(list.Count(), 0);
}

}  // namespace
