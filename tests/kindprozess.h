#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <string>

// How a child of imKindprozess ended, and the text its work returned.
struct Kindende {
    std::string text;
    bool normal = false;  // left through _exit, neither killed nor timed out
    int signal = 0;       // the signal that ended it, else 0

    // For a failure message: "normal" or the signal that ended the child.
    std::string wie() const
    {
        return normal ? "normal" : "signal " + std::to_string(signal);
    }
};

// Runs arbeit in a forked child and hands its text back through a pipe. The
// child's alarm ends it after sekunden, so a call that would wait for ever,
// or a signal that kills the process, fails the test instead of holding or
// ending it. The child never returns into the test framework: it leaves
// through _exit, so nothing of the parent's is flushed twice.
inline Kindende imKindprozess(const std::function<std::string()>& arbeit, unsigned sekunden = 10)
{
    int rohr[2];
    if (::pipe(rohr) != 0)
        return {};
    const pid_t kind = ::fork();
    if (kind < 0) {
        ::close(rohr[0]);
        ::close(rohr[1]);
        return {};
    }
    if (kind == 0) {
        ::close(rohr[0]);
        ::alarm(sekunden);
        const std::string text = arbeit();
        const char* p = text.data();
        std::size_t rest = text.size();
        while (rest > 0) {
            const ssize_t n = ::write(rohr[1], p, rest);
            if (n <= 0)
                break;
            p += n;
            rest -= static_cast<std::size_t>(n);
        }
        ::_exit(0);
    }
    ::close(rohr[1]);
    Kindende ende;
    char block[4096];
    for (;;) {
        const ssize_t n = ::read(rohr[0], block, sizeof block);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        ende.text.append(block, static_cast<std::size_t>(n));
    }
    ::close(rohr[0]);
    int status = 0;
    while (::waitpid(kind, &status, 0) < 0 && errno == EINTR) {
    }
    ende.normal = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    ende.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return ende;
}
