-- The program's database (db.mdb beside the program): one row per saved test in 测试列表 and
-- one row per sample in 测试数据. Create it with:  sqlite3 db.mdb < schema.sql
CREATE TABLE IF NOT EXISTS [测试列表] (
  [SID] integer,
  [测试名称] text,
  [测试批次] text,
  [测试时间] text,
  [单位] text,
  [上限] float,
  [下限] float,
  [描述] text,
  [最大值] float,
  [最小值] float,
  [规格] text
);
CREATE TABLE IF NOT EXISTS [测试数据] (
  [SID] text,
  [测试时间] text,
  [PID] integer,
  [测试数据] text
);
-- A test's samples are found with the filter "SID=n"; the index keeps that quick however many
-- tests the table holds.
CREATE INDEX IF NOT EXISTS [测试数据_SID] ON [测试数据] ([SID]);
