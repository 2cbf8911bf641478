// The selection's controller without a window: the copy buffer, the paste's
// place and the inversion each tell their own aspect once.

#include "pages/objects/ObjectClipboard.h"
#include "pages/objects/SelectionController.h"
#include "tests/pages/ControllerSignals.h"

#include <QtTest>

#include <functional>

class TestSelectionController : public QObject
{
    Q_OBJECT

private slots:
    void changesTellTheirAspect()
    {
        SelectionController c;
        ControllerSignals told(&c);
        // Nothing has been changed yet, so 3 is not a number of emissions; it matches the three
        // aspects the steps expect: tools, paste and inversion.
        QCOMPARE(told.count(), 3);
        const auto buffer = std::make_shared<ObjectClipboard>();
        // The steps share one controller and depend on their order: a repeated value is silent
        // because the step before has already set it.
        const struct {
            const char* name;
            std::function<void()> act;
            QString aspect;
        } steps[] = {
            {"copy buffer", [&] { c.setClipboard(buffer); }, "toolsChanged"},
            {"same buffer", [&] { c.setClipboard(buffer); }, ""},
            {"from the bar", [&] { c.setRightMenuPaste(true); }, "pasteChanged"},
            {"paste place", [&] { c.setPastePoint(QPoint(40, 50)); }, "pasteChanged"},
            {"same place", [&] { c.setPastePoint(QPoint(40, 50)); }, ""},
            {"invert", [&] { c.setInvert(true); }, "inversionChanged"},
            {"grey invert", [&] { c.setGrayInvert(true); }, "inversionChanged"},
            {"grey again", [&] { c.setGrayInvert(true); }, ""},
        };
        for (const auto& step : steps) {
            step.act();
            // The names gathered so far are taken out here, so a silent step after a telling one
            // must give an empty list.
            QCOMPARE(told.take(), step.aspect.isEmpty() ? QStringList() : QStringList{step.aspect});
        }
        const SelectionState& s = c.state();
        // The state holds the very same shared buffer, compared by pointer.
        QCOMPARE(s.m_clipboard, buffer);
        QVERIFY(s.m_is_right_menu_paste && s.m_is_invert && s.m_is_gray_invert);
        QCOMPARE(s.m_paste_point, QPoint(40, 50));
        // No step sets the select tool or the guides, so both pointers are still null.
        QVERIFY(!s.m_selectTool && !s.m_objectGuides);
    }
};

QTEST_GUILESS_MAIN(TestSelectionController)
#include "tst_selection_controller.moc"
