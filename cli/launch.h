// SPDX-FileCopyrightText: 2026 The formkern authors
// SPDX-License-Identifier: LGPL-2.1-or-later
// e34a serve: the service program run in e34a's place.
#pragma once

// Replaces this process by the service program with the same arguments
// (the same process: a systemd socket's LISTEN_PID and signals still reach
// it). Returns only when it cannot: the exit status, the reason said.
int runServeProgram(char **argv);
