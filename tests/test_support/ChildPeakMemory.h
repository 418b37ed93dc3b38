#pragma once

#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>

// Waits for the child and answers its peak resident size in kB, or -1 when it was not started or
// did not end well (a signal, or an exit status other than 0).
inline long peakKilobytesOfChild(pid_t child) {
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        return -1;
    }
    return usage.ru_maxrss;
}
