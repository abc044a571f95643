#pragma once
// gearshift-sim as a child process for the crash and disk-full tests: its standard output is
// read line by line through a pipe, its standard error goes to a file.

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <poll.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace gs::test {

class SimProcess {
public:
    // Starts GS_SIM with args; its standard error is written to errFile.
    SimProcess(const std::vector<std::string>& args, const std::filesystem::path& errFile) {
        int fds[2];
        if (::pipe(fds) != 0) throw std::runtime_error("pipe failed");
        pid_ = ::fork();
        if (pid_ < 0) throw std::runtime_error("fork failed");
        if (pid_ == 0) {
            ::dup2(fds[1], STDOUT_FILENO);
            const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (err >= 0) ::dup2(err, STDERR_FILENO);
            ::close(fds[0]);
            ::close(fds[1]);
            std::vector<char*> argv{const_cast<char*>(GS_SIM)};
            for (const auto& a : args)
                argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            ::execv(GS_SIM, argv.data());
            ::_exit(127);
        }
        ::close(fds[1]);
        out_ = fds[0];
    }
    ~SimProcess() {
        if (pid_ > 0 && !status_) {
            ::kill(pid_, SIGKILL);
            wait();
        }
        ::close(out_);
    }
    SimProcess(const SimProcess&) = delete;
    SimProcess& operator=(const SimProcess&) = delete;

    pid_t pid() const { return pid_; }

    // The next line of its output; nothing at the end of the output, or when no line came for
    // a minute (a hung run).
    std::optional<std::string> line() {
        for (;;) {
            if (auto cut = buffer_.find('\n'); cut != std::string::npos) {
                std::string text = buffer_.substr(0, cut);
                buffer_.erase(0, cut + 1);
                return text;
            }
            pollfd p{out_, POLLIN, 0};
            if (::poll(&p, 1, 60000) <= 0) return std::nullopt;
            char chunk[4096];
            const ssize_t got = ::read(out_, chunk, sizeof chunk);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) return std::nullopt;
            buffer_.append(chunk, static_cast<std::size_t>(got));
        }
    }

    void kill(int signal) { ::kill(pid_, signal); }

    // The exit status as waitpid gives it.
    int wait() {
        if (!status_) {
            int status = 0;
            while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
            }
            status_ = status;
        }
        return *status_;
    }

private:
    pid_t pid_ = -1;
    int out_ = -1;
    std::string buffer_;
    std::optional<int> status_;
};

} // namespace gs::test
