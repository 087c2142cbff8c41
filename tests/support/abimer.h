// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A results file damaged as a disk damages one: one page of an index overwritten, its table whole.

#include <QString>

// The file as a closed store leaves it, with the root page of that index overwritten. False when the file
// is not such a one.
bool abîmerIndex(const QString &chemin, const QString &index);

// The same, with a leaf page from the middle of that table overwritten: the rows before it can still be read in
// order, those on it and after it not. False when the table has fewer than three leaf pages.
bool abîmerTable(const QString &chemin, const QString &table);
