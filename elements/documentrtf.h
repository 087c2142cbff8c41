// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The help document read into the viewer's QTextDocument.

#include <QByteArray>

class QTextDocument;

// Fills doc from RTF bytes; returns false when the bytes are not RTF at all (doc is then left empty).
bool lireRtf(const QByteArray &rtf, QTextDocument &doc);
