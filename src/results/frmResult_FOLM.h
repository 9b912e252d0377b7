#pragma once
// The blood-gas result form of site FOLM: the standard form with the
// patient's ventilator settings, each interpretation box stored as a column
// of its own (Result18 to Result35), the typed interpretation on a tab of
// its own, and the site's own official result.
#include "results/frmResultVer3.h"

class frmResult_FOLM : public frmResultVer3 {
    Q_OBJECT
public:
    explicit frmResult_FOLM(QWidget* parent = nullptr);
    // The program's one instance.
    static frmResult_FOLM& Default();

protected:
    void applyLayout() override {}
    void fillStored(const orvan::results::ResultEntry& e) override;
    orvan::results::EntryCall entryCall() const override;
    int openingTab() const override { return 1; }
    QVariantList reportValues() const override;
};
