#pragma once
// A print server on a local socket that accepts every job: it answers the IPP requests a CUPS
// client sends for one (create the job, send its document) and keeps each request, so a test
// sees what a queue's job asked for. Point the client at it with cupsSetServer(SocketPath).

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

class TFakeCupsServer {
public:
  enum : int { kCreateJob = 0x0005, kSendDocument = 0x0006, kGetPrinterAttributes = 0x000B };
  static constexpr int kJobId = 7;

  explicit TFakeCupsServer(std::filesystem::path SocketPath) : FPath(std::move(SocketPath)) {
    FListen = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = FPath.string();
    if (FListen < 0 || path.size() >= sizeof address.sun_path) throw std::runtime_error("no socket for the print server");
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    if (bind(FListen, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(FListen, 4) != 0)
      throw std::runtime_error("cannot listen on " + path);
    FThread = std::thread([this] { Serve(); });
  }
  ~TFakeCupsServer() {
    FStop = true;
    FThread.join();
    close(FListen);
    std::filesystem::remove(FPath);
  }
  TFakeCupsServer(const TFakeCupsServer&) = delete;
  TFakeCupsServer& operator=(const TFakeCupsServer&) = delete;

  const std::filesystem::path& SocketPath() const { return FPath; }

  // One IPP request as it came: the operation and the message bytes (attributes, then data).
  struct TRequest {
    int Operation = 0;
    std::string Bytes;
    // An integer attribute of the request, when it has one of that name.
    std::optional<int> Integer(const std::string& Name) const {
      const std::string key = std::string("\x21", 1) + char(0) + char(Name.size()) + Name + char(0) + char(4);
      const std::size_t at = Bytes.find(key);
      if (at == std::string::npos || at + key.size() + 4 > Bytes.size()) return std::nullopt;
      const auto* v = reinterpret_cast<const unsigned char*>(Bytes.data() + at + key.size());
      return (v[0] << 24) | (v[1] << 16) | (v[2] << 8) | v[3];
    }
  };
  std::vector<TRequest> Requests() {
    std::lock_guard<std::mutex> lock(FMutex);
    return FRequests;
  }

private:
  // Waits at most this long for a client's next bytes, so a stuck exchange ends the test; a busy
  // machine may keep the client from sending for a good while. Waits in slices, so the server stops
  // without waiting it out.
  static constexpr int kReadTimeoutMs = 30'000;
  static constexpr int kSliceMs = 50;

  void Serve() {
    while (!FStop) {
      pollfd p{FListen, POLLIN, 0};
      if (poll(&p, 1, 50) <= 0) continue;
      const int client = accept(FListen, nullptr, nullptr);
      if (client < 0) continue;
      FPending.clear();
      while (!FStop && Answer(client)) {
      }
      close(client);
    }
  }

  // The printer-uri the request names.
  static std::string PrinterUri(const std::string& Body) {
    const std::string key = std::string(1, '\0') + "\x0Bprinter-uri";  // the name with its length
    const std::size_t at = Body.find(key);
    if (at == std::string::npos || at + key.size() + 2 > Body.size()) return "";
    const auto* length = reinterpret_cast<const unsigned char*>(Body.data() + at + key.size());
    return Body.substr(at + key.size() + 2, (length[0] << 8) | length[1]);
  }

  bool ReadSome(int Fd, std::string& Into) {
    pollfd p{Fd, POLLIN, 0};
    int waited = 0;
    while (poll(&p, 1, kSliceMs) <= 0)
      if (FStop || (waited += kSliceMs) >= kReadTimeoutMs) return false;
    char buffer[4096];
    const ssize_t n = read(Fd, buffer, sizeof buffer);
    if (n <= 0) return false;
    Into.append(buffer, static_cast<std::size_t>(n));
    return true;
  }
  // Takes Count bytes from the front of the pending input, reading more as needed.
  bool Take(int Fd, std::size_t Count, std::string& Out) {
    while (FPending.size() < Count)
      if (!ReadSome(Fd, FPending)) return false;
    Out.append(FPending, 0, Count);
    FPending.erase(0, Count);
    return true;
  }
  bool TakeLine(int Fd, std::string& Line) {
    std::size_t end;
    while ((end = FPending.find("\r\n")) == std::string::npos)
      if (!ReadSome(Fd, FPending)) return false;
    Line = FPending.substr(0, end);
    FPending.erase(0, end + 2);
    return true;
  }
  static void Send(int Fd, const std::string& Bytes) {
    std::size_t sent = 0;
    while (sent < Bytes.size()) {
      const ssize_t n = write(Fd, Bytes.data() + sent, Bytes.size() - sent);
      if (n <= 0) return;
      sent += static_cast<std::size_t>(n);
    }
  }

  // One HTTP request with its IPP message, and the answer; false when the client is done.
  bool Answer(int Fd) {
    std::string line, headers;
    if (!TakeLine(Fd, line)) return false;  // the request line: every request is taken alike
    while (TakeLine(Fd, line) && !line.empty()) {
      for (char& c : line) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      headers += line + "\n";
    }
    if (headers.find("expect: 100-continue") != std::string::npos) Send(Fd, "HTTP/1.1 100 Continue\r\n\r\n");
    std::string body;
    if (headers.find("transfer-encoding: chunked") != std::string::npos) {
      for (;;) {
        if (!TakeLine(Fd, line)) return false;
        const std::size_t size = std::stoul(line, nullptr, 16);
        if (size > 0 && !Take(Fd, size, body)) return false;
        if (!TakeLine(Fd, line)) return false;
        if (size == 0) break;
      }
    } else if (const std::size_t at = headers.find("content-length: "); at != std::string::npos) {
      if (!Take(Fd, std::stoul(headers.substr(at + 16)), body)) return false;
    }
    if (body.size() < 8) return false;
    const int operation = (static_cast<unsigned char>(body[2]) << 8) | static_cast<unsigned char>(body[3]);
    {
      std::lock_guard<std::mutex> lock(FMutex);
      FRequests.push_back({operation, body});
    }
    // Success, the request's id, the attributes every answer carries and the job's id.
    std::string ipp = body.substr(0, 2) + std::string(2, '\0') + body.substr(4, 4);
    auto attribute = [&](char tag, const std::string& name, const std::string& value) {
      ipp += tag;
      ipp += char(0);
      ipp += char(name.size());
      ipp += name;
      ipp += char(0);
      ipp += char(value.size());
      ipp += value;
    };
    ipp += '\x01';
    attribute('\x47', "attributes-charset", "utf-8");
    attribute('\x48', "attributes-natural-language", "en");
    if (operation == kGetPrinterAttributes) {
      // The client looks the queue up before it makes a job: one idle printer that takes jobs.
      const std::string uri = PrinterUri(body);
      ipp += '\x04';
      attribute('\x42', "printer-name", uri.substr(uri.rfind('/') + 1));
      attribute('\x45', "printer-uri-supported", uri);
      attribute('\x23', "printer-state", std::string(3, '\0') + char(3));
      attribute('\x22', "printer-is-accepting-jobs", std::string(1, '\1'));
    } else {
      ipp += '\x02';
      attribute('\x21', "job-id", std::string(3, '\0') + char(kJobId));
    }
    ipp += '\x03';
    Send(Fd, "HTTP/1.1 200 OK\r\nContent-Type: application/ipp\r\nContent-Length: " + std::to_string(ipp.size()) +
                 "\r\n\r\n" + ipp);
    return true;
  }

  std::filesystem::path FPath;
  int FListen = -1;
  std::atomic<bool> FStop{false};
  std::thread FThread;
  std::string FPending;
  std::mutex FMutex;
  std::vector<TRequest> FRequests;
};
