#pragma once
// The program's two tables, as the database file and the grids know them: 测试列表 (the data set
// 测试表) holds one row per saved test, 测试数据 (the data set 数据表2) one row per sample.

#include <string>

#include "platform/data/AdoConnection.h"
#include "platform/data/AdoDataSet.h"
#include "platform/system/Types.h"

inline constexpr const Char* kTestTable = u"测试列表";
inline constexpr const Char* kSampleTable = u"测试数据";

// Connects to the database file and opens Tests and Samples over the two tables, as the main
// window's form does (for the tools that work on a db.mdb without the window). The connection's
// mode is left as the caller set it.
inline void OpenTestTables(TADOConnection& Connection, TADOTable& Tests, TADOTable& Samples, const std::string& File) {
  Connection.SetConnectionString(u"Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + UTF8ToString(File) + u";");
  Connection.SetLoginPrompt(false);
  Tests.SetConnection(&Connection);
  Tests.SetTableName(kTestTable);
  Samples.SetConnection(&Connection);
  Samples.SetTableName(kSampleTable);
  Connection.Open();
  Tests.Open();
  Samples.Open();
}

namespace test_columns {
inline constexpr const Char* SID = u"SID";
inline constexpr const Char* Name = u"测试名称";
inline constexpr const Char* Batch = u"测试批次";
inline constexpr const Char* Time = u"测试时间";
inline constexpr const Char* Unit = u"单位";
inline constexpr const Char* UpperLimit = u"上限";
inline constexpr const Char* LowerLimit = u"下限";
inline constexpr const Char* Description = u"描述";
inline constexpr const Char* Largest = u"最大值";
inline constexpr const Char* Smallest = u"最小值";
}  // namespace test_columns

namespace sample_columns {
inline constexpr const Char* SID = u"SID";
inline constexpr const Char* Time = u"测试时间";
inline constexpr const Char* PID = u"PID";
inline constexpr const Char* Reading = u"测试数据";
}  // namespace sample_columns
