// SPDX-License-Identifier: GPL-3.0-or-later
// A table server plays many tables' games at once, each on a thread of its own, with the
// game's own driver and rules. Its build of the game's libraries (VORLAN_TABLE_SERVER) keeps
// every module variable of a game one per thread, so that each table has its own; the game
// itself keeps plain variables, which its window thread reads as well.
#pragma once

#ifdef VORLAN_TABLE_SERVER
#define VORLAN_PER_TABLE thread_local
#else
#define VORLAN_PER_TABLE
#endif
