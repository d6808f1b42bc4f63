// Runs a check in a child process whose environment selects a locale, with
// the locales that the build generated (LOCPATH, MX_TEST_LOCALE_DIR): the SDK
// asks for the user's locale once per process.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <string>

// Runs check() in a child whose environment selects `locale` and returns what
// it reports: an empty text when every expectation held.
inline std::string InLocale(const char* locale, const std::function<std::string()>& check)
{
    int fds[2];
    if (pipe(fds) != 0)
        return "pipe failed";
    const pid_t pid = fork();
    if (pid < 0)
        return "fork failed";
    if (pid == 0) {
        close(fds[0]);
        setenv("LOCPATH", MX_TEST_LOCALE_DIR, 1);
        setenv("LC_ALL", locale, 1);
        const std::string report = check();
        const ssize_t written = write(fds[1], report.data(), report.size());
        _exit(written == static_cast<ssize_t>(report.size()) ? 0 : 1);
    }
    close(fds[1]);
    std::string report;
    char chunk[512];
    ssize_t n;
    while ((n = read(fds[0], chunk, sizeof chunk)) > 0)
        report.append(chunk, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        report += " [child did not end cleanly]";
    return report;
}
