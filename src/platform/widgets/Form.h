#pragma once
#include <QDialog>

namespace orvan::ui {

// Sizes in the forms' designs are twips: 15 twips a pixel.
constexpr int tw(int twips) { return (twips + 7) / 15; }

// The base of every form.  It keeps the desktop form life cycle:
// formLoad() runs once, before the form is first shown; formActivate() each
// time it is shown; formQueryUnload() may refuse a close; formUnload() runs
// once when it closes.  Forms are shown through the UI service so that tests
// can drive them.
class Form : public QDialog {
    Q_OBJECT
public:
    explicit Form(QWidget* parent = nullptr);
    ~Form() override;

    int showModal();            // through ui().showModal
    void showModeless();        // through ui().showModeless
    void load();                // runs formLoad() once (also done on first show)
    bool isFormLoaded() const { return m_loaded; }
    void unload() { close(); }

    // Places a child at a design position given in twips.
    static void place(QWidget* w, int left, int top, int width, int height);
    void setTwipsSize(int width, int height);

protected:
    virtual void formLoad() {}
    virtual void formActivate() {}
    virtual bool formQueryUnload() { return true; }
    virtual void formUnload() {}

    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void done(int r) override;

private:
    bool m_loaded = false;
    bool m_unloaded = false;
};

} // namespace orvan::ui
