/*
 * Keeps one Xvfb server for each pair of screen and window manager choice, started on first
 * request and held until the process exits. Start forks the server and reads the display number it
 * picked from a pipe; StartWm then adds openbox where asked for. The static registry owns the
 * processes and its destructor stops them. The returned names point into its map entries, which
 * stay in place as others are added.
 */
#include "support/xvfb.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>

namespace zvtest {
namespace {

struct Server {
  pid_t pid = -1;
  pid_t wmPid = -1;
  std::string display;
};

class Servers {
 public:
  ~Servers() {
    for (auto& [screen, server] : servers_) {
      // The window manager goes first, as it is a client of the server.
      if (server.wmPid > 0) {
        kill(server.wmPid, SIGTERM);
        waitpid(server.wmPid, nullptr, 0);
      }
      if (server.pid > 0) {
        kill(server.pid, SIGTERM);
        waitpid(server.pid, nullptr, 0);
      }
    }
  }
  std::map<std::string, Server>& All() { return servers_; }

 private:
  std::map<std::string, Server> servers_;
};

Servers& Registry() {
  static Servers servers;
  return servers;
}

bool Start(const std::string& screen, Server* server, std::string* why) {
  int fds[2];
  if (pipe(fds) != 0) return *why = "no pipe", false;
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    const std::string fd = std::to_string(fds[1]);
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0) {
      dup2(null, 1);
      dup2(null, 2);
    }
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp", "-noreset",
           static_cast<char*>(nullptr));
    _exit(127);
  }
  // Without this the parent would hold the write end open, and a server that dies early would not
  // show as end of file.
  close(fds[1]);
  if (pid < 0) return close(fds[0]), *why = "fork failed", false;
  // Stored before the server is known to work, so a failed one is still stopped at exit and not
  // started again.
  server->pid = pid;
  std::string number;
  pollfd p{fds[0], POLLIN, 0};
  // Waits up to 10 seconds for each byte; "12" and a newline give ":12".
  while (poll(&p, 1, 10000) > 0) {
    char c = 0;
    if (read(fds[0], &c, 1) != 1 || c == '\n') break;
    number.push_back(c);
  }
  close(fds[0]);
  if (number.empty()) return *why = "Xvfb did not start (is it installed?)", false;
  server->display = ":" + number;
  return true;
}

// Starts the window manager openbox on the server's display.
bool StartWm(Server* server, std::string* why) {
  const pid_t pid = fork();
  if (pid == 0) {
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0) {
      dup2(null, 1);
      dup2(null, 2);
    }
    setenv("DISPLAY", server->display.c_str(), 1);
    execlp("openbox", "openbox", "--sm-disable", static_cast<char*>(nullptr));
    _exit(127);
  }
  if (pid < 0) return *why = "fork failed", false;
  server->wmPid = pid;
  return true;
}

}  // namespace

const char* XvfbDisplayWithWm(const std::string& screen, std::string* why) {
  // A key of its own keeps this server apart from the bare one of the same screen.
  Server& server = Registry().All()[screen + " openbox"];
  if (server.display.empty() && server.pid < 0 && !Start(screen, &server, why)) return nullptr;
  if (server.display.empty()) {
    *why = "Xvfb did not start (is it installed?)";
    return nullptr;
  }
  if (server.wmPid < 0 && !StartWm(&server, why)) return nullptr;
  return server.display.c_str();
}

const char* XvfbDisplay(const std::string& screen, std::string* why) {
  Server& server = Registry().All()[screen];
  if (server.display.empty() && server.pid < 0 && !Start(screen, &server, why)) return nullptr;
  if (server.display.empty()) {
    *why = "Xvfb did not start (is it installed?)";
    return nullptr;
  }
  return server.display.c_str();
}

}  // namespace zvtest
