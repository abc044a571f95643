#pragma once
// Opens addresses in the desktop's browser by starting `xdg-open` with the address as its one
// argument (no shell). The launcher is never waited for in open(): children that have ended
// are collected on later calls, so a frame never blocks on the desktop.

#include "platform/url_opener.h"

#include <string>
#include <sys/types.h>
#include <vector>

namespace gs {

class Logger;

class XdgUrlOpener final : public UrlOpener {
public:
    // program is looked up on PATH unless it holds a slash; tests pass a recording script.
    explicit XdgUrlOpener(Logger& log, std::string program = "xdg-open");
    ~XdgUrlOpener() override;
    XdgUrlOpener(const XdgUrlOpener&) = delete;
    XdgUrlOpener& operator=(const XdgUrlOpener&) = delete;

    // Refuses (warning, false) what isOpenableUrl refuses or what cannot be started.
    bool open(std::string_view url) override;

    // Collects launchers that have ended, without blocking; warns about failed ones.
    void reapFinished();
    // Blocks until every launcher started so far has ended (for shutdown and tests).
    void waitForChildren();
    std::size_t runningChildren() const { return children_.size(); }

private:
    struct Child {
        pid_t pid;
        std::string url;
    };
    void collect(bool block);

    Logger& log_;
    std::string program_;
    std::vector<Child> children_;
};

} // namespace gs
