// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The only arguments: --version, --help and --code-enseignant, answered without a display. Any other is ignored.

#include <optional>

// The exit status when an argument was answered on the standard output, nothing when the window is to open.
std::optional<int> répondreÀLaLigneDeCommande(int argc, char *argv[]);
