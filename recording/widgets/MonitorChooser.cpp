#include "recording/widgets/MonitorChooser.h"

#include "core/language/LanguageTexts.h"

#include <QDebug>
#include <QDialog>
#include <QFontMetrics>
#include <QScreen>

#include <cmath>

namespace monitorchooser
{

ConfirmMetrics ConfirmMetricsAt(double r)
{
    return {int(5 * r), int(160 * r), int(67 * r), int(std::ceil(17 * r)), QString::number(16 * r)};
}

QString MessageText(const QVector<QString>& messages, int key)
{
    return messages.value(LanguageTexts::indexOf(LangGroup::Messages, key));
}

int LineHeight(const QString& family, int pointSize)
{
    QFont f(family);
    f.setPointSize(qMax(1, pointSize));
    return QFontMetrics(f).height();
}

double CoverScreen(QDialog* dlg, QScreen* screen, int monitorIdx, const char* logTag, Qt::WindowFlags flags)
{
    const double ratio = screen ? screen->logicalDotsPerInch() / 96.0 : 1.0;
    qDebug().nospace() << "=>" << logTag << " | m_monitor_idx : " << monitorIdx
                       << " | m_dpiRatio : " << ratio;
    dlg->setMouseTracking(true);
    dlg->setWindowTitle(QStringLiteral("Monitor : %1").arg(monitorIdx));
    dlg->setWindowFlags(flags);
    dlg->setAttribute(Qt::WA_TranslucentBackground);
    if (screen) {
        const QRect g = screen->geometry();
        dlg->move(g.topLeft());
        dlg->resize(g.size());
    }
    dlg->showFullScreen();
    return ratio;
}

} // namespace monitorchooser
