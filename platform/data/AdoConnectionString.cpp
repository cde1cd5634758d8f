/*
 * Splits a connection string into key and value pairs, then checks those that matter for opening
 * an SQLite file. The scanner moves one index through the text, and its helpers advance that index
 * past what they consume. ParseJetConnectionString looks up provider, password and data source in
 * the pairs and throws at the first one it refuses.
 */
#include "platform/data/AdoConnectionString.h"

#include "platform/data/AdoError.h"
#include "platform/system/FileUtils.h"
#include "platform/system/StringUtils.h"

namespace {

bool IsBlank(Char c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

void SkipBlanks(const String& s, size_t& i) {
  while (i < s.size() && IsBlank(s[i])) ++i;
}

// A value from position i up to the next ";" (or the end): quoted, or bare and trimmed.
String ReadValue(const String& s, size_t& i) {
  SkipBlanks(s, i);
  // A quote counts only at the start of a value. There "a"";b" reads as a";b: the doubled quote
  // gives one and the semicolon is plain text.
  if (i < s.size() && (s[i] == u'"' || s[i] == u'\'')) {
    const Char quote = s[i++];
    String value;
    for (;;) {
      if (i >= s.size())
        throw EADOError(u"The connection string has an unclosed quote: %s", {s});
      if (s[i] == quote) {
        if (i + 1 < s.size() && s[i + 1] == quote) {
          value += quote;
          i += 2;
          continue;
        }
        ++i;
        break;
      }
      value += s[i++];
    }
    SkipBlanks(s, i);
    // Only blanks may stand between the closing quote and the next ";" or the end.
    if (i < s.size() && s[i] != u';')
      throw EADOError(u"The connection string has text after a quoted value: %s", {s});
    return value;
  }
  // In a bare value a later quote is an ordinary character, and the first ";" ends it.
  const size_t start = i;
  while (i < s.size() && s[i] != u';') ++i;
  return Trim(s.substr(start, i - start));
}

bool IsServedProvider(const String& provider) {
  const String p = UpperCase(Trim(provider));
  if (p == u"MICROSOFT.JET.OLEDB.4.0") return true;
  const String ace = u"MICROSOFT.ACE.OLEDB.";
  if (p.compare(0, ace.size(), ace) != 0) return false;
  const String number = p.substr(ace.size());
  // A leading digit is required so that stod has a number to read: "12.0" and "16.0" pass the
  // limit below, "4.0" does not, and ".5" stops here.
  if (number.empty() || number[0] < u'0' || number[0] > u'9') return false;
  for (Char c : number)
    if ((c < u'0' || c > u'9') && c != u'.') return false;
  return std::stod(UTF8Encode(number)) >= 12.0;
}

}  // namespace

std::vector<TConnectionStringPair> ParseConnectionString(const String& s) {
  std::vector<TConnectionStringPair> pairs;
  size_t i = 0;
  while (i < s.size()) {
    SkipBlanks(s, i);
    if (i >= s.size()) break;
    if (s[i] == u';') {
      ++i;
      continue;
    }
    // A piece without "=" becomes a key with an empty value: "A;B=1" gives A with "" and B with
    // "1".
    const size_t keyStart = i;
    while (i < s.size() && s[i] != u'=' && s[i] != u';') ++i;
    const String key = Trim(s.substr(keyStart, i - keyStart));
    String value;
    if (i < s.size() && s[i] == u'=') {
      ++i;
      value = ReadValue(s, i);
    }
    if (i < s.size()) ++i;  // the ";"
    pairs.push_back({key, value});
  }
  return pairs;
}

String ConnectionStringValue(const std::vector<TConnectionStringPair>& pairs, const String& key) {
  // Searched from the back, so with "Data Source=a.mdb;Data Source=b.mdb" the result is b.mdb.
  for (auto it = pairs.rbegin(); it != pairs.rend(); ++it)
    if (SameText(it->Key, key)) return it->Value;
  return u"";
}

TJetConnectionInfo ParseJetConnectionString(const String& connectionString) {
  const auto pairs = ParseConnectionString(connectionString);
  TJetConnectionInfo info;
  info.Provider = ConnectionStringValue(pairs, u"Provider");
  if (info.Provider.empty())
    throw EADOError(u"The connection string names no provider: %s", {connectionString});
  if (!IsServedProvider(info.Provider))
    throw EADOError(u"Provider '%s' cannot be found: only the Jet 4.0 and ACE 12.0 providers are "
                    u"available, served by SQLite",
                    {info.Provider});
  // A missing password and an empty one both come back as "", so both pass.
  if (!ConnectionStringValue(pairs, u"Jet OLEDB:Database Password").empty())
    throw EADOError(u"A database password cannot be used: the database files here are plain SQLite "
                    u"files without encryption");
  info.DataSource = ConnectionStringValue(pairs, u"Data Source");
  if (info.DataSource.empty())
    throw EADOError(u"The connection string names no Data Source: %s", {connectionString});
  // Worked out anew at each call, so a relative path follows the current directory at the time of
  // opening.
  info.FileName = ExpandFileName(info.DataSource);
  return info;
}
