// PostgresServer: a private PostgreSQL server for tests, in a temporary folder.
//
// initdb makes a cluster in the folder, and postgres serves it on a Unix socket in that
// folder only (no TCP port at all), as a child of the test process that dies with it
// (PR_SET_PDEATHSIG). PostgreSQL refuses to run as root: a test running as root runs both as
// the "postgres" user that Debian's package creates, on a cluster folder that user owns.
#pragma once

#include <fcntl.h>
#include <grp.h>
#include <libpq-fe.h>
#include <pwd.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/TempDir.h"

namespace wltest {

class PostgresServer {
 public:
  PostgresServer() = default;
  ~PostgresServer() { Stop(); }
  PostgresServer(const PostgresServer&) = delete;
  PostgresServer& operator=(const PostgresServer&) = delete;

  /// The folder of the newest installed server's programs; empty when none is installed.
  static std::string Programs() {
    std::vector<std::string> found;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator("/usr/lib/postgresql", ignored))
      if (access((entry.path() / "bin/postgres").c_str(), X_OK) == 0)
        found.push_back((entry.path() / "bin").string());
    std::sort(found.begin(), found.end(), [](const std::string& a, const std::string& b) {
      return a.size() != b.size() ? a.size() < b.size() : a < b;
    });
    return found.empty() ? "" : found.back();
  }

  /// Makes the cluster on first use and starts the server; false with the reason in error.
  bool Start(std::string& error) {
    if (FPid > 0) return true;
    const std::string bin = Programs();
    if (bin.empty()) {
      error = "no PostgreSQL server is installed";
      return false;
    }
    if (!FMade) {
      // The folder must be reachable by the server's user; its name stays unguessable.
      ::chmod(FFolder.Path().c_str(), 0711);
      std::filesystem::create_directories(Cluster());
      if (!OwnCluster(error)) return false;
      const int made = RunAsServerUser({bin + "/initdb", "-D", Cluster(), "-A", "trust", "-U",
                                        "postgres", "--no-sync", "-E", "UTF8", "--locale=C"},
                                       FFolder / "initdb.log");
      if (made != 0) {
        error = "initdb failed: " + ReadAll(FFolder / "initdb.log");
        return false;
      }
      FMade = true;
    }
    FPid = RunAsServerUserPid({bin + "/postgres", "-D", Cluster(), "-k", Socket(), "-c",
                               "listen_addresses=", "-c", "fsync=off", "-c", "max_connections=60"},
                              FFolder / "postgres.log");
    for (auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
         std::chrono::steady_clock::now() < deadline;) {
      if (PQping(Address().c_str()) == PQPING_OK) return true;
      int status = 0;
      if (waitpid(FPid, &status, WNOHANG) == FPid) {
        FPid = -1;
        error = "postgres stopped at start-up: " + ReadAll(FFolder / "postgres.log");
        return false;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    error = "postgres did not answer within 30 s";
    return false;
  }

  /// Stops the server (a fast shutdown: open connections are ended) and waits for it.
  void Stop() {
    if (FPid <= 0) return;
    kill(FPid, SIGINT);
    int status = 0;
    waitpid(FPid, &status, 0);
    FPid = -1;
  }

  /// The address of database on this server.
  std::string Address(const std::string& database = "postgres") const {
    return "postgresql:///" + database + "?host=" + Socket() + "&user=postgres";
  }

 private:
  std::string Cluster() const { return FFolder / "cluster"; }
  std::string Socket() const { return FFolder.Path().string(); }

  static std::string ReadAll(const std::string& path) {
    std::string text;
    if (std::FILE* file = std::fopen(path.c_str(), "r")) {
      char buffer[4096];
      while (std::size_t got = std::fread(buffer, 1, sizeof buffer, file)) text.append(buffer, got);
      std::fclose(file);
    }
    return text;
  }

  /// As root, the cluster folder (and the socket folder) go to the "postgres" user.
  bool OwnCluster(std::string& error) {
    if (geteuid() != 0) return true;
    const passwd* user = getpwnam("postgres");
    if (!user) {
      error = "running as root, and there is no postgres user to run the server as";
      return false;
    }
    FUid = user->pw_uid;
    FGid = user->pw_gid;
    if (::chown(Cluster().c_str(), FUid, FGid) != 0 || ::chown(Socket().c_str(), FUid, FGid) != 0) {
      error = "cannot hand the cluster folder to the postgres user";
      return false;
    }
    return true;
  }

  pid_t RunAsServerUserPid(const std::vector<std::string>& arguments, const std::string& log) {
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid == 0) {
      // The log is opened before the user changes: it lies in the test's own folder.
      const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
      if (out >= 0) dup2(out, 1), dup2(out, 2);
      if (FUid != 0 && (setgroups(0, nullptr) != 0 || setgid(FGid) != 0 || setuid(FUid) != 0))
        _exit(126);
      // After the user changes, which clears it: the server dies with the test.
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      if (getppid() != parent) _exit(1);
      std::vector<char*> argv;
      for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      _exit(127);
    }
    return pid;
  }

  int RunAsServerUser(const std::vector<std::string>& arguments, const std::string& log) {
    const pid_t pid = RunAsServerUserPid(arguments, log);
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  TempDir FFolder;
  bool FMade = false;
  uid_t FUid = 0;
  gid_t FGid = 0;
  pid_t FPid = -1;
};

}  // namespace wltest
