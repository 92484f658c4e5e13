// SPDX-FileCopyrightText: 2026-2027 The Temperament developers
// SPDX-License-Identifier: GPL-3.0-or-later

/* The two tools of xmapwatch, on the watcher of watch.h. */
#ifndef XMAPWATCH_TOOLS_H
#define XMAPWATCH_TOOLS_H

/* A control's place in its window's client area, as its design gives it. */
typedef struct {
    int left, top, width, height;
} TPlace;

/* What the drive clicks, and the captions it waits for. */
typedef struct {
    TPlace introYes, answerYes, next;
    const char *question;    /* the question window's caption less the item's number */
    const char *firstResult; /* the first result window's caption */
} TDrive;

int run_start(char **program, int rssAfter);
int run_drive(char **program, const TDrive *drive);

#endif
