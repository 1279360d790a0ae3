#pragma once

#include <functional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

// File permissions do not bind the superuser, so a check of what an ordinary user meets runs in a child
// process that has dropped to the unprivileged account (or in this process when it is not the superuser).
// The check returns what went wrong, empty when nothing did.
inline std::string RunUnprivileged(const std::function<std::string()>& check) {
    if (geteuid() != 0) {
        return check();
    }
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        return "cannot create a pipe";
    }
    const pid_t child = fork();
    if (child == 0) {
        close(pipeFds[0]);
        std::string problem = setgid(65534) != 0 || setuid(65534) != 0 ? "cannot drop privileges" : check();
        const ssize_t written = write(pipeFds[1], problem.data(), problem.size());
        _exit(written == static_cast<ssize_t>(problem.size()) ? 0 : 1);
    }
    close(pipeFds[1]);
    std::string problem;
    char buffer[256];
    for (ssize_t got; (got = read(pipeFds[0], buffer, sizeof buffer)) > 0;) {
        problem.append(buffer, static_cast<std::size_t>(got));
    }
    close(pipeFds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return problem + " (the unprivileged check did not finish)";
    }
    return problem;
}
