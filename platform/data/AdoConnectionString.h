#pragma once
// OLE DB connection strings: "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=db.mdb;...".
// Pairs are separated by ";", keys are matched without regard to case or surrounding blanks, and
// a value may be quoted with " or ' (a doubled quote inside stands for one).
//
// The Jet and ACE providers are served by SQLite here: their Data Source is an SQLite file, taken
// relative to the current directory as given.

#include <utility>
#include <vector>

#include "platform/system/Types.h"

struct TConnectionStringPair {
  String Key;
  String Value;
};

// The pairs in order; an empty piece between two ";" is skipped. A quote that is never closed
// raises EADOError.
std::vector<TConnectionStringPair> ParseConnectionString(const String& connectionString);

// The value of the last pair with that key; "" when there is none.
String ConnectionStringValue(const std::vector<TConnectionStringPair>& pairs, const String& key);

// What the providers of this platform take from a connection string.
struct TJetConnectionInfo {
  String Provider;    // as written
  String DataSource;  // as written, unquoted
  String FileName;    // DataSource made absolute against the current directory
};

// Checks the provider (Jet 4.0 or ACE 12.0 and later), the data source (required) and the
// database password (only an empty one is accepted: SQLite files here are not encrypted).
// Each refusal raises EADOError saying what was wrong.
TJetConnectionInfo ParseJetConnectionString(const String& connectionString);
