// SPDX-FileCopyrightText: 2026-2027 The Temperament developers
// SPDX-License-Identifier: GPL-3.0-or-later

/* xmapwatch start: how long the program takes to show its first window, and
 * how much memory it holds then. */
#include "tools.h"
#include "watch.h"

#include <stdio.h>

static long rss_kb(pid_t pid)
{
    char path[64], line[256];
    snprintf(path, sizeof path, "/proc/%d/status", (int)pid);
    FILE *f = fopen(path, "r");
    if (!f)
        return -1;
    long kb = -1;
    while (fgets(line, sizeof line, f))
        if (sscanf(line, "VmRSS: %ld kB", &kb) == 1)
            break;
    fclose(f);
    return kb;
}

int run_start(char **program, int rssAfter)
{
    const double launched = now_ms();
    spawn_child(program);
    double mapped;
    wait_viewable(launched + 20000, XCB_WINDOW_NONE, &mapped);
    pump(now_ms() + rssAfter, NULL, NULL);
    const long rss = rss_kb(child);
    printf("map_ms=%.2f rss_kb=%ld\n", mapped - launched, rss);
    end_child();
    return 0;
}
