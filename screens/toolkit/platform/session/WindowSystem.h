#pragma once

// Chooses the window system before the toolkit starts: the session's X
// server wherever there is one and the user has named no platform of their
// own, native Wayland only where there is none.
void PreferX11WhereThere();
