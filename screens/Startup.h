#pragma once

class TApplication;

// Everything start-up does between initialising the toolkit and running the
// event loop: the test state cleared, the title, the icon and the seven
// windows, hidden, in order: the intro now, the six others as soon as the
// intro is shown (TApplication::ShowMainForm).
void PrepareApplication(TApplication &application);
