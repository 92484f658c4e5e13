// SPDX-FileCopyrightText: 2026-2027 The Temperament developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Makes what Qt shows on its own (the context menus of text boxes, fields and
// scroll bars) Russian like everything else, whatever language the desktop
// is set to.
void UseRussianToolkitTexts();
