// SPDX-FileCopyrightText: 2026-2027 The Temperament developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What Qt says while the toolkit starts, through one handler of Qt's
// messages: two start-up steps each keep some of it back for a while, and
// once neither does, Qt's messages go where they went before.

// Where no window system can be reached (a console login, ssh without X
// forwarding, a session whose display has gone), Qt ends the program by its
// fatal path: an abort, a core dump and advice to reinstall. Between the
// watch's start and End() the program instead says in one line, in Russian
// and English, which display it could not reach, and exits with status 1.
// Qt's messages of that time are held back and, once a platform has come up,
// passed on as they were. A platform the user names (QT_QPA_PLATFORM) is
// theirs, failure included: then the watch does nothing. For every Qt
// release: Qt 6.4 and 6.8 alike end so, and say the same of the display they
// could not reach.
class TDisplayWatch {
public:
    TDisplayWatch();
    ~TDisplayWatch();
    TDisplayWatch(const TDisplayWatch &) = delete;
    TDisplayWatch &operator=(const TDisplayWatch &) = delete;

    // The application object exists, so a platform came up.
    void End();

private:
    bool watching = false;
};

// While set, Qt's warnings about the runtime folder ("QStandardPaths: …")
// are dropped: those of a start-up that has no runtime folder on purpose
// (Session.cpp), on the Qt releases before 6.8 that ask for one.
void KeepRuntimeFolderWarningsBack(bool keep);
