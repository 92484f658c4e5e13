#pragma once

// Gives the toolkit what a desktop session normally provides, where the
// session does not (an su, sudo or ssh -X session), so that it makes nothing
// itself: a private runtime folder of the user's that already exists, or
// none and a start-up that does without; and the session bus there is, or a
// definite "none". Runs before the application object.
void PrepareSessionForToolkit();
