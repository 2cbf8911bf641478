// The tool bar classes' parts: the bars and controllers each is given, and
// what they read of the window; their requests go through their late rows.

#include "mainwindow/Note_MainDialog.h"
#include "ui_Note_MainDialog.h"

#include "drawing/DrawingEngine.h"
#include "drawing/window/ToolOpeners.h"
#include "mainwindow/wiring/LateWireStorage.h"
#include "popups/PopupOpeners.h"
#include "toolbar/docked/DockedBarPlaces.h"
#include "toolbar/multiwrite/WriterBarPopups.h"

namespace
{

// What the popups' openers read of the window.
class PopupReads final : public PopupOpeners::Reads
{
public:
    explicit PopupReads(Note_MainDialog& w) : m_w(w) {}
    // Asks the undo history at the moment of the call, so the answer is only good until the next
    // edit or undo.
    bool canRedo() const override { return m_w.Draw().undo.canRedo(); }
    QWidget* imageButton() const override { return m_w.ui->Btn_LoadImg; }
    QString text(const QString& group, int key) const override { return m_w.LangText(group, key); }

private:
    Note_MainDialog& m_w;
};

// What the docked bars' places read of the window.
class DockedBarReads final : public DockedBarPlaces::Reads
{
public:
    explicit DockedBarReads(Note_MainDialog& w) : m_w(w) {}
    // Null while there is no ui, so the places must test it before using the bar.
    QScrollBar* horizontalScrollBar() const override { return m_w.ui ? m_w.ui->horizontalScrollBar : nullptr; }
    // A reference to the engine's live tools, not a copy: a tool changed later shows through it.
    const ToolsController& tools() const override { return m_w.Draw().tools; }

private:
    Note_MainDialog& m_w;
};

// The writer bars' popups read only the tools.
class WriterPopupReads final : public WriterBarPopups::Reads
{
public:
    explicit WriterPopupReads(Note_MainDialog& w) : m_w(w) {}
    const ToolsController& tools() const override { return m_w.Draw().tools; }

private:
    Note_MainDialog& m_w;
};

} // namespace

// Const, so that const code can ask for the places, yet the first call still builds them. That
// works only because m_dockedBars is mutable; the member serves as a cache.
DockedBarPlaces& Note_MainDialog::DockedBars() const
{
    if (m_dockedBars)
        return *m_dockedBars;
    // The places move the bars, which the window owns; the window itself is
    // only read here and moved by the places' own calls.
    auto* self = const_cast<Note_MainDialog*>(this);
    DockedBarPlaces::Parts parts;
    parts.window = self;
    // Members named through self are passed as non-const, for the places to change. Those named
    // directly, such as m_view and m_recording, are const inside this method, so their pointers
    // give read access unless the member is declared mutable.
    parts.settings = &self->m_settings;
    parts.view = &m_view;
    parts.recording = &m_recording;
    parts.dpiRatio = &dpiRatio;
    parts.dockedBar = &HorizontalWidget;
    parts.dockedBar2 = &HorizontalWidget2;
    parts.floatingBar = &self->FloatingWidgetNew;
    parts.pageBar = &self->BottomToolbarWidget;
    m_dockedBars = std::make_shared<DockedBarPlaces>(parts, std::make_unique<DockedBarReads>(*self));
    // Wiring needs a non-const window, hence *self. It runs after the member is set and only on
    // the building call, so the rows are not connected twice.
    wiring::wire(*self, m_dockedBars.get(), wiring::kDockedBarRows);
    return *m_dockedBars;
}

// Follows the same pattern as DockedBars(): a const getter that fills a mutable member on its
// first call and returns the stored object after that.
WriterBarPopups& Note_MainDialog::WriterPopups() const
{
    if (m_writerPopups)
        return *m_writerPopups;
    // The reader's constructor and the wiring both take a non-const window, which this const
    // method does not have by itself.
    auto* self = const_cast<Note_MainDialog*>(this);
    WriterBarPopups::Parts parts;
    parts.dpiRatio = &dpiRatio;
    parts.writers = self->MultiWriteBtnsWidgetNew;
    parts.pens = self->PenWidgetNew;
    parts.colours = self->ColorWidgetNew;
    parts.erasers = self->EraseWidgetNew;
    parts.figures = self->FigureWidgetNew;
    // Passed by address, so the popups see whichever window-mode bar the member holds when they
    // look, not the one present now.
    parts.windowModeBar = &WindowModeFloatingWidgetNew;
    parts.windowModeOverlay = &WindowModeDialog;
    parts.laser = &m_laser_widget;
    m_writerPopups = std::make_shared<WriterBarPopups>(parts, std::make_unique<WriterPopupReads>(*self));
    wiring::wire(*self, m_writerPopups.get(), wiring::kWriterPopupRows);
    return *m_writerPopups;
}

// Not const, unlike the two getters above, so the window and its members go in directly with no
// cast. Otherwise the order is the same: parts, object, wiring.
PopupOpeners& Note_MainDialog::Popups()
{
    if (m_popupOpeners)
        return *m_popupOpeners;
    PopupOpeners::Parts parts;
    parts.window = this;
    parts.dpiRatio = &dpiRatio;
    parts.texts = this;
    parts.settings = &m_settings;
    parts.board = &m_board;
    parts.view = &m_view;
    parts.devices = &m_devices;
    parts.recording = &m_recording;
    // This and the panels below are given as addresses of their members, so the openers can be
    // built before the panels are and still find them later.
    parts.floatingBar = &FloatingWidgetNew;
    parts.pageBar = &BottomToolbarWidget;
    parts.zoom = &ZoomSelectWidgetNew;
    parts.page = &PageWidget;
    parts.redo = &RedoWidget;
    parts.toolChooser = &ToolWidgetNew;
    parts.addMenu = &AddMenuWidget;
    parts.image = &ImageSelectWidget;
    parts.ruler = &m_ToolDlg_Ruler;
    parts.compass = &m_ToolDlg_Compass;
    parts.protractor = &m_ToolDlg_Protractor;
    m_popupOpeners = std::make_shared<PopupOpeners>(parts, std::make_unique<PopupReads>(*this));
    // The raw pointer is only lent to the wiring; m_popupOpeners keeps the object alive. Setting
    // the member first also means that a call to Popups() made during the wiring returns this
    // object and does not build a second one.
    wiring::wire(*this, m_popupOpeners.get(), wiring::kPopupOpenerRows);
    return *m_popupOpeners;
}
