#pragma once
// The two-stage blood-gas result of site ZUL: one therapist types the values
// and saves them (stage 1), another ticks the interpretation boxes and writes
// the interpretation (stage 2).  The arterial and the venous forms are one
// form; what tells them apart is the variant below.  No widgets.
#include "results/ResultStore.h"

#include <QString>
#include <QStringList>
#include <QPair>
#include <QVector>

namespace orvan::results::sites {

constexpr int kTwoStageValues = 18;
constexpr int kTwoStageFlags = 19;

struct TwoStageVariant {
    QString form;
    QString valuesPage;          // caption of page 0
    QStringList valueLabels;     // boxes 0 to 5
    QStringList normalLabels;    // beside boxes 0 to 5
    QStringList criticalLabels;  // beside boxes 0 and 1 (venous only)
    // Age and range rows beside the tall base-excess box (venous only); the
    // form does not choose among them.
    QVector<QPair<QString, QString>> ageRows;
    QString valueSheet, interpretationSheet;   // the report files, as the callers name them
    bool resizable = false;
};

const TwoStageVariant& arterialVariant();
const TwoStageVariant& venousVariant();

// Captions of the interpretation boxes 0 to 18.
const QStringList& twoStageFlagLabels();

// Stage 1's entry call (everything after the mode): the request, the
// interpretation and the case number with their apostrophes as backticks,
// the eighteen values as typed, the Orvanologist and the RT.  It carries no
// flag string, so the stored one stays.
EntryCall twoStageEntryCall(const QString& requestNum, const QString& interpretation, const QStringList& values,
                            const QString& caseNum, const QString& orvanologist, const QString& rt);

// The nineteen boxes as stored in `Interpret`, and read back from it.
QString twoStageFlagString(const QVector<bool>& flags);
QVector<bool> readTwoStageFlags(const QString& stored);

} // namespace orvan::results::sites
