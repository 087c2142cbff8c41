// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The printed report on A4 pages, dates in French: for one child, the name, the period, the chart, the
// progress per kind of set and the sets; for the class, the class's table and then each child's pages.
// The same drawing goes to the printer and to a PDF file.

#include "core/resultat.h"
#include "results/bilan.h"
#include "results/revisionseleve.h"

class QPagedPaintDevice;

// Prepares the device for the report: A4, upright, margins.
void mettreEnPage(QPagedPaintDevice &page);
void rapportÉlève(QPagedPaintDevice &page, const Période &période, const QString &élève,
                  const std::vector<BilanEnsemble> &siens, const std::vector<HeureManquée> &manquées);
// avecClasse: each child is named with the class, the window showing pupils of more than one.
void rapportClasse(QPagedPaintDevice &page, const Période &période, const std::vector<BilanEnsemble> &tous,
                   const HeuresManquées &manquées, bool avecClasse);

// Writes a report to a PDF file, whole or not at all. On failure the reason, in French, for the teacher.
Résultat<> écrirePdf(const QString &chemin, const std::function<void(QPagedPaintDevice &)> &rapport);
