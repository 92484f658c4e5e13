// SPDX-FileCopyrightText: 2026-2027 The Temperament developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <thread>

// Where Qt finds its fonts through fontconfig (Linux and the other Unix
// desktops), fontconfig reads its configuration and its font caches the
// first time the program lays out any text: some milliseconds of start-up
// spent before the first window can be drawn. Started before the application
// object, that reading overlaps the toolkit's own set-up (the connection to
// the display, the platform plugins). And it writes nothing: a font folder
// with no valid cache, which fontconfig would scan and write a cache for, is
// read in memory instead. Everything font-related must wait for Join();
// elsewhere both do nothing.
//
// For every Qt release: Qt 6.4 and 6.8 alike start fontconfig the same way
// (FcInit), and it is fontconfig that would write.
class TFontConfigReady {
public:
    TFontConfigReady();
    ~TFontConfigReady();
    void Join();

private:
    std::thread Reader;
};
