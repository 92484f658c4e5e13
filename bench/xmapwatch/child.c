// SPDX-FileCopyrightText: 2026-2027 The Temperament developers
// SPDX-License-Identifier: GPL-3.0-or-later

/* The program under watch, and the watcher's own failure. */
#define _GNU_SOURCE
#include "watch.h"

#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

// Starts programs by PATH lookup, remembers the watched one's pid in child, and kills it on
// failure, on a signal or at the normal end.
extern char **environ;

// Zero until spawn_child; the guards matter because kill(0, ...) would signal the watcher's own
// process group.
pid_t child;

void fail(const char *message)
{
    fprintf(stderr, "xmapwatch: %s\n", message);
    if (child > 0) {
        kill(child, SIGKILL);
        waitpid(child, NULL, 0);
    }
    exit(1);
}

pid_t spawn(char **argv, const posix_spawn_file_actions_t *actions)
{
    pid_t pid;
    // The error number comes back as the result, not in errno.
    int rc = posix_spawnp(&pid, argv[0], actions, NULL, argv, environ);
    if (rc != 0) {
        fprintf(stderr, "xmapwatch: cannot start %s: %s\n", argv[0], strerror(rc));
        fail("spawn failed");
    }
    return pid;
}

void spawn_child(char **program)
{
    child = spawn(program, NULL);
    follow_pid(child);
}

void end_child(void)
{
    kill(child, SIGTERM);
    // 200 polls 10 ms apart give about 2 s to exit before SIGKILL.
    for (int i = 0; i < 200; ++i) {
        if (waitpid(child, NULL, WNOHANG) == child)
            return;
        usleep(10000);
    }
    kill(child, SIGKILL);
    waitpid(child, NULL, 0);
}

/* Interrupted, the watcher takes the program down with it. */
static void on_signal(int signo)
{
    if (child > 0)
        kill(child, SIGKILL);
    // With the default action back, raising again ends the watcher by that same signal.
    signal(signo, SIG_DFL);
    raise(signo);
}

void take_child_along(void)
{
    signal(SIGINT, on_signal);
    signal(SIGTERM, on_signal);
    signal(SIGHUP, on_signal);
}
