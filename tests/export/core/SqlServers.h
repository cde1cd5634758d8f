#pragma once
// Real PostgreSQL and MariaDB servers for the tests of one test program: each is started on
// first use in a folder of its own, listening only on a Unix socket there, and stopped when the
// program ends.

#include <unistd.h>

#include <memory>
#include <string>

#include "tests/export/core/FormatFixture.h"

namespace QExport4Test {

class TSqlServer {
public:
  virtual ~TSqlServer() = default;
  // Runs the script file in a fresh database; the client's output on failure.
  virtual TToolResult Load(const std::string& script) = 0;
  // The rows of a query, one a line, the cells separated by "|".
  virtual std::string Query(const std::string& sql) = 0;
  const std::string& StartError() const { return FStartError; }

protected:
  std::string FStartError;
};

// The PostgreSQL server programs of Debian's package; "" when not installed.
inline std::string PostgresBin() {
  const TToolResult found = RunTool("ls -d /usr/lib/postgresql/*/bin | sort -V | tail -1");
  std::string dir = found.Output.substr(0, found.Output.find('\n'));
  return !dir.empty() && access((dir + "/initdb").c_str(), X_OK) == 0 ? dir : "";
}

class TPostgresServer : public TSqlServer {
public:
  TPostgresServer() {
    FDir = testing::TempDir() + "fg_pg_" + std::to_string(getpid());
    std::filesystem::remove_all(FDir);
    std::filesystem::create_directories(FDir);
    // The server refuses to run as root: it runs as the package's own user then.
    FAs = geteuid() == 0 ? "runuser -u postgres -- " : "";
    if (geteuid() == 0) RunTool("chown postgres " + FDir);
    const std::string bin = PostgresBin();
    TToolResult init = RunTool(FAs + bin + "/initdb -D " + FDir + "/data -A trust -U postgres -E UTF8 --locale=C.UTF-8");
    if (init.Status != 0) {
      FStartError = init.Output;
      return;
    }
    TToolResult start = RunTool(FAs + bin + "/pg_ctl -D " + FDir + "/data -l " + FDir + "/log -w -t 120 -o \"-k " + FDir +
                     " -c listen_addresses=''\" start");
    if (start.Status != 0) FStartError = start.Output + ReadFile(FDir + "/log");
    FBin = bin;
  }
  ~TPostgresServer() override {
    if (!FBin.empty()) RunTool(FAs + FBin + "/pg_ctl -D " + FDir + "/data -m fast -w -t 120 stop");
    std::filesystem::remove_all(FDir);
  }
  TToolResult Load(const std::string& script) override {
    RunTool(Client("postgres") + "-c 'DROP DATABASE IF EXISTS fg' -c 'CREATE DATABASE fg'");
    return RunTool(Client("fg") + "-v ON_ERROR_STOP=1 -q -f " + script);
  }
  std::string Query(const std::string& sql) override {
    std::ofstream(FDir + "/query.sql") << sql;
    if (geteuid() == 0) RunTool("chown postgres " + FDir + "/query.sql");
    return RunTool(Client("fg") + "-At -F '|' -f " + FDir + "/query.sql").Output;
  }

private:
  std::string Client(const std::string& db) const {
    return "PGCLIENTENCODING=UTF8 psql -X -h " + FDir + " -U postgres -d " + db + " ";
  }
  std::string FDir, FAs, FBin;
};

class TMariaDBServer : public TSqlServer {
public:
  TMariaDBServer() {
    FDir = testing::TempDir() + "fg_maria_" + std::to_string(getpid());
    std::filesystem::remove_all(FDir);
    std::filesystem::create_directories(FDir);
    const std::string user = geteuid() == 0 ? " --user=root" : "";
    TToolResult init = RunTool("mariadb-install-db --no-defaults --datadir=" + FDir + "/data --skip-test-db" + user +
                    " --auth-root-authentication-method=normal");
    if (init.Status != 0) {
      FStartError = init.Output;
      return;
    }
    RunTool("mariadbd --no-defaults --datadir=" + FDir + "/data --socket=" + FDir + "/sock --skip-networking --pid-file=" +
        FDir + "/pid --log-error=" + FDir + "/err --character-set-server=utf8mb4 --collation-server=utf8mb4_bin" +
        user + " >/dev/null 2>&1 &");
    // Up when it answers; a generous bound for a loaded machine.
    for (int i = 0; i < 600; ++i) {
      if (RunTool("mariadb-admin --no-defaults --socket=" + FDir + "/sock -uroot ping").Status == 0) {
        FStarted = true;
        return;
      }
      usleep(200000);
    }
    FStartError = "MariaDB did not start: " + ReadFile(FDir + "/err");
  }
  ~TMariaDBServer() override {
    RunTool("mariadb-admin --no-defaults --socket=" + FDir + "/sock -uroot shutdown");
    std::filesystem::remove_all(FDir);
  }
  TToolResult Load(const std::string& script) override {
    RunTool(Client() + "-e 'DROP DATABASE IF EXISTS fg; CREATE DATABASE fg'");
    return RunTool(Client() + "fg < " + script);
  }
  std::string Query(const std::string& sql) override {
    std::ofstream(FDir + "/query.sql") << sql;
    std::string rows = RunTool(Client() + "-N -B -r fg < " + FDir + "/query.sql").Output;
    for (char& c : rows)
      if (c == '\t') c = '|';
    return rows;
  }

private:
  std::string Client() const {
    return "mariadb --no-defaults --socket=" + FDir + "/sock -uroot --default-character-set=utf8mb4 ";
  }
  std::string FDir;
  bool FStarted = false;
};

// The server of the program, started on first use and stopped when the program ends.
template <class Server>
Server& SharedServer() {
  static std::unique_ptr<Server> server = std::make_unique<Server>();
  return *server;
}

}  // namespace QExport4Test
