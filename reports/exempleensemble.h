// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Three questions of a set as the child will meet them, drawn by the lesson's own draw: what is asked, in
// digits or in words as the option says, and the clock the child reads from level 2 on.

#include "core/tirage.h"

#include <QWidget>

// What the child is told and offered for the question.
QString texteQuestionExemple(const QuestionPosée &question, bool lettres);
// The target as the level-1 labels write it: "14 h 35", "15 h moins le quart"; in words
// "quatorze heures trente-cinq".
QString texteCibleExemple(const QuestionPosée &question, bool lettres);
// The three questions of the example: the first of the set, one from its middle and its last, each of its level.
std::vector<QuestionPosée> questionsExemple(const Ensemble &ensemble, GénérateurAléatoire &aléa);

// One question: a small dial (its hands on the time from level 2 on, at noon while the child is to set them)
// and what is asked beside it.
class ExempleQuestion : public QWidget {
public:
    explicit ExempleQuestion(QWidget *parent);
    void montrer(const QuestionPosée &question, bool lettres);
    void effacer();
    // The question shown, for the tests; none when the example is empty.
    const std::optional<QuestionPosée> &question() const { return montrée; }
    QString texte() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    std::optional<QuestionPosée> montrée;
    class QLabel *légende;
};
