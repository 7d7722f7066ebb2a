// ServeProcess: bin/serve run by a test on a free loopback port, and raw HTTP exchanges
// with it.
//
// The server is stopped with SIGINT, as Ctrl-C does, at the latest when the object goes;
// one that does not stop in time is killed, and serve runs under PR_SET_PDEATHSIG, so
// nothing is left behind even when a test fails or crashes. Every socket call has a
// five-second timeout. Traffic goes to 127.0.0.1 only.
#pragma once

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/Process.h"
#include "support/TempDir.h"

namespace wltest {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

inline std::string BuildDir() { return WL_BUILD_DIR; }
inline std::string SourceDir() { return WL_SOURCE_DIR; }

inline std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

/// Whether lighttpd is on the PATH or in Debian's sbin folders (which a user's PATH may lack).
inline bool LighttpdInstalled() {
  std::string folders = std::getenv("PATH") ? std::getenv("PATH") : "";
  folders += ":/usr/sbin:/sbin";
  std::stringstream list(folders);
  for (std::string folder; std::getline(list, folder, ':');)
    if (!folder.empty() && access((folder + "/lighttpd").c_str(), X_OK) == 0) return true;
  return false;
}

/// A loopback port that was free a moment ago.
inline int FreePort() {
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  int port = 0;
  if (bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      getsockname(s, reinterpret_cast<sockaddr*>(&address), &length) == 0)
    port = ntohs(address.sin_port);
  close(s);
  return port;
}

/// bin/serve running on a loopback port; stopped by Stop or, at the latest, on destruction.
class ServeProcess {
 public:
  /// serve with further arguments (such as "--fastcgi"); its log and the guestbook's data
  /// folder are in a private temporary folder.
  explicit ServeProcess(std::vector<std::string> arguments = {})
      : FArguments(std::move(arguments)), FLog(FFolder.Path().string() + "/serve.log") {}
  ~ServeProcess() {
    Stop();
    RemoveFolder();
  }

  /// Starts the server, trying up to three ports; false with the reason in error.
  bool Start(std::string& error) {
    for (int attempt = 0; attempt < 3; ++attempt) {
      FPort = FreePort();
      if (FPort == 0) continue;
      if (Launch(error)) return true;
      Stop();
      RemoveFolder();
    }
    return false;
  }

  /// Sends SIGINT and waits up to ten seconds, then kills. True when serve stopped by
  /// itself with the status of an interrupt and every process it started is gone.
  bool Stop() {
    if (!FServe) return true;
    const std::vector<pid_t> started = Descendants(FServe->Pid());
    FServe->Signal(SIGINT);
    std::optional<int> status;
    for (auto deadline = Clock::now() + 10s; Clock::now() < deadline;) {
      if ((status = FServe->Ended())) break;
      std::this_thread::sleep_for(20ms);
    }
    const bool exited = status.has_value();
    if (!exited) status = FServe->Stop(SIGKILL);
    FServe.reset();
    bool lighttpdGone = true;
    if (FLighttpdPid > 0 && kill(FLighttpdPid, 0) == 0) {
      lighttpdGone = false;
      kill(FLighttpdPid, SIGKILL);  // left behind by a faulty script: end it anyway
    }
    FLighttpdPid = -1;
    // Give the processes a moment to be reaped, then end any left behind.
    bool allGone = true;
    for (const pid_t pid : started) {
      for (auto deadline = Clock::now() + 5s; Running(pid) && Clock::now() < deadline;)
        std::this_thread::sleep_for(20ms);
      if (Running(pid)) {
        allGone = false;
        kill(pid, SIGKILL);
      }
    }
    return exited && WIFEXITED(*status) && WEXITSTATUS(*status) == 130 && lighttpdGone && allGone;
  }

  /// Every process of the machine with its parent and its name, read from /proc.
  struct TProcessEntry {
    pid_t Pid;
    pid_t Parent;
    std::string Name;  // the program's name, as /proc/PID/stat gives it between brackets
  };
  static std::vector<TProcessEntry> Processes() {
    std::vector<TProcessEntry> processes;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", ignored)) {
      const pid_t process = std::atoi(entry.path().filename().c_str());
      if (process <= 0) continue;
      const std::string stat = ReadFile(entry.path().string() + "/stat");
      const std::size_t open = stat.find('('), close = stat.rfind(')');
      if (open == std::string::npos || close == std::string::npos || close < open) continue;
      std::istringstream fields(stat.substr(close + 2));
      std::string state;
      pid_t parent = 0;
      fields >> state >> parent;
      processes.push_back({process, parent, stat.substr(open + 1, close - open - 1)});
    }
    return processes;
  }

  /// The processes below pid (children, their children and so on), found through /proc.
  static std::vector<pid_t> Descendants(pid_t pid) {
    const std::vector<TProcessEntry> processes = Processes();
    std::vector<pid_t> found{pid};
    for (std::size_t i = 0; i < found.size(); ++i)
      for (const TProcessEntry& process : processes)
        if (process.Parent == found[i]) found.push_back(process.Pid);
    found.erase(found.begin());
    return found;
  }

