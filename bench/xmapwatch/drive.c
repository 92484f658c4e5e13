// SPDX-FileCopyrightText: 2026-2027 The Temperament developers
// SPDX-License-Identifier: GPL-3.0-or-later

/* xmapwatch drive: a whole run by real X input, timed press by press on the
 * X server. */
#define _GNU_SOURCE
#include "tools.h"
#include "watch.h"

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

enum { Items = 60 };

static FILE *clicker;

enum { HandOverHoldMs = 600 };

/* A click at the centre of the control, in the window whose client area
 * starts at (x, y) on the screen. */
static void click(int x, int y, const TPlace *at)
{
    fprintf(clicker, "mousemove %d %d mousedown 1 mouseup 1\n", x + at->left + at->width / 2,
            y + at->top + at->height / 2);
    fflush(clicker);
}

static int by_value(const void *a, const void *b)
{
    double x = *(const double *)a, y = *(const double *)b;
    return (x > y) - (x < y);
}

static double median(double *values, int n)
{
    qsort(values, n, sizeof *values, by_value);
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

static double worst(const double *values, int n)
{
    double found = 0;
    for (int i = 0; i < n; ++i)
        if (values[i] > found)
            found = values[i];
    return found;
}

static bool captioned(xcb_window_t window, const char *caption)
{
    char title[TitleSize];
    title_of(window, title);
    return strcmp(title, caption) == 0;
}

/* The question window's caption at item `number`. */
static bool at_item(xcb_window_t window, const TDrive *drive, int number)
{
    char caption[TitleSize];
    snprintf(caption, sizeof caption, "%s%d", drive->question, number);
    return captioned(window, caption);
}

/* One xdotool reads the clicks from a pipe, one line per click. */
static pid_t start_clicker(void)
{
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0)
        fail("cannot make a pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[0], 0);
    posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
    char *xdotoolArgs[] = {"xdotool", "-", NULL};
    const pid_t xdotool = spawn(xdotoolArgs, &actions);
    close(pipeFds[0]);
    clicker = fdopen(pipeFds[1], "w");
    return xdotool;
}

int run_drive(char **program, const TDrive *drive)
{
    open_damage();
    const pid_t xdotool = start_clicker();
    double at;
    spawn_child(program);
    const xcb_window_t intro = wait_viewable(now_ms() + 20000, XCB_WINDOW_NONE, &at);
    /* The intro is centred again once its frame is known: let that happen. */
    pump(now_ms() + 500, NULL, NULL);
    int x, y;
    client_origin(intro, &x, &y);

    const double t0 = now_ms();
    click(x, y, &drive->introYes);
    double t1;
    const xcb_window_t question = wait_viewable(t0 + 20000, intro, &t1);
    if (!at_item(question, drive, 1))
        fail("the window after the intro is not the first question");
    /* A window just shown drops clicks for the double-click interval (Qt's
     * 400 ms on X) after the click that brought it: wait as a person does,
     * and leave the wait out of the total. */
    const double held = now_ms();
    pump(t0 + HandOverHoldMs, NULL, NULL);
    const double heldMs = now_ms() - held;
    client_origin(question, &x, &y);
    watch_title(question);
    watch_damage(question);

    double press[Items], handler[Items], lastMs = 0;
    xcb_window_t result = XCB_WINDOW_NONE;
    for (int no = 1; no <= Items; ++no) {
        /* Radio "Да" is checked on release, which the user-time change of the
         * press precedes; the repaint after it shows the check. */
        const unsigned u = counts.userTimes;
        click(x, y, &drive->answerYes);
        wait_count(&counts.userTimes, u, now_ms() + 5000);
        wait_count(&counts.damages, counts.damages, now_ms() + 5000);

        const double sent = now_ms();
        click(x, y, &drive->next);
        if (no == Items) {
            double mapped;
            result = wait_viewable(sent + 5000, question, &mapped);
            lastMs = mapped - sent;
            break;
        }
        for (;;) {
            const double changed = wait_count(&counts.titles, counts.titles, sent + 5000);
            if (at_item(question, drive, no + 1)) {
                handler[no - 1] = changed - sent;
                break;
            }
        }
        press[no - 1] = wait_count(&counts.damages, counts.damages, sent + 5000) - sent;
    }
    const double total = now_ms() - t0 - heldMs;
    if (!captioned(result, drive->firstResult)) {
        char title[TitleSize];
        title_of(result, title);
        fprintf(stderr, "xmapwatch: unexpected window \"%s\"\n", title);
        fail("the window after the questions is not the first result");
    }
    fclose(clicker);
    waitpid(xdotool, NULL, 0);

    printf("total_ms=%.2f intro_ms=%.2f press_median_ms=%.3f press_worst_ms=%.3f "
           "handler_median_ms=%.3f handler_worst_ms=%.3f last_ms=%.3f\n",
           total, t1 - t0, median(press, Items - 1), worst(press, Items - 1),
           median(handler, Items - 1), worst(handler, Items - 1), lastMs);
    end_child();
    return 0;
}
