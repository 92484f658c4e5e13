// SPDX-FileCopyrightText: 2026-2027 The Temperament developers
// SPDX-License-Identifier: GPL-3.0-or-later

/* Launches a program on the X display and watches it as an X client of its
 * own: when its top-level windows become viewable, and, when it drives the
 * questionnaire with real X input, when each click has been handled and
 * painted.
 *
 *   xmapwatch start [--rss-after MS] -- PROGRAM [ARGS...]
 *       prints "map_ms=T rss_kb=R": T from just before the child is spawned
 *       to its first window being viewable, R the child's VmRSS MS
 *       milliseconds later (default 500); then ends the child.
 *
 *   xmapwatch drive --intro-yes X,Y,W,H --answer-yes X,Y,W,H --next X,Y,W,H
 *                   --question CAPTION --first-result CAPTION -- PROGRAM [ARGS...]
 *       answers the questionnaire "Да" 60 times with real X input, clicking
 *       the middle of the controls at those places of their windows' client
 *       areas (bench/run reads them from the designs): the intro's "Да", the
 *       question window's "Да" and "Далее >>". The question window's caption
 *       is CAPTION followed by the item's number. One xdotool reads the clicks
 *       from a pipe, one line per click, and each line is sent once the
 *       program has shown the effect of the one before. Prints
 *       total_ms      from sending the intro's "Да" to the first result window
 *                     being viewable;
 *       press_*_ms    for "Далее >>" on items 1..59, from sending the click to
 *                     the first damage of the window after its caption became
 *                     the next item's: the handler has run and its repaint is
 *                     on the server (median and worst);
 *       handler_*_ms  the same, to the caption change alone;
 *       last_ms       "Далее >>" on item 60 to the first result window being
 *                     viewable.
 *
 * Clicks are paced rather than queued all at once because Qt 6.4's xcb input
 * handling misplaces a button release that arrives in one batch with a later
 * pointer move, and the click is lost; people do not click that fast.
 */
#include "tools.h"
#include "watch.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static TPlace place(const char *text)
{
    TPlace p;
    if (sscanf(text, "%d,%d,%d,%d", &p.left, &p.top, &p.width, &p.height) != 4)
        fail("a place is given as LEFT,TOP,WIDTH,HEIGHT");
    return p;
}

int main(int argc, char **argv)
{
    if (argc < 2)
        fail("usage: xmapwatch start|drive [OPTIONS] -- PROGRAM [ARGS...]");
    const bool driving = strcmp(argv[1], "drive") == 0;
    if (!driving && strcmp(argv[1], "start") != 0)
        fail("the first argument is start or drive");
    int rssAfter = 500;
    TDrive drive = {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, NULL, NULL};
    int i = 2;
    for (; i + 1 < argc && strcmp(argv[i], "--") != 0; i += 2) {
        const char *option = argv[i], *value = argv[i + 1];
        if (strcmp(option, "--rss-after") == 0)
            rssAfter = atoi(value);
        else if (strcmp(option, "--intro-yes") == 0)
            drive.introYes = place(value);
        else if (strcmp(option, "--answer-yes") == 0)
            drive.answerYes = place(value);
        else if (strcmp(option, "--next") == 0)
            drive.next = place(value);
        else if (strcmp(option, "--question") == 0)
            drive.question = value;
        else if (strcmp(option, "--first-result") == 0)
            drive.firstResult = value;
        else
            fail("unknown option");
    }
    if (i + 1 >= argc || strcmp(argv[i], "--") != 0)
        fail("no program given after --");
    if (driving && (!drive.question || !drive.firstResult || !drive.next.width))
        fail("drive needs the places of the controls and the captions");
    char **program = argv + i + 1;

    take_child_along();
    watch_open();
    return driving ? run_drive(program, &drive) : run_start(program, rssAfter);
}
