#pragma once
// Reads the rich-text help document into a QTextDocument: text, character and
// paragraph formatting only. Nothing in the file is run, fetched, linked or
// embedded; damaged files give what could be read before the damage.

#include <QByteArray>

class QTextDocument;

// Fills doc from RTF bytes; returns false when the bytes are not RTF at all
// (doc is then left empty).
bool lireRtf(const QByteArray &rtf, QTextDocument &doc);
