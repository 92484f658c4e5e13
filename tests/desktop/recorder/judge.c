// SPDX-FileCopyrightText: 2026-2027 The Temperament developers
// SPDX-License-Identifier: GPL-3.0-or-later

/* The verdicts on a finished recording: each picture against the finished
 * one, one line per map, and the pictures kept. */
#define _GNU_SOURCE
#include "recorder.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* Pixels may differ this much in a channel and still count as the same
 * (none of the WMs here dithers, but a compositor may round). */
static const int Tolerance = 8;
/* A picture of the window that differs from the finished one in more than
 * this share of its pixels is not painted yet. A window Qt has painted
 * differs from its finished picture at most by a control that lights up
 * under the pointer or takes the focus (a few per cent); black, garbage or
 * another window's pixels differ in nearly all. */
static const double PaintedShare = 0.25;
/* The frame counts as on screen once no more than this share of it differs
 * from how it ends up (a title bar drawn inactive first differs in more). */
static const double FrameShownShare = 0.02;

bool same_layout(const Frame *a, const Frame *b)
{
    return a->width == b->width && a->height == b->height && a->client_x == b->client_x &&
           a->client_y == b->client_y && a->client_width == b->client_width &&
           a->client_height == b->client_height;
}

static bool in_client(const Frame *f, int x, int y)
{
    return x >= f->client_x && x < f->client_x + f->client_width && y >= f->client_y &&
           y < f->client_y + f->client_height;
}

/* The share of pixels, of the client area (inside) or of the frame round it
 * (outside), in which a differs from b beyond the tolerance. */
static double difference(const Frame *a, const Frame *b, bool inside)
{
    if (!same_layout(a, b))
        return 1;
    long counted = 0, differing = 0;
    for (int y = 0; y < a->height; ++y) {
        for (int x = 0; x < a->width; ++x) {
            if (in_client(a, x, y) != inside)
                continue;
            ++counted;
            const uint8_t *p = a->pixels + 4 * ((long)y * a->width + x);
            const uint8_t *q = b->pixels + 4 * ((long)y * b->width + x);
            for (int c = 0; c < 3; ++c) {
                if (abs(p[c] - q[c]) > Tolerance) {
                    ++differing;
                    break;
                }
            }
        }
    }
    return counted ? (double)differing / counted : 0;
}

/* The client area is one colour all over. */
static bool one_colour(const Frame *f)
{
    const uint8_t *first = f->pixels + 4 * ((long)f->client_y * f->width + f->client_x);
    for (int y = f->client_y; y < f->client_y + f->client_height; ++y)
        for (int x = f->client_x; x < f->client_x + f->client_width; ++x)
            if (memcmp(first, f->pixels + 4 * ((long)y * f->width + x), 3) != 0)
                return false;
    return true;
}

static void keep(const Session *s, int index)
{
    const Frame *f = &s->frame[index];
    char path[4096];
    snprintf(path, sizeof path, "%s/map%d-frame%d.ppm", folder, s->number, index);
    write_ppm(path, f->pixels, f->width, f->height);
}

/* Writes the verdict on one picture into text and tells whether it is bad:
 * "unshown" while the screen does not show the window's frame as it ends up
 * (a compositing window manager has not drawn the window yet: what is there
 * is still the scene before it) or the frame does not yet hold the window,
 * else "painted", "black" or "other:P". */
static bool bad(const Frame *f, const Frame *finished, char *text, size_t size, double *share)
{
    *share = 0;
    /* A frame that does not yet hold the whole window shows nothing of the
     * window's own: KWin on Wayland maps its frame at 1 x 1 and sizes it
     * after, and draws its title bar beside the X server, not in the frame. */
    if (f->client_x < 0 || f->client_y < 0 || f->client_x + f->client_width > f->width ||
        f->client_y + f->client_height > f->height) {
        snprintf(text, size, "unshown");
        return false;
    }
    const bool framed =
        finished->width > finished->client_width || finished->height > finished->client_height;
    if (framed && difference(f, finished, false) > FrameShownShare) {
        snprintf(text, size, "unshown");
        return false;
    }
    *share = difference(f, finished, true);
    if (one_colour(f) && !one_colour(finished)) {
        snprintf(text, size, "black");
        return true;
    }
    if (*share > PaintedShare) {
        snprintf(text, size, "other:%.1f", *share * 100);
        return true;
    }
    snprintf(text, size, "painted");
    return false;
}

/* Judges a finished recording, writes its line and frees it. */
static void report(Session *s)
{
    if (s->frames > 0) {
        const Frame *finished = &s->frame[s->frames - 1];
        char first[32] = "painted", worst[32] = "painted";
        double worst_share = -1;
        bool first_seen = false;
        for (int i = 0; i + 1 < s->frames; ++i) {
            char verdict[32];
            double share;
            if (bad(&s->frame[i], finished, verdict, sizeof verdict, &share)) {
                if (share > worst_share) {
                    worst_share = share;
                    snprintf(worst, sizeof worst, "%s", verdict);
                }
                keep(s, i);
            }
            /* The first picture in which the window is on screen. */
            if (!first_seen && strcmp(verdict, "unshown") != 0) {
                first_seen = true;
                snprintf(first, sizeof first, "%s", verdict);
            }
        }
        keep(s, s->frames - 1);
        printf("map %d window=%#x frames=%d first=%s worst=%s ms=%.1f\n", s->number, s->window,
               s->frames, first, worst, finished->at);
    } else {
        printf("map %d window=%#x frames=0 first=unseen worst=unseen ms=%.1f\n", s->number,
               s->window, now_ms() - s->mapped_at);
    }
    fflush(stdout);
    for (int i = 0; i < s->frames; ++i)
        free(s->frame[i].pixels);
    s->done = false;
}

/* Judges the recordings that have ended, in the order of their maps. */
void report_finished(void)
{
    for (int number = 1; number <= maps; ++number)
        for (int i = 0; i < MaxSessions; ++i)
            if (sessions[i].done && sessions[i].number == number)
                report(&sessions[i]);
}
