/*
 * Runs the file choosers and fits Qt's dialogs as they appear. saveFileName settles the suffix
 * once, and SaveChooser puts it on the typed name before Qt's accept looks for an existing file.
 * Separately, a DialogFit on the application watches Show events and sizes message boxes and file
 * choosers from their font and screen, wherever in the program they were made.
 */
#include "core/widgets/FileChooser.h"

#include "core/util/DialogRules.h"

#include <QApplication>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QStyle>
#include <QWindow>

namespace
{

// A save chooser that adds the suffix to the typed name, then lets Qt's own
// accept ask about replacing that file.
class SaveChooser : public QFileDialog
{
public:
    SaveChooser(QWidget* parent, const QString& caption, const QString& start, const QString& filter,
                const QString& suffix)
        : QFileDialog(parent, caption, start, filter), m_suffix(suffix)
    {
        setAcceptMode(AcceptSave);
        setFileMode(AnyFile);
        if (!suffix.isEmpty())
            setDefaultSuffix(suffix.mid(1));
    }

    void accept() override
    {
        const QString typed = selectedFiles().value(0);
        // A typed folder keeps its name, so that Qt's accept can open it.
        if (!typed.isEmpty() && !QFileInfo(typed).isDir()) {
            const QString named = dialogrules::withSuffix(typed, m_suffix);
            if (named != typed) {
                // Qt's accept reads the name from this edit again, so the change has to land
                // there. It is found by Qt's own object name; without it selectFile carries the
                // name.
                if (QLineEdit* edit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                    edit->setText(QFileInfo(named).fileName());
                else
                    selectFile(named);
            }
        }
        QFileDialog::accept();
    }

private:
    QString m_suffix;
};

} // namespace

namespace filechooser
{

QString saveFileName(QWidget* parent, const QString& caption, const QString& start, const QString& filter,
                     const QString& suffix)
{
    const QString kind = suffix.isEmpty() ? dialogrules::filterSuffix(filter) : suffix;
    SaveChooser chooser(parent, caption, start, filter, kind);
    if (chooser.exec() != QDialog::Accepted)
        return QString();
    // A chooser of the desktop's own may have left the name as typed.
    return dialogrules::withSuffix(chooser.selectedFiles().value(0), kind);
}

QString openFileName(QWidget* parent, const QString& caption, const QString& start, const QString& filter)
{
    return QFileDialog::getOpenFileName(parent, caption, start, filter);
}

QString existingDirectory(QWidget* parent, const QString& caption, const QString& start)
{
    // With DontResolveSymlinks a folder picked through a link comes back under the link's path.
    return QFileDialog::getExistingDirectory(parent, caption, start,
                                             QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
}

} // namespace filechooser

void DialogFit::install()
{
    // qApp owns the filter and must exist by now. A second call would add a second filter.
    qApp->installEventFilter(new DialogFit(qApp));
}

namespace
{

// The dialog is not on screen yet, so its parent tells where it belongs. Null when there is no
// screen at all.
QScreen* screenOf(QWidget* w)
{
    if (QWidget* p = w->parentWidget())
        if (QScreen* s = p->screen())
            return s;
    return QGuiApplication::primaryScreen();
}

void fitChooser(QFileDialog* chooser)
{
    QScreen* screen = screenOf(chooser);
    const QSize available = screen ? screen->availableGeometry().size() : QSize();
    chooser->resize(dialogrules::chooserSize(chooser->fontMetrics().height(), available));
}

void fitMessageBox(QMessageBox* box)
{
    auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    QScreen* screen = screenOf(box);
    if (!label || !box->layout() || !screen)
        return;
    // A minimum left from an earlier show would swell the layout's total below. Wrapping is off so
    // that the hint is the full width of the longest line.
    label->setMinimumWidth(0);
    label->setWordWrap(false);
    box->layout()->activate();
    const int text = label->minimumSizeHint().width();
    // What the icon, margins and spacing need: a total of 520 with 430 of text leaves 90.
    const int beside = box->layout()->totalMinimumSize().width() - text;
    // The font's size to its size at 100 %.
    const double scale = screen->logicalDotsPerInch() / 96.0;
    const int least =
        dialogrules::messageTextMinimum(text, beside, scale, screen->availableGeometry().width());
    if (least > 0)
        label->setMinimumWidth(least);
}

} // namespace

bool DialogFit::eventFilter(QObject* watched, QEvent* event)
{
    // Before the dialog's own show handler, which sizes and centres it.
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        if (auto* box = qobject_cast<QMessageBox*>(watched)) {
            fitMessageBox(box);
        } else if (auto* chooser = qobject_cast<QFileDialog*>(watched)) {
            // Only the first show sets the size, so a chooser shown again keeps the size the user
            // gave it. Message boxes are measured at each show.
            if (!chooser->property("vistrel_fitted").toBool()) {
                chooser->setProperty("vistrel_fitted", true);
                fitChooser(chooser);
            }
        }
    }
    return QObject::eventFilter(watched, event);
}
