/*
 * Starts one launcher process per admitted address and remembers it until its exit status has been
 * read. open first collects ended children, then checks the address, spawns and records the pid.
 * Entries leave the list only in collect, which polls for reapFinished and blocks for
 * waitForChildren. A launcher that fails after starting is therefore reported by a later call, not
 * by open's result.
 */
#include "services/xdg_url_opener.h"

#include "platform/log.h"
#include "services/url_check.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace gs {
namespace {

// Owns posix_spawn's file actions for one spawn.
class SpawnActions {
public:
    SpawnActions() { posix_spawn_file_actions_init(&actions_); }
    ~SpawnActions() { posix_spawn_file_actions_destroy(&actions_); }
    SpawnActions(const SpawnActions&) = delete;
    SpawnActions& operator=(const SpawnActions&) = delete;
    posix_spawn_file_actions_t* get() { return &actions_; }

private:
    posix_spawn_file_actions_t actions_;
};

std::string describeStatus(int status) {
    if (WIFEXITED(status)) return "exit status " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) return "signal " + std::to_string(WTERMSIG(status));
    return "status " + std::to_string(status);
}

} // namespace

XdgUrlOpener::XdgUrlOpener(Logger& log, std::string program)
    : log_(log), program_(std::move(program)) {}

// Does not wait: a launcher still running at this point is left to run on.
XdgUrlOpener::~XdgUrlOpener() {
    reapFinished();
}

bool XdgUrlOpener::open(std::string_view url) {
    reapFinished();
    if (!admitUrlToOpen(url, log_)) return false;

    // Own copies, because the argument array takes mutable char pointers and a string_view need
    // not end in a null character.
    std::string address(url);
    std::string program = program_;
    char* argv[] = {program.data(), address.data(), nullptr};

    // The launcher must not read the game's terminal.
    SpawnActions actions;
    posix_spawn_file_actions_addopen(actions.get(), 0, "/dev/null", O_RDONLY, 0);

    pid_t pid = 0;
    // The error number is the return value; posix_spawnp does not report through errno.
    const int err = posix_spawnp(&pid, program.c_str(), actions.get(), nullptr, argv, environ);
    if (err != 0) {
        log_.warning("could not start " + program_ + " for \"" + printableUrl(url) +
                     "\": " + std::strerror(err));
        return false;
    }
    children_.push_back({pid, std::move(address)});
    return true;
}

void XdgUrlOpener::reapFinished() {
    collect(false);
}

void XdgUrlOpener::waitForChildren() {
    collect(true);
}

void XdgUrlOpener::collect(bool block) {
    std::erase_if(children_, [&](const Child& child) {
        int status = 0;
        pid_t done = 0;
        // A signal can interrupt the blocking wait. Without the retry the child would be taken for
        // one already collected and dropped from the list.
        do {
            done = ::waitpid(child.pid, &status, block ? 0 : WNOHANG);
        } while (done < 0 && errno == EINTR);
        if (done == 0) return false; // still running
        if (done < 0) return true;   // not our child any more (already collected elsewhere)
        if (!(WIFEXITED(status) && WEXITSTATUS(status) == 0))
            log_.warning(program_ + " ended with " + describeStatus(status) + " for \"" +
                         printableUrl(child.url) + "\"");
        return true;
    });
}

} // namespace gs
