// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A results file damaged as a disk damages one: one page of an index overwritten, its table whole.

#include <QString>

// The file as a closed store leaves it, with the root page of that index overwritten. False when the file
// is not such a one.
bool abîmerIndex(const QString &chemin, const QString &index);
