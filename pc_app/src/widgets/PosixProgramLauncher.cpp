/*
 * Builds the argument array, spawns the child and leaves its exit status to a detached thread.
 */
#include "widgets/PosixProgramLauncher.h"

#include <errno.h>
#include <spawn.h>
#include <sys/wait.h>

#include <thread>

extern char** environ;

namespace Chroma {

bool PosixProgramLauncher::Start(const std::string& program, const std::vector<std::string>& arguments)
{
    // Holds the strings that argv points into, so it must stay unchanged until the spawn returns.
    // Two arguments give three texts and, with the closing null, four pointers.
    std::vector<std::string> texts;
    texts.reserve(arguments.size() + 1);
    texts.push_back(program);
    texts.insert(texts.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    argv.reserve(texts.size() + 1);
    for (std::string& text : texts)
        argv.push_back(&text[0]);
    argv.push_back(nullptr);

    pid_t pid = -1;
    if (::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    // Nobody waits for the other program; this thread collects its exit
    // status whenever that comes.
    std::thread([pid] {
        // A signal may interrupt the wait; only then is it repeated.
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

}  // namespace Chroma