  /// Whether pid is a live process (not gone, not a zombie waiting to be reaped).
  static bool Running(pid_t pid) {
    const std::string stat = ReadFile("/proc/" + std::to_string(pid) + "/stat");
    const std::size_t close = stat.rfind(')');
    return close != std::string::npos && close + 2 < stat.size() && stat[close + 2] != 'Z';
  }

  int Port() const { return FPort; }
  /// The guestbook's data folder.
  std::string DataFolder() const { return FFolder.Path().string() + "/data"; }
  /// The folder serve writes its configuration, pages and logs to.
  std::string RunFolder() const { return BuildDir() + "/serve-" + std::to_string(FPort); }
  /// Lets other users pass through the private folder (as the database server's user must
  /// to reach its cluster in the data folder); its name stays unguessable.
  void OpenFolderToOtherUsers() const { ::chmod(FFolder.Path().c_str(), 0711); }
  /// lighttpd's process id, while it runs.
  pid_t LighttpdPid() const { return FLighttpdPid; }
  /// What serve and the programs under it wrote to standard error.
  std::string Log() const { return ReadFile(FLog); }

 private:
  /// Removes the folder serve wrote for the current port (configuration, pages, logs).
  void RemoveFolder() const {
    std::error_code ignored;
    if (FPort > 0)
      std::filesystem::remove_all(BuildDir() + "/serve-" + std::to_string(FPort), ignored);
  }

  bool Launch(std::string& error) {
    const std::string build = BuildDir();
    const std::string port = std::to_string(FPort);
    wltest::TProcess serve({"/bin/bash", SourceDir() + "/bin/serve", "--no-build", "--build-dir",
                            build, "--port", port, "--data-dir", DataFolder()});
    serve.Argv.insert(serve.Argv.end(), FArguments.begin(), FArguments.end());
    // serve (and through setpriv its lighttpd) ends when this test process dies.
    FServe = std::make_unique<wltest::TRunningProcess>(serve, FLog.string(), SIGTERM);
    if (!FServe->Started()) return false;
    // Wait for the "Serving" line; serve ends at once when lighttpd cannot start.
    const std::string ready = "Serving http://127.0.0.1:" + port + "/";
    const std::optional<std::string> line = FServe->ReadLine(20s);
    if (!line) {
      error = FServe->Ended() ? "bin/serve ended before serving: " + Log()
                              : "bin/serve printed no line within 20 s";
      return false;
    }
    const std::string output = *line + "\n";
    if (output.rfind(ready, 0) != 0) {
      error = "unexpected first line from bin/serve: " + output;
      return false;
    }
    FLighttpdPid = std::atoi(ReadFile(build + "/serve-" + port + "/lighttpd.pid").c_str());
    return true;
  }

  std::vector<std::string> FArguments;
  wltest::TempDir FFolder;
  std::filesystem::path FLog;
  int FPort = 0;
  std::unique_ptr<wltest::TRunningProcess> FServe;
  pid_t FLighttpdPid = -1;
};

/// One HTTP response, split into the parts the checks compare.
struct Response {
  std::string StatusLine;
  std::string ContentType;
  std::string Body;
};

/// Sends request on a new connection to the loopback port and reads the whole response
/// (the request asks to close the connection). Gives up after five seconds.
inline std::optional<Response> Exchange(int port, const std::string& request, std::string& error) {
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  timeval timeout{5, 0};
  setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
  setsockopt(s, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<uint16_t>(port));
  std::string raw;
  if (connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    error = "cannot connect";
  } else {
    for (std::size_t sent = 0; sent < request.size();) {
      const ssize_t n = send(s, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) break;  // the server may answer before it has read everything
      sent += static_cast<std::size_t>(n);
    }
    const auto deadline = Clock::now() + 5s;
    char buffer[8192];
    for (ssize_t n; Clock::now() < deadline && (n = recv(s, buffer, sizeof buffer, 0)) > 0;)
      raw.append(buffer, static_cast<std::size_t>(n));
  }
  close(s);
  const std::size_t end = raw.find("\r\n\r\n");
  if (end == std::string::npos) {
    if (error.empty()) error = "no complete response header in: " + raw.substr(0, 200);
    return std::nullopt;
  }
  Response response;
  std::stringstream header(raw.substr(0, end + 2));
  std::getline(header, response.StatusLine);
  if (!response.StatusLine.empty() && response.StatusLine.back() == '\r')
    response.StatusLine.pop_back();
  for (std::string line; std::getline(header, line);) {
    if (line.rfind("Content-Type: ", 0) == 0)
      response.ContentType = line.substr(14, line.size() - 15);
    if (line.rfind("Content-Length: ", 0) == 0 &&
        std::stoul(line.substr(16)) != raw.size() - end - 4)
      error = "Content-Length " + line.substr(16) + " but a body of " +
              std::to_string(raw.size() - end - 4);
  }
  response.Body = raw.substr(end + 4);
  return response;
}

inline std::string Request(const std::string& method, const std::string& target,
                           const std::string& body) {
  std::string request =
      method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n";
  if (method == "POST")
    request += "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
               std::to_string(body.size()) + "\r\n";
  return request + "\r\n" + body;
}

}  // namespace wltest
