#pragma once

// Gives the toolkit what a desktop session normally provides, where the
// session does not (an su, sudo or ssh -X session), so that it has no reason
// to make it itself: a private runtime folder that already exists, and a
// definite answer on the session bus. Runs before the application object.
void PrepareSessionForToolkit();
