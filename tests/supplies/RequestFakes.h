#pragma once
// A recording stand-in for what the request entries ask of the user and of
// the suite's pickers: each message as "caption|text", answers from a queue.
#include "supplies/RequestEntry.h"

#include <QQueue>
#include <QStringList>

namespace orvan::test {

struct FakeRequestPrompts : supplies::RequestPrompts {
    QStringList said;
    QQueue<bool> answers;           // empty: Yes
    QString listChoice;             // what the pick list returns
    QStringList listCalls;          // "title|text|activeOnly|location"
    std::optional<supplies::DosageItem> dosage;
    void inform(const QString& text, supplies::RequestIcon, const QString& caption) override {
        said << caption + QLatin1Char('|') + text;
    }
    bool ask(const QString& text, supplies::RequestIcon, const QString& caption) override {
        said << caption + QLatin1Char('|') + text;
        return answers.isEmpty() ? true : answers.dequeue();
    }
    QString showList(const QString& title, const QString& text, bool activeOnly, const QString& location) override {
        listCalls << title + QLatin1Char('|') + text + QLatin1Char('|') + (activeOnly ? "1" : "0") + QLatin1Char('|') + location;
        return listChoice;
    }
    std::optional<supplies::DosageItem> searchDosage(const QString&) override { return dosage; }
};

} // namespace orvan::test
