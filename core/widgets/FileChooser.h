#pragma once

#include <QObject>
#include <QString>

class QWidget;

// The program's file choosers. A save chooser gives a typed name its kind's
// suffix before it asks about replacing a file, so a saved file is found
// again by the open choosers' filters; an open chooser still takes any file
// named in it.
namespace filechooser
{

// `suffix` is the kind's suffix with its dot (".qdk"); empty takes the
// filter's first one. Empty when the user cancels.
QString saveFileName(QWidget* parent, const QString& caption, const QString& start, const QString& filter,
                     const QString& suffix = QString());
QString openFileName(QWidget* parent, const QString& caption, const QString& start, const QString& filter);
QString existingDirectory(QWidget* parent, const QString& caption, const QString& start);

} // namespace filechooser

// Sizes Qt's standard dialogs for their font as they are shown: file
// choosers get room for their columns, message boxes wrap at Qt's width
// grown with the font, as at 100 %. Installed on the application.
class DialogFit : public QObject
{
public:
    using QObject::QObject;
    static void install();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
