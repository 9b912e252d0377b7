#pragma once
// The test programs run on the program's application object, which shows a
// failure that escapes an event handler as a sentence and goes on.  A test
// reads its message boxes only where it expects one, so such a failure would
// pass unseen: the test programs fail the running test with its text
// instead.  A test that means a handler to throw (the application object's
// own tests) holds an ExpectedEscapes, which takes the texts in place.
#include <QStringList>

namespace orvan::test {

class ExpectedEscapes {
public:
    ExpectedEscapes();
    ~ExpectedEscapes();
    ExpectedEscapes(const ExpectedEscapes&) = delete;
    ExpectedEscapes& operator=(const ExpectedEscapes&) = delete;

    // The escaped failures' texts, in order.
    const QStringList& texts() const { return m_texts; }

    // The one being held (nullptr: none), and what it is told.
    static ExpectedEscapes* current();
    void add(const QString& text) { m_texts << text; }

private:
    ExpectedEscapes* m_outer;
    QStringList m_texts;
};

} // namespace orvan::test
