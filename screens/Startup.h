#pragma once

class TApplication;

// Everything start-up does between initialising the toolkit and running the
// event loop: the test state cleared, the title, the icon, the seven
// windows, hidden, in order, and the one face they all show their texts in.
void PrepareApplication(TApplication &application);
