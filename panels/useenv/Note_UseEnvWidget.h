#pragma once

#include <QString>
#include <QVector>
#include <QWidget>

class QComboBox;
class QLabel;

// The usage-environment panel: one choice, how a free-pen stroke ends
// (1 or 2, shown as combo entries 0 and 1).
class Note_UseEnvWidget : public QWidget
{
    Q_OBJECT

public:
    explicit Note_UseEnvWidget(QWidget* parent = nullptr);

    void InitWidget(double dpiRatio, const QVector<QString>& config, const QString& fontFamily, int fontSize);
    // 1 or 2; any other value leaves the combo box without a current entry.
    void SetUseEnv(int value);

    QComboBox* combo() const { return m_combo; }

signals:
    void Signal_UseEnv(int value);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void LayOut();

    double m_dpiRatio = 1.0;
    QLabel* m_back = nullptr;
    QComboBox* m_combo = nullptr;
    bool m_setting = false;
};
