/*
 * Offers a choice of 1 or 2 in a combo box and reports the user's pick as a signal, while a value
 * set through SetUseEnv stays silent. The m_setting flag tells the two apart.
 */
#include "panels/useenv/Note_UseEnvWidget.h"

#include "core/util/iUtil.h"

#include <QComboBox>
#include <QLabel>

Note_UseEnvWidget::Note_UseEnvWidget(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("UseEnvWidget"));
    m_back = new QLabel(this);
    m_back->setObjectName(QStringLiteral("label_backColor"));
    m_combo = new QComboBox(this);
    m_combo->setObjectName(QStringLiteral("comboBox_UseEnv"));
    m_combo->setFocusPolicy(Qt::NoFocus);
    m_combo->addItems({QStringLiteral("1"), QStringLiteral("2")});
    // Adding entries to an empty box selects the first; this clears it before the connection below
    // could report it.
    m_combo->setCurrentIndex(-1);
    connect(m_combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this](int index) {
        // Showing the stored value is not a choice.
        if (!m_setting && index >= 0)
            emit Signal_UseEnv(index + 1);
    });
}

void Note_UseEnvWidget::InitWidget(double dpiRatio, const QVector<QString>& config, const QString& fontFamily,
                                   int fontSize)
{
    Q_UNUSED(config)
    m_dpiRatio = dpiRatio;
    m_back->setStyleSheet(iUtil::GetFrameLabelStyle());
    m_combo->setStyleSheet(iUtil::GetComboBoxStyle(fontFamily, int(30 * dpiRatio), fontSize - 3));
    // A new ratio alone brings no resize event, so the layout is redone here.
    LayOut();
}

void Note_UseEnvWidget::SetUseEnv(int value)
{
    // The change signal arrives during setCurrentIndex, so the flag must be up around that call.
    m_setting = true;
    m_combo->setCurrentIndex(value == 1 || value == 2 ? value - 1 : -1);
    m_setting = false;
}

void Note_UseEnvWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LayOut();
}

void Note_UseEnvWidget::LayOut()
{
    const double u = m_dpiRatio;
    m_back->setGeometry(0, 0, width(), height());
    m_combo->setGeometry(int(20 * u), int(75 * u), width() - int(40 * u), int(32 * u));
}
