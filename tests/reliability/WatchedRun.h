#pragma once
#include <set>
#include <string>
#include <vector>

// Runs a program to its end (at most `timeoutSeconds`, then it is killed),
// its standard output and error going to a file, and notes which files under
// a folder it opened, as paths relative to that folder.
class WatchedRun {
public:
    struct Result {
        bool started = false;
        bool exited = false;  // ended by itself, not by a signal or the time limit
        int status = -1;      // the exit status when it exited
        int signal = 0;       // the signal that ended it
        std::set<std::string> opened;
    };

    static Result run(const std::vector<std::string>& argv, const std::string& outputFile,
                      const std::string& watchedFolder, int timeoutSeconds);

    // What a run's end says, for failure messages: "exit status 0",
    // "killed by signal 11", "did not start".
    static std::string describe(const Result& result);
};
