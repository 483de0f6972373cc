// The desktop tests run on a display of their own that has a window manager, as a player's
// desktop has: an Xvfb server of the size given by --screen WxH (1024x768 unless given) with
// openbox on it, both started here and stopped when the tests end. A test that runs a part of
// itself as a second program (QV_DESKTOP_CHILD set) shares its parent's desktop.
#include "desktop/lobby_program.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kStartLimitMs = 20000;

// Starts a program with no input or output of ours but `keepFd`; it ends with this process,
// however this process ends.
pid_t Spawn(const std::vector<std::string> &args, int keepFd = -1)
{
    std::vector<char *> argv;
    for (const std::string &a : args)
        argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid != 0)
        return pid;
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != parent)
        _exit(127);
    const int null = open("/dev/null", O_RDWR);
    for (int fd = 0; fd <= 2; ++fd)
        dup2(null, fd);
    for (int fd = 3; fd < 1024; ++fd)
        if (fd != keepFd)
            close(fd);
    execvp(argv[0], argv.data());
    _exit(127);
}

void Stop(pid_t pid)
{
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    for (int i = 0; i < 50; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

// An X server with a window manager on it, for as long as it lives.
class Desktop
{
public:
    ~Desktop()
    {
        Stop(windowManager_);
        Stop(server_);
    }

    // Starts both; false with a reason when either does not come up in time.
    bool start(const std::string &screen, std::string &why)
    {
        int fds[2];
        if (pipe(fds) != 0) {
            why = "no pipe";
            return false;
        }
        // Xvfb picks a free display and writes its number once it takes connections.
        server_ = Spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0",
                         screen + "x24", "-nolisten", "tcp"},
                        fds[1]);
        close(fds[1]);
        if (server_ < 0) {
            close(fds[0]);
            why = "Xvfb could not be started (is it installed?)";
            return false;
        }
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        char c;
        while (poll(&p, 1, kStartLimitMs) > 0 && read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(fds[0]);
        if (number.empty()) {
            why = "Xvfb did not start (is it installed?)";
            return false;
        }
        display_ = ":" + number;
        setenv("DISPLAY", display_.c_str(), 1);

        // openbox runs its start-up command once it manages the screen.
        if (!folder_.isValid()) {
            why = "no temporary folder";
            return false;
        }
        const std::string ready = folder_.filePath(QStringLiteral("ready")).toStdString();
        windowManager_ = Spawn({"openbox", "--sm-disable", "--startup", "touch " + ready});
        if (windowManager_ < 0) {
            why = "openbox could not be started (is it installed?)";
            return false;
        }
        for (int waited = 0; waited < kStartLimitMs; waited += 50) {
            if (access(ready.c_str(), F_OK) == 0)
                return true;
            if (waitpid(windowManager_, nullptr, WNOHANG) == windowManager_) {
                windowManager_ = -1;
                why = "openbox ended at start (is it installed?)";
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        why = "openbox did not start";
        return false;
    }

    const std::string &display() const { return display_; }

private:
    pid_t server_ = -1;
    pid_t windowManager_ = -1;
    std::string display_;
    QTemporaryDir folder_{QDir::tempPath() + QStringLiteral("/qv-desktop-XXXXXX")};
};

} // namespace

int main(int argc, char **argv)
{
    std::string screen = "1024x768";
    std::vector<char *> args;
    bool listing = false;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--screen") == 0 && i + 1 < argc) {
            screen = argv[++i];
            continue;
        }
        if (std::strncmp(argv[i], "--gtest_list_tests", 18) == 0)
            listing = true;
        args.push_back(argv[i]);
    }
    int count = int(args.size());
    args.push_back(nullptr);

    Desktop desktop;
    if (!listing && qEnvironmentVariableIsEmpty("QV_DESKTOP_CHILD")) {
        std::string why;
        if (!desktop.start(screen, why)) {
            std::cerr << "desktop: " << why << "\n";
            return 1;
        }
        std::cout << "desktop: openbox on Xvfb " << desktop.display() << " at " << screen
                  << std::endl;
    }
    qputenv("QT_QPA_PLATFORM", listing ? "offscreen" : "xcb");
    // A private runtime folder (window bus, instance lock), as every test program has.
    std::optional<QTemporaryDir> runtime;
    if (qEnvironmentVariableIsEmpty("QUORVANE_RUNTIME_DIR")) {
        runtime.emplace(QDir::tempPath() + QStringLiteral("/qv-test-XXXXXX"));
        if (runtime->isValid())
            qputenv("QUORVANE_RUNTIME_DIR", QFile::encodeName(runtime->path()));
    }
    int status = 0;
    {
        QApplication app(count, args.data());
        if (quorvane::app::testing::LobbyProgramWanted()) {
            status = quorvane::app::testing::RunLobbyProgram();
        } else {
            ::testing::InitGoogleTest(&count, args.data());
            status = RUN_ALL_TESTS();
        }
    }
    return status;
}
