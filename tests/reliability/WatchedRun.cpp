/*
 * Forks a child program with its output sent to a file and, while it runs, collects the names of
 * files opened under a folder through inotify. The watches are in place before the fork, so opens
 * at the very start of the program are seen too. The parent then loops: it waits briefly for
 * events, drains them into the result, and checks whether the child has ended or the deadline has
 * passed. Events belong to the folder and not to a process, so an open by another process counts
 * as well.
 */
#include "WatchedRun.h"

#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Watches every folder under `root` for files being opened.
class OpenWatch {
public:
    // Non-blocking, so that drain can read until nothing is left without hanging; close-on-exec,
    // so that the executed program does not inherit the descriptor.
    explicit OpenWatch(const std::string& root) : _fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        if (_fd < 0 || root.empty())
            return;
        add(root, "");
        std::error_code ec;
        // An inotify watch covers one folder and not its subfolders, so each subfolder found now
        // gets its own.
        for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
            if (it->is_directory(ec))
                add(it->path().string(), fs::relative(it->path(), root, ec).string() + "/");
    }
    ~OpenWatch()
    {
        if (_fd >= 0)
            ::close(_fd);
    }
    int fd() const { return _fd; }

    void drain(std::set<std::string>& opened)
    {
        alignas(struct inotify_event) char buffer[16384];
        for (;;) {
            // Fails once the queue is empty, and at once when the descriptor is -1, so both cases
            // simply end the drain.
            ssize_t n = ::read(_fd, buffer, sizeof buffer);
            if (n <= 0)
                return;
            for (char* p = buffer; p < buffer + n;) {
                auto* event = reinterpret_cast<struct inotify_event*>(p);
                // An event without a name is about the watched folder itself, and one with
                // IN_ISDIR is about a subfolder being opened, for example to list it.
                if (event->len > 0 && !(event->mask & IN_ISDIR)) {
                    auto folder = _folders.find(event->wd);
                    if (folder != _folders.end())
                        opened.insert(folder->second + event->name);
                }
                // Records vary in length: `len` counts the name with its padding, after the fixed
                // header.
                p += sizeof(struct inotify_event) + event->len;
            }
        }
    }

private:
    void add(const std::string& path, const std::string& relative)
    {
        int wd = ::inotify_add_watch(_fd, path.c_str(), IN_OPEN);
        if (wd >= 0)
            _folders[wd] = relative;
    }

    int _fd;
    std::map<int, std::string> _folders;
};

}  // namespace

WatchedRun::Result WatchedRun::run(const std::vector<std::string>& argv, const std::string& outputFile,
                                   const std::string& watchedFolder, int timeoutSeconds)
{
    Result result;
    if (argv.empty())
        return result;
    OpenWatch watch(watchedFolder);
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    pid_t child = ::fork();
    if (child < 0)
        return result;
    // execv returns only on failure; the child then ends with 127, which the parent reports as an
    // ordinary exit status. _exit skips the exit handlers and stdio buffers copied from the
    // parent.
    if (child == 0) {
        int out = ::open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out >= 0) {
            ::dup2(out, STDOUT_FILENO);
            ::dup2(out, STDERR_FILENO);
        }
        ::execv(args[0], args.data());
        ::_exit(127);
    }
    result.started = true;

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    int status = 0;
    for (;;) {
        // Without a descriptor the count is 0 and poll is a plain 50 ms sleep, so the loop never
        // spins.
        struct pollfd p = {watch.fd(), POLLIN, 0};
        ::poll(&p, watch.fd() >= 0 ? 1 : 0, 50);
        watch.drain(result.opened);
        pid_t done = ::waitpid(child, &status, WNOHANG);
        if (done == child)
            break;
        // The blocking waitpid reaps the killed child. `exited` and `signal` keep their defaults,
        // which is how describe recognises the time limit.
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            watch.drain(result.opened);
            return result;
        }
    }
    // Opens made between the last drain and the child's end are still queued.
    watch.drain(result.opened);
    if (WIFEXITED(status)) {
        result.exited = true;
        result.status = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        result.signal = WTERMSIG(status);
    }
    return result;
}

std::string WatchedRun::describe(const Result& result)
{
    if (!result.started)
        return "did not start";
    if (result.exited)
        return "exit status " + std::to_string(result.status);
    if (result.signal)
        return "killed by signal " + std::to_string(result.signal) + " (" + ::strsignal(result.signal) + ")";
    return "still running at the time limit, killed";
}
